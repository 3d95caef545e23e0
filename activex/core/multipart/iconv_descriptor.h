#pragma once
// An iconv conversion descriptor, closed with its owner (not on Windows).
#include <iconv.h>

namespace pelmora {

class IconvDescriptor {
public:
    // From `from` to `to` (iconv names); not ok() when either is null or iconv has no such
    // conversion.
    IconvDescriptor(const char* to, const char* from) : descriptor_(to && from ? iconv_open(to, from) : kNone) {}
    ~IconvDescriptor() {
        // Closing frees only the descriptor's memory: a failure leaves nothing to do.
        if (ok()) iconv_close(descriptor_);
    }
    IconvDescriptor(const IconvDescriptor&) = delete;
    IconvDescriptor& operator=(const IconvDescriptor&) = delete;

    bool ok() const { return descriptor_ != kNone; }
    iconv_t get() const { return descriptor_; }

private:
    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
    iconv_t descriptor_;
};

}  // namespace pelmora
