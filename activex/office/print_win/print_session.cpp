#include "activex/office/print_win/print_session.h"

#include <vector>

#include "activex/core/general/numbers.h"
#include "activex/core/general_win/message_pump.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

constexpr int32_t kWindowMinimised = 2;

// The applications tried, in order: "2" the WPS writer, "0" Word and then the WPS writer, else Word.
std::vector<const wchar_t*> ApplicationsFor(const std::wstring& choice) {
    if (choice == L"2") return {L"WPS.Application"};
    if (choice == L"0") return {L"Word.Application", L"WPS.Application"};
    return {L"Word.Application"};
}

std::optional<double> Number(const AutoVariant& value) { return ParseAutomationNumber(value.Text()); }

}  // namespace

std::optional<std::wstring> OfficePrintSession::CreateApp(const std::wstring& choice) {
    CloseApp();
    std::wstring why;
    for (const wchar_t* progId : ApplicationsFor(choice)) {
        try {
            application_ = AutomationObject::Create(progId);
            ProcessPendingMessages();
            return std::nullopt;
        } catch (const WinError& error) {
            ProcessPendingMessages();
            why = error.description();  // the last application's, as the one tried last
        }
    }
    return L"CreateObject:" + why;
}

std::optional<std::wstring> OfficePrintSession::OpenFile(const std::wstring& file) {
    try {
        document_ = application_.GetObject(L"Documents")
                        .GetObject(L"Open", {AutoVariant(file), AutoVariant::Missing(), AutoVariant(true)});
        ProcessPendingMessages();
        return std::nullopt;
    } catch (const WinError& error) {
        ProcessPendingMessages();
        return L"Open:" + error.description();
    }
}

AutomationObject OfficePrintSession::PageSetup() const {
    return document_.GetObject(L"Sections").GetObject(L"Item", {AutoVariant(1)}).GetObject(L"PageSetup");
}

std::optional<int32_t> OfficePrintSession::PaperNumber() {
    try {
        int32_t number = 0;
        if (PageSetup().Get(L"PaperSize").ToLong(number)) return number;
    } catch (const WinError&) {
        // A paper that cannot be read leaves the printer's form as it is.
    }
    return std::nullopt;
}

std::optional<std::pair<double, double>> OfficePrintSession::PageSizeCentimetres() {
    try {
        const AutomationObject setup = PageSetup();
        // The application turns its points into centimetres, in single precision.
        const auto width = Number(application_.Get(L"PointsToCentimeters", {setup.Get(L"PageWidth")}));
        const auto height = Number(application_.Get(L"PointsToCentimeters", {setup.Get(L"PageHeight")}));
        if (width && height) return std::make_pair(*width, *height);
    } catch (const WinError&) {
        // No size: the job prints on the form already set.
    }
    return std::nullopt;
}

bool OfficePrintSession::PrintOut() {
    StepFailures showing;
    showing.Attempt([&] { application_.Put(L"Visible", AutoVariant(true)); });
    showing.Attempt([&] { application_.Put(L"WindowState", AutoVariant(kWindowMinimised)); });
    try {
        document_.Call(L"PrintOut", {AutoVariant(false)});  // in the foreground: done when it returns
        ProcessPendingMessages();
        return true;
    } catch (const WinError&) {
        return false;
    }
}

void OfficePrintSession::CloseApp() {
    StepFailures ignored;
    if (document_) ignored.Attempt([&] { document_.Call(L"Close", {AutoVariant(0)}); });
    if (application_) ignored.Attempt([&] { application_.Call(L"Quit", {AutoVariant(0)}); });
    document_.Release();
    application_.Release();
}

}  // namespace pelmora
