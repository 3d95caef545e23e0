/*
 * Turns the raw texts a page sets into the values the editor works with, and answers its host's
 * script-safety questions. The functions share no state; each works from its arguments alone. Both
 * safety functions first sort the interface identifier through KindOf and then check the flag of
 * that kind, so an identifier added there changes the answers of both.
 */
#include "activex/core/general/editor_rules.h"

#include "activex/core/general/numbers.h"
#include "activex/core/general/text_functions.h"

namespace pelmora {

std::vector<std::wstring> SuiteOrder(const std::wstring& api, const std::wstring& extension,
                                     const std::wstring& wpsExtension, const std::wstring& microsoftSuite,
                                     const std::wstring& wpsSuite) {
    if (api == L"2") return {wpsSuite};
    // An empty or unknown value also lands here; both suites become candidates only for the exact
    // text "0".
    if (api != L"0") return {microsoftSuite};
    if (EqualsIgnoringCase(extension, wpsExtension)) return {wpsSuite, microsoftSuite};
    return {microsoftSuite, wpsSuite};
}

std::wstring NormaliseLanguage(const std::wstring& text) {
    const std::wstring lower = ToLowerText(text);
    return lower == L"zh-cn" || lower == L"zh-tw" ? lower : L"en";
}

std::wstring LocalSendUrl(const std::wstring& pageUrl) { return pageUrl + L"&action=local&type=local"; }

std::wstring StatusText(const std::wstring& errorText, bool done) { return !errorText.empty() || done ? L"ok" : L""; }

// The limit is written only when the answer is Changed: "2.5" stores 2, while "3000000000" gives
// Overflow and leaves the old limit in place.
SizeWrite ApplyLocalSize(const std::wstring& text, int32_t& limitKilobytes) {
    const std::optional<double> value = ParseAutomationNumber(text);
    if (!value) return SizeWrite::Unchanged;
    int32_t rounded = 0;
    if (RoundToInt32(*value, rounded) == IntConversion::Overflow) return SizeWrite::Overflow;
    limitKilobytes = rounded;
    return SizeWrite::Changed;
}

namespace {

enum class SafetyKind { Scripting, Initialising, Other };

// The comparison is exact, so the identifier must arrive with its braces and upper-case hex
// digits; any other spelling counts as Other.
SafetyKind KindOf(const std::wstring& iidText) {
    static const wchar_t* const scripting[] = {
        L"{00020400-0000-0000-C000-000000000046}",  // IDispatch
        L"{A6EF9860-C720-11D0-9337-00A0C90DCAA9}",  // IDispatchEx
    };
    static const wchar_t* const initialising[] = {
        L"{0000010A-0000-0000-C000-000000000046}",  // IPersistStorage
        L"{00000109-0000-0000-C000-000000000046}",  // IPersistStream
        L"{37D84F60-42CB-11CE-8135-00AA004BB851}",  // IPersistPropertyBag
    };
    for (const wchar_t* id : scripting)
        if (iidText == id) return SafetyKind::Scripting;
    for (const wchar_t* id : initialising)
        if (iidText == id) return SafetyKind::Initialising;
    return SafetyKind::Other;
}

}  // namespace

SafetyAnswer QuerySafety(const std::wstring& iidText, const SafetyFlags& flags, uint32_t& enabled) {
    switch (KindOf(iidText)) {
        case SafetyKind::Scripting:
            enabled = flags.scripting ? kSafeForScripting : 0;
            return SafetyAnswer::Ok;
        case SafetyKind::Initialising:
            enabled = flags.initialising ? kSafeForInitialising : 0;
            return SafetyAnswer::Ok;
        default:
            // `enabled` keeps its old value here, so a caller may rely on it only after Ok.
            return SafetyAnswer::NoInterface;
    }
}

SafetyAnswer ChangeSafety(const std::wstring& iidText, const SafetyFlags& flags, uint32_t optionsMask,
                          uint32_t enabledOptions) {
    // Options outside the mask drop out: mask 1 with options 3 asks for 1. What remains must be
    // exactly the one bit of the interface's kind, so mask 3 with options 3 fails for both kinds.
    const uint32_t asked = optionsMask & enabledOptions;
    switch (KindOf(iidText)) {
        case SafetyKind::Scripting:
            return asked == kSafeForScripting && flags.scripting ? SafetyAnswer::Ok : SafetyAnswer::Fail;
        case SafetyKind::Initialising:
            return asked == kSafeForInitialising && flags.initialising ? SafetyAnswer::Ok : SafetyAnswer::Fail;
        default:
            return SafetyAnswer::NoInterface;
    }
}

}  // namespace pelmora
