/*
 * Finds the one mark that belongs to the code page and cuts it only when the bytes start with it.
 */
#include "activex/core/multipart/text_decoder.h"

namespace pelmora {

std::string WithoutByteOrderMark(unsigned codePage, const std::string& bytes) {
    const char* mark = nullptr;
    if (codePage == kCodePageUtf8) mark = "\xEF\xBB\xBF";
    if (codePage == kCodePageUtf16LittleEndian) mark = "\xFF\xFE";
    if (codePage == kCodePageUtf16BigEndian) mark = "\xFE\xFF";
    if (mark == nullptr) return bytes;
    const std::string markBytes(mark);
    // Input shorter than the mark compares as different and comes back whole.
    if (bytes.compare(0, markBytes.size(), markBytes) != 0) return bytes;
    return bytes.substr(markBytes.size());
}

}  // namespace pelmora
