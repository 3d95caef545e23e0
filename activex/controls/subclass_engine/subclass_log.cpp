#include "activex/controls/subclass_engine/subclass_log.h"

namespace pelmora {

std::wstring SubclassLogEntry(std::wstring_view owner, std::wstring_view routine, std::wstring_view message) {
    std::wstring entry(owner);
    entry += L'.';
    entry += routine;
    entry += L": ";
    entry += message;
    return entry;
}

std::wstring SubclassRefusalEntry(std::wstring_view owner, SubclassRefusal refusal, uint32_t lastError) {
    std::wstring message;
    switch (refusal) {
        case SubclassRefusal::kInvalidWindow:
            message = L"Invalid window handle";
            break;
        case SubclassRefusal::kOtherProcess:
            message = L"Window handle belongs to another process";
            break;
        case SubclassRefusal::kAlreadySubclassed:
            message = L"Window handle is already subclassed";
            break;
        case SubclassRefusal::kSetFailed:
            // std::to_wstring of an unsigned integer is plain decimal digits in every locale.
            message = L"SetWindowLong failed, error #" + std::to_wstring(lastError);
            break;
    }
    return SubclassLogEntry(owner, kSubclassRoutine, message);
}

std::wstring MessageNotFoundText(uint32_t message) {
    static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring hex;
    do {
        hex.insert(hex.begin(), kDigits[message & 0xF]);
        message >>= 4;
    } while (message != 0);
    return L"Message &H" + hex + L" not found in table";
}

}  // namespace pelmora
