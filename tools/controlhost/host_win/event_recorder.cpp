/*
 * Receives a control's events and writes each as one line of text, such as OnUpload(a,5), both
 * into a list in memory and into a UTF-8 file emptied at construction. Invoke does the work with
 * the help of EventName and TextOf; InterfaceOf also accepts the id held in events_, so a control
 * can ask for its own event interface and get the IDispatch pointer.
 */
#include "tools/controlhost/host_win/event_recorder.h"

#include <filesystem>

#include "common/win/com_owners.h"
#include "common/win/error_boundary.h"
#include "common/win/win_text.h"

namespace pelmora {
namespace {

// The names of the control's events by their numbers; another number is written as a number.
std::wstring EventName(DISPID member) {
    switch (member) {
        case 1:
            return L"OnCancel";
        case 2:
            return L"OnUpload";
        default:
            return L"Event" + std::to_wstring(member);
    }
}

std::wstring TextOf(const VARIANT& value) {
    if (value.vt == VT_BSTR) return FromBstr(value.bstrVal);
    UniqueVariant text;  // the mingw header takes the source as non-const; it is only read
    // VARIANT_ALPHABOOL makes a boolean read as a word rather than -1 or 0; a value with no text
    // form becomes a question mark.
    if (FAILED(VariantChangeType(text.get(), const_cast<VARIANT*>(&value), VARIANT_ALPHABOOL, VT_BSTR))) return L"?";
    return FromBstr(text.get()->bstrVal);
}

}  // namespace

EventRecorder::EventRecorder(const std::wstring& eventsFile)
    : file_(std::filesystem::path(eventsFile), std::ios::binary | std::ios::trunc) {}

void* EventRecorder::InterfaceOf(REFIID riid) noexcept {
    return riid == IID_IUnknown || riid == IID_IDispatch || riid == events_ ? static_cast<IDispatch*>(this) : nullptr;
}

STDMETHODIMP EventRecorder::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP EventRecorder::Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*,
                                   UINT*) {
    const auto failure = CatchFailure([&] {
        std::wstring line = EventName(member) + L"(";
        const UINT count = parameters ? parameters->cArgs : 0;
        for (UINT i = 0; i < count; ++i) {  // the arguments come last first
            if (i) line += L",";
            // With three arguments, i = 0 reads rgvarg[2], the first one passed.
            line += TextOf(parameters->rgvarg[count - 1 - i]);
        }
        line += L")";
        events.push_back(line);
        file_ << WideToUtf8(line) << '\n';
        file_.flush();
    });
    // An exception must not cross the COM call, so it comes back as a failure code.
    return failure ? failure->code : S_OK;
}

}  // namespace pelmora
