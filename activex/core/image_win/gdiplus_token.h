#pragma once
// GDI+ started for a piece of GDI+ work, and the objects that use it. Objects that hold GDI+
// images, pens or brushes register as users; before GDI+ is shut down every user still
// registered is told to release them, the latest registered first. Users keep the token alive
// (shared ownership) and unregister in their destructors, so the list never names a user that
// is gone.
#include <cstdint>
#include <memory>
#include <vector>

#include "common/win/gdiplus_owners.h"

namespace pelmora {

class GdiplusTokenUser {
public:
    // Releases every GDI+ object the user holds; called before GDI+ shuts down.
    virtual void Clear() = 0;

protected:
    ~GdiplusTokenUser() = default;
};

class GdiplusToken {
public:
    // Starts GDI+ (version 1, no debug callback, its own background thread, external codecs
    // allowed). Token() reads 0 when that failed.
    static std::shared_ptr<GdiplusToken> Start() { return std::shared_ptr<GdiplusToken>(new GdiplusToken); }

    GdiplusToken(const GdiplusToken&) = delete;
    GdiplusToken& operator=(const GdiplusToken&) = delete;
    ~GdiplusToken();

    ULONG_PTR Token() const { return session_.token(); }
    bool Running() const { return Token() != 0; }

    // A null user is ignored; a user already registered is not entered twice.
    void AddUser(GdiplusTokenUser* user);
    // A user that is not registered is ignored.
    void RemoveUser(GdiplusTokenUser* user);
    size_t UserCount() const { return users_.size(); }

private:
    GdiplusToken() = default;

    GdiplusSession session_;
    std::vector<GdiplusTokenUser*> users_;  // not owned: each user unregisters itself when it goes
};

}  // namespace pelmora
