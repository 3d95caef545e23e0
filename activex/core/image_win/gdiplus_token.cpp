#include "activex/core/image_win/gdiplus_token.h"

#include <algorithm>

namespace pelmora {

GdiplusToken::~GdiplusToken() {
    if (!Running()) return;
    // A user's Clear may unregister it; walk a copy so the walk is not disturbed.
    const std::vector<GdiplusTokenUser*> users = users_;
    for (auto user = users.rbegin(); user != users.rend(); ++user) (*user)->Clear();
    users_.clear();
    // session_ shuts GDI+ down after this body, when every user has released its objects.
}

void GdiplusToken::AddUser(GdiplusTokenUser* user) {
    if (!user || std::find(users_.begin(), users_.end(), user) != users_.end()) return;
    users_.push_back(user);
}

void GdiplusToken::RemoveUser(GdiplusTokenUser* user) {
    const auto found = std::find(users_.begin(), users_.end(), user);
    if (found != users_.end()) users_.erase(found);
}

}  // namespace pelmora
