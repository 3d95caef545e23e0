#pragma once
// How much of a printer's stored DEVMODE is copied into the buffer that DocumentProperties fills:
// the public part and the driver's private part that follows it (dmSize + dmDriverExtra), so the
// driver's own settings survive the change, never more than the buffer nor the source hold.
#include <cstddef>
#include <cstdint>

namespace pelmora {

inline size_t DevModeCopyBytes(uint16_t publicSize, uint16_t driverExtra, size_t sourceBytes, size_t bufferBytes) {
    size_t bytes = static_cast<size_t>(publicSize) + driverExtra;
    if (bytes > sourceBytes) bytes = sourceBytes;
    if (bytes > bufferBytes) bytes = bufferBytes;
    return bytes;
}

}  // namespace pelmora
