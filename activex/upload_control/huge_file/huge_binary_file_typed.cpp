// The large-file reader's typed reads and writes: numbers, dates and texts as the bytes that
// hold them in memory.
#include <algorithm>
#include <cstring>

#include "activex/upload_control/huge_file/huge_binary_file.h"

namespace pelmora {

// Carries the six fixed-size numeric reads. The open check comes before the memset, so a closed
// reader leaves the caller's value as it was, while a failure after it leaves zeros or the bytes
// that did arrive.
void HugeBinaryFile::GetImage(void* value, uint32_t size) {
    CheckFileOpen();
    std::memset(value, 0, size);
    // The bytes go straight into the value: a read cut short leaves what it got, then raises.
    if (ReadBytes(static_cast<uint8_t*>(value), size) != size) RaiseError(kHugeFileReadFailed);
}

// Compares nothing with `size`: a failed write raises inside WriteBytes, and a short one comes
// back as a smaller count that the caller has to look at.
int32_t HugeBinaryFile::PutImage(const void* value, uint32_t size) {
    CheckFileOpen();
    return static_cast<int32_t>(WriteBytes(static_cast<const uint8_t*>(value), size));
}

void HugeBinaryFile::GetDataWord(int16_t& value) { GetImage(&value, sizeof value); }
void HugeBinaryFile::GetDataLongWord(int32_t& value) { GetImage(&value, sizeof value); }
void HugeBinaryFile::GetDataSingle(float& value) { GetImage(&value, sizeof value); }
void HugeBinaryFile::GetDataDouble(double& value) { GetImage(&value, sizeof value); }
void HugeBinaryFile::GetDataCurrency(int64_t& tenThousandths) { GetImage(&tenThousandths, sizeof tenThousandths); }
void HugeBinaryFile::GetDataDate(double& days) { GetImage(&days, sizeof days); }

// The length of `values` decides how much is read: two elements ask for 8 bytes, five for 20. The
// caller must size it beforehand, since nothing here grows it.
void HugeBinaryFile::GetDataQuadWord(std::vector<int32_t>& values) {
    CheckFileOpen();
    std::fill(values.begin(), values.end(), 0);
    const auto size = static_cast<uint32_t>(values.size() * sizeof(int32_t));
    // An empty vector makes no file call and cannot come up short, so the file stays open. When a
    // longer read is cut short, the bytes that arrived stay in the leading elements.
    if (size > 0 && ReadBytes(reinterpret_cast<uint8_t*>(values.data()), size) != size) RaiseError(kHugeFileReadFailed);
}

// The text is both the length and the default: its character count sets the bytes asked for, and
// its old bytes remain where the file ran out.
int32_t HugeBinaryFile::GetDataString(std::wstring& text) {
    CheckFileOpen();
    if (text.empty()) RaiseError(kHugeFileReadTooLong);
    std::string bytes = calls_.AnsiBytes(text);
    // The ANSI form has a byte or more for each character; a text that converts to fewer (a lone
    // surrogate) still has room for the count it asks for.
    if (bytes.size() < text.size()) bytes.resize(text.size(), '\0');
    // The count is the number of characters, not of converted bytes. If two characters convert to
    // four bytes, two are read over the first two and the last two stay from the old text.
    const uint32_t read = ReadBytes(reinterpret_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(text.size()));
    // Assigned only once the read has returned, so a read that raises leaves the caller's text
    // unchanged.
    text = calls_.AnsiText(bytes);
    return static_cast<int32_t>(read);
}

// The seek comes first and raises before the value is touched, so a refused position such as -1
// leaves `value` as it was. The other reads from a position keep the same order.
void HugeBinaryFile::GetDataWordFromPosition(int64_t position, int16_t& value) {
    SeekAbsolute(position);
    GetDataWord(value);
}

void HugeBinaryFile::GetDataLongWordFromPosition(int64_t position, int32_t& value) {
    SeekAbsolute(position);
    GetDataLongWord(value);
}

void HugeBinaryFile::GetDataQuadWordFromPosition(int64_t position, std::vector<int32_t>& values) {
    SeekAbsolute(position);
    GetDataQuadWord(values);
}

void HugeBinaryFile::GetDataSingleFromPosition(int64_t position, float& value) {
    SeekAbsolute(position);
    GetDataSingle(value);
}

void HugeBinaryFile::GetDataDoubleFromPosition(int64_t position, double& value) {
    SeekAbsolute(position);
    GetDataDouble(value);
}

void HugeBinaryFile::GetDataCurrencyFromPosition(int64_t position, int64_t& tenThousandths) {
    SeekAbsolute(position);
    GetDataCurrency(tenThousandths);
}

void HugeBinaryFile::GetDataDateFromPosition(int64_t position, double& days) {
    SeekAbsolute(position);
    GetDataDate(days);
}

int32_t HugeBinaryFile::GetDataStringFromPosition(int64_t position, std::wstring& text) {
    SeekAbsolute(position);
    return GetDataString(text);
}

int32_t HugeBinaryFile::PutDataWord(int16_t value) { return PutImage(&value, sizeof value); }
int32_t HugeBinaryFile::PutDataLongWord(int32_t value) { return PutImage(&value, sizeof value); }
int32_t HugeBinaryFile::PutDataSingle(float value) { return PutImage(&value, sizeof value); }
int32_t HugeBinaryFile::PutDataDouble(double value) { return PutImage(&value, sizeof value); }
int32_t HugeBinaryFile::PutDataCurrency(int64_t tenThousandths) {
    return PutImage(&tenThousandths, sizeof tenThousandths);
}
int32_t HugeBinaryFile::PutDataDate(double days) { return PutImage(&days, sizeof days); }

int32_t HugeBinaryFile::PutDataQuadWord(const std::vector<int32_t>& values) {
    CheckFileOpen();
    // PutImage takes 8 bytes from data() whatever the vector holds, so this check keeps it inside
    // the elements. Elements from the third on are ignored, unlike in GetDataQuadWord, which
    // covers them all.
    if (values.size() < 2) RaiseError(kHugeFileWriteTooLong);
    return PutImage(values.data(), 2 * sizeof(int32_t));
}

int32_t HugeBinaryFile::PutDataString(const std::wstring& text) {
    CheckFileOpen();
    if (text.empty()) RaiseError(kHugeFileWriteTooLong);
    std::string bytes = calls_.AnsiBytes(text);
    // WriteBytes is told to take text.size() bytes, so a shorter conversion is filled with zero
    // bytes to keep it inside the string. A longer one is cut: four bytes for two characters write
    // the first two.
    if (bytes.size() < text.size()) bytes.resize(text.size(), '\0');
    return static_cast<int32_t>(
        WriteBytes(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(text.size())));
}

}  // namespace pelmora
