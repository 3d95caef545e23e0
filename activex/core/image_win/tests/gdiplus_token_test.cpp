// The GDI+ start-up token: start-up, and the users it tells to let go before it shuts down.
#include <gtest/gtest.h>

#include <string>

#include "activex/core/image_win/gdiplus_token.h"

using namespace pelmora;

namespace {

// Starts GDI+ tokens and checks how they treat registered users. The recording user adds its name
// to a string shared by the whole test when it is told to clear, so the string shows who was told
// and in what order. It keeps only a reference, so the string must be declared before the users.
class RecordingUser : public GdiplusTokenUser {
public:
    RecordingUser(std::string name, std::string& log) : name_(std::move(name)), log_(log) {}
    void Clear() override { log_ += name_; }

private:
    std::string name_;
    std::string& log_;
};

}  // namespace

TEST(GdiplusToken, StartsAndReadsAPointerSizedToken) {
    const auto token = GdiplusToken::Start();
    EXPECT_TRUE(token->Running());
    EXPECT_NE(token->Token(), 0u);
    static_assert(sizeof(token->Token()) == sizeof(void*), "the token is pointer-sized");
}

TEST(GdiplusToken, ClearsStillRegisteredUsersLatestFirst) {
    std::string log;
    RecordingUser a("A", log), b("B", log), c("C", log), gone("X", log);
    {
        auto token = GdiplusToken::Start();
        token->AddUser(&a);
        token->AddUser(&b);
        token->AddUser(&gone);
        token->AddUser(&c);
        token->AddUser(&b);        // registered once only
        token->AddUser(nullptr);   // ignored
        token->RemoveUser(&gone);  // unregistered: not told
        EXPECT_EQ(token->UserCount(), 3u);
    }
    // The second AddUser leaves B in its first place: moved to the end, it would give BCA.
    EXPECT_EQ(log, "CBA");
}

TEST(GdiplusToken, RemovingUnknownUsersDoesNothing) {
    std::string log;
    RecordingUser a("A", log);
    auto token = GdiplusToken::Start();
    token->RemoveUser(&a);
    token->RemoveUser(nullptr);
    EXPECT_EQ(token->UserCount(), 0u);
    token.reset();
    EXPECT_EQ(log, "");
}
