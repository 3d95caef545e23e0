// Each notice has its message and caption.
#include <gtest/gtest.h>

#include <string>

#include "client/shell/shell_texts.h"

namespace pelmora::traydesk {
namespace {

TEST(NoticeMessage, TextAndCaptionOfEachNotice) {
    // The pointer itself is compared here, because building a wstring from null is undefined.
    EXPECT_EQ(NoticeMessage(Notice::kNone).text, nullptr);
    // Wrapping the text in a wstring compares characters; two plain pointers would be compared by
    // address, and equal texts could then differ.
    EXPECT_EQ(std::wstring(NoticeMessage(Notice::kStartWithHttp).text), L"请以http://开始");
    EXPECT_EQ(std::wstring(NoticeMessage(Notice::kStartWithHttp).caption), kApplicationTitle);
    EXPECT_EQ(std::wstring(NoticeMessage(Notice::kWriteCorrectAddress).text),
              L"请写正确的地址！如果不知道登陆地址，请联系管理员。");
    EXPECT_EQ(std::wstring(NoticeMessage(Notice::kWriteCorrectAddress).caption), L"注意");
}

}  // namespace
}  // namespace pelmora::traydesk
