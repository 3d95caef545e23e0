#pragma once
// A font as the font dialog starts from it and hands the user's choice back.
#include <cstdint>
#include <string>

namespace pelmora {

struct FontDescription {
    std::wstring name;
    int32_t pointTenths = 100;  // the size in tenths of a point: 105 is 10.5 pt
    int32_t weight = 400;       // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    friend bool operator==(const FontDescription& a, const FontDescription& b) {
        return a.name == b.name && a.pointTenths == b.pointTenths && a.weight == b.weight && a.italic == b.italic &&
               a.underline == b.underline && a.strikethrough == b.strikethrough;
    }
};

}  // namespace pelmora
