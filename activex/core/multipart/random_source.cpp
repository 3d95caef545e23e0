/*
 * Draws numbers from a std::random_device that each thread constructs once.
 */
#include "activex/core/multipart/random_source.h"

#include <random>

namespace pelmora {

uint32_t SystemRandomSource::Next() {
    static thread_local std::random_device device;
    return device();
}

}  // namespace pelmora
