#pragma once
// Word or the WPS writer holding the document that is printed to the virtual printer.
#include <optional>
#include <string>
#include <utility>

#include "activex/office/automation_win/automation_object.h"
#include "activex/office/automation_win/step_failures.h"
#include "activex/office/print/print_flow.h"

namespace pelmora {

class OfficePrintSession final : public PrintingApplication {
public:
    OfficePrintSession() = default;
    ~OfficePrintSession() override { CloseApp(); }
    OfficePrintSession(const OfficePrintSession&) = delete;
    OfficePrintSession& operator=(const OfficePrintSession&) = delete;

    // "1" Word, "2" the WPS writer, "0" Word and the WPS writer when Word cannot be created.
    std::optional<std::wstring> CreateApp(const std::wstring& choice) override;
    // Opened read-only, conversions not confirmed.
    std::optional<std::wstring> OpenFile(const std::wstring& file) override;
    std::optional<int32_t> PaperNumber() override;
    std::optional<std::pair<double, double>> PageSizeCentimetres() override;
    bool PrintOut() override;
    void CloseApp() override;

private:
    AutomationObject PageSetup() const;

    AutomationObject application_;
    AutomationObject document_;
};

}  // namespace pelmora
