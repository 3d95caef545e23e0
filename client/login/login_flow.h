#pragma once
// What the value in config.ini (section "crm", key "url") means when the program opens the
// login page, and what happens to an address the user submits.
#include <optional>
#include <string>
#include <string_view>

#include "client/login/login_address.h"

namespace pelmora::traydesk {

// The text that stands in the entry box when config.ini has no "url" key.
inline constexpr wchar_t kMissingAddressText[] = L"没有配置web";

// What config.ini holds. The file counts only when it is a file (a folder of that name is absent).
struct StoredLogin {
    bool filePresent = false;
    std::optional<std::wstring> address;  // nullopt: no "url" key in section "crm"
};

// The message that explains a refused address.
enum class Notice {
    kNone,
    kStartWithHttp,        // the address does not begin with a web scheme
    kWriteCorrectAddress,  // empty, or malformed after the scheme
};

Notice NoticeFor(AddressFault fault);

// Opening the login page: the stored address is opened when it passes CheckLoginAddress;
// otherwise the entry mode shows (with the stored text in the box, when there is a file) and the
// notice, if any, tells why. A missing file is the first start: entry mode, no message.
struct OpenPlan {
    bool open = false;
    std::wstring address;                   // the address to open
    std::optional<std::wstring> entryText;  // entry mode: the box's new text (nullopt: keep it)
    Notice notice = Notice::kNone;
};
OpenPlan PlanOpen(const StoredLogin& stored);

// The entry box's text when the entry mode is shown: the stored text (or kMissingAddressText)
// when there is a file, nullopt (keep what the box holds) when there is none.
std::optional<std::wstring> EntryTextFor(const StoredLogin& stored);

// The part of the entry box's text that is selected when the entry mode shows, so that what the
// user types next replaces it: what follows a web scheme (after "http://" alone the caret stands
// at the end, ready for the host), or the whole of any other text.
struct EntrySelection {
    std::size_t start = 0;
    std::size_t end = 0;
};
EntrySelection EntrySelectionFor(std::wstring_view text);

// OK pressed: an address is saved only after it passed the checks; a refused one is not saved,
// and the notice tells why.
struct SubmitPlan {
    bool save = false;
    Notice notice = Notice::kNone;
};
SubmitPlan PlanSubmit(std::wstring_view typed);

}  // namespace pelmora::traydesk
