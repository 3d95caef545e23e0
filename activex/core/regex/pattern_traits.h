#pragma once
// Boost's character traits for wide text with the ignore-case fold of U+0000 to U+00FF kept in a
// table. Every ignore-case pattern folds each character it looks at, usually several times; the
// platform's fold (a locale call here, a system call on Windows) then costs more than the
// matching. The table holds the platform's own answers, so matches stay the same. The scanners
// that read HTML by hand fold with the same table (match_folding.h), so they agree with the
// patterns to the byte.
#include <array>
#include <cstdint>

#include <boost/regex.hpp>

namespace pelmora::regex_detail {

class PatternTraits : public boost::regex_traits<wchar_t> {
public:
    using Base = boost::regex_traits<wchar_t>;
    // HTML is mostly Latin: all of Latin-1, not only ASCII, is answered from the table.
    static constexpr uint32_t kLatinEnd = 0x100;
    using LatinFoldTable = std::array<wchar_t, kLatinEnd>;

    PatternTraits() { FillLatinFold(); }

    wchar_t translate(wchar_t c) const { return Base::translate(c); }
    wchar_t translate(wchar_t c, bool icase) const { return icase ? translate_nocase(c) : Base::translate(c); }
    wchar_t translate_nocase(wchar_t c) const {
        const auto code = static_cast<uint32_t>(c);
        return code < kLatinEnd ? latinFold_[code] : Base::translate_nocase(c);
    }

    // translate_nocase of U+0000 to U+00FF.
    const LatinFoldTable& LatinFold() const { return latinFold_; }

    locale_type imbue(locale_type locale) {
        locale_type previous = Base::imbue(locale);
        FillLatinFold();
        return previous;
    }

private:
    void FillLatinFold() {
        for (uint32_t c = 0; c < kLatinEnd; ++c) latinFold_[c] = Base::translate_nocase(static_cast<wchar_t>(c));
    }

    LatinFoldTable latinFold_;
};

using PatternExpression = boost::basic_regex<wchar_t, PatternTraits>;

}  // namespace pelmora::regex_detail
