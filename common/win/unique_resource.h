#pragma once
// The one owner template behind every Windows resource the programs hold: a handle and the call
// that releases it, movable, never copyable, released on every path.
//
// A resource kind is one line: a traits type with the handle type, its "no handle" value and
// its release call (see owners.h). Nothing outside this folder calls a release function.
#include <utility>

namespace pelmora {

template <typename Traits>
class UniqueResource {
public:
    using Handle = typename Traits::Handle;

    UniqueResource() = default;
    explicit UniqueResource(Handle handle) : handle_(handle) {}
    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;
    UniqueResource(UniqueResource&& other) noexcept : handle_(other.release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    ~UniqueResource() { reset(); }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Traits::Invalid(); }

    // Releases what is held and takes `handle`.
    void reset(Handle handle = Traits::Invalid()) {
        const Handle old = std::exchange(handle_, handle);
        if (old != Traits::Invalid()) Traits::Close(old);
    }
    // Gives up ownership without releasing.
    Handle release() { return std::exchange(handle_, Traits::Invalid()); }
    // For functions that hand a new handle back through a pointer: what was held is released first.
    Handle* out() {
        reset();
        return &handle_;
    }

private:
    Handle handle_ = Traits::Invalid();
};

}  // namespace pelmora
