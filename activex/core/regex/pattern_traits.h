#pragma once
// Boost's character traits for wide text with the ignore-case fold of the ASCII range kept in a
// table. Every ignore-case pattern folds each character it looks at, usually several times; the
// platform's fold (a locale call here, a system call on Windows) then costs more than the
// matching. The table holds the platform's own answers, so matches stay the same.
#include <cstdint>

#include <boost/regex.hpp>

namespace pelmora::regex_detail {

class PatternTraits : public boost::regex_traits<wchar_t> {
public:
    using Base = boost::regex_traits<wchar_t>;

    PatternTraits() { FillAsciiFold(); }

    wchar_t translate(wchar_t c) const { return Base::translate(c); }
    wchar_t translate(wchar_t c, bool icase) const { return icase ? translate_nocase(c) : Base::translate(c); }
    wchar_t translate_nocase(wchar_t c) const {
        const auto code = static_cast<uint32_t>(c);
        return code < kAsciiEnd ? asciiFold_[code] : Base::translate_nocase(c);
    }

    locale_type imbue(locale_type locale) {
        locale_type previous = Base::imbue(locale);
        FillAsciiFold();
        return previous;
    }

private:
    static constexpr uint32_t kAsciiEnd = 0x80;

    void FillAsciiFold() {
        for (uint32_t c = 0; c < kAsciiEnd; ++c) asciiFold_[c] = Base::translate_nocase(static_cast<wchar_t>(c));
    }

    wchar_t asciiFold_[kAsciiEnd];
};

using PatternExpression = boost::basic_regex<wchar_t, PatternTraits>;

}  // namespace pelmora::regex_detail
