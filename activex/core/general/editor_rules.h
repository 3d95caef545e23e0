#pragma once
// How the editor object normalises what the page writes into its properties, and how it
// answers the script-safety questions of its host.
#include <cstdint>
#include <string>
#include <vector>

namespace pelmora {

// The office suites that convert a file, in the order they are tried. "api" "2" takes the WPS
// suite only, "0" both, the WPS suite first for a file whose extension (any case) is
// `wpsExtension`; any other value the Microsoft suite only.
std::vector<std::wstring> SuiteOrder(const std::wstring& api, const std::wstring& extension,
                                     const std::wstring& wpsExtension, const std::wstring& microsoftSuite,
                                     const std::wstring& wpsSuite);

// "zh-cn" or "zh-tw" (any case, nothing around it); every other text means "en".
std::wstring NormaliseLanguage(const std::wstring& text);

// The page's send URL as stored: its query part gets the local-upload action appended.
std::wstring LocalSendUrl(const std::wstring& pageUrl);

// "ok" once a run finished or failed, "" while it is going on.
std::wstring StatusText(const std::wstring& errorText, bool done);

enum class SizeWrite { Unchanged, Changed, Overflow };
// A text that is a number changes the limit (rounded, halves to even); any other text is ignored.
SizeWrite ApplyLocalSize(const std::wstring& text, int32_t& limitKilobytes);

// Script-safety answers, by interface identifier in registry form ("{00020400-...}").
enum class SafetyAnswer { Ok, Fail, NoInterface };
constexpr uint32_t kSafeForScripting = 1;     // INTERFACESAFE_FOR_UNTRUSTED_CALLER
constexpr uint32_t kSafeForInitialising = 2;  // INTERFACESAFE_FOR_UNTRUSTED_DATA

struct SafetyFlags {
    bool scripting = false;
    bool initialising = false;
};

// GetInterfaceSafetyOptions for a non-null interface id: on Ok, `enabled` is set.
SafetyAnswer QuerySafety(const std::wstring& iidText, const SafetyFlags& flags, uint32_t& enabled);
// SetInterfaceSafetyOptions for a non-null interface id.
SafetyAnswer ChangeSafety(const std::wstring& iidText, const SafetyFlags& flags, uint32_t optionsMask,
                          uint32_t enabledOptions);

}  // namespace pelmora
