#pragma once
// The texts the user sees.
#include <string>

#include "client/login/login_flow.h"

namespace pelmora::traydesk {

inline constexpr wchar_t kWindowCaption[] = L"CRM客户端";
// The caption of the messages that have none of their own.
inline constexpr wchar_t kApplicationTitle[] = L"CRM客户端";
inline constexpr wchar_t kTrayTip[] = L"Dunmere客户端";

inline constexpr wchar_t kAddressLabelText[] = L"登陆地址：";
inline constexpr wchar_t kInitialAddressText[] = L"http://";
inline constexpr wchar_t kOkButtonText[] = L"确定";
inline constexpr wchar_t kExampleLabelText[] = L"例如：http://crm.example.com/login.php";
inline constexpr wchar_t kAddressLabelFont[] = L"楷体_GB2312";

inline constexpr wchar_t kAlreadyRunningText[] = L"你的程序已经运行了!";
inline constexpr wchar_t kStartWithHttpText[] = L"请以http://开始";
inline constexpr wchar_t kWriteCorrectAddressText[] = L"请写正确的地址！如果不知道登陆地址，请联系管理员。";
inline constexpr wchar_t kAttentionCaption[] = L"注意";
inline constexpr wchar_t kConfirmChangeText[] = L"您真的要“更改登陆地址”吗？";
inline constexpr wchar_t kConfirmCaption[] = L"请确认";
inline constexpr wchar_t kSaveFailedText[] = L"无法保存登陆地址：";
inline constexpr wchar_t kBrowserFailedText[] = L"无法打开网页：";
inline constexpr wchar_t kFailureText[] = L"程序出错：";

struct MessageText {
    const wchar_t* text;
    const wchar_t* caption;
};

// The message of a notice; kNone has no message (null text).
MessageText NoticeMessage(Notice notice);

}  // namespace pelmora::traydesk
