#include "activex/office/wordhtml/middle_paragraph_images.h"

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;

bool IsQuote(const FoldedText& t, size_t i) { return t.Is(i, L'\'') || t.Is(i, L'"'); }

size_t SkipSpaces(const FoldedText& t, size_t i) {
    while (t.IsSpace(i)) ++i;
    return i;
}

// The opening tag from `p` to `tagEnd` has white space, "style", "=" and a quote (blanks allowed
// around "="), then "vertical-align", ":" and "middle" (blanks allowed around ":"), then a quote.
// The earliest of each leaves the most room for the next, so the first found decide.
bool CentresVertically(const FoldedText& t, size_t p, size_t tagEnd) {
    size_t valueFrom = kNone;
    for (size_t i = p + 2; i < tagEnd && valueFrom == kNone; ++i) {
        if (!t.IsSpace(i) || !t.IsText(i + 1, L"style")) continue;
        size_t j = SkipSpaces(t, i + 6);
        if (!t.Is(j, L'=')) continue;
        j = SkipSpaces(t, j + 1);
        if (IsQuote(t, j)) valueFrom = j + 1;
    }
    if (valueFrom == kNone) return false;
    size_t middleEnd = kNone;
    for (size_t k = valueFrom; k < tagEnd && middleEnd == kNone; ++k) {
        if (!t.IsText(k, L"vertical-align")) continue;
        size_t m = SkipSpaces(t, k + 14);
        if (!t.Is(m, L':')) continue;
        m = SkipSpaces(t, m + 1);
        if (t.IsText(m, L"middle")) middleEnd = m + 6;
    }
    if (middleEnd == kNone) return false;
    for (size_t q = middleEnd; q < tagEnd; ++q) {
        if (IsQuote(t, q)) return true;
    }
    return false;
}

// The first text at or after a position that a scan asks for, when the positions asked for
// never go back: the answer of the last search stands while it is not before the position.
class ForwardSearch {
public:
    template <typename Finder>
    size_t At(size_t from, Finder find) {
        if (searched_ && (found_ == kNone || found_ >= from)) return found_;
        searched_ = true;
        found_ = find(from);
        return found_;
    }

private:
    bool searched_ = false;
    size_t found_ = kNone;
};

}  // namespace

std::wstring CentreImagesOfMiddleParagraphs(std::wstring text) {
    const FoldedText t(text);
    // A picture the pattern can take: "<img", white space, a character other than ">", and a ">"
    // further on. Its ">" is the one the pattern's `[^>]+?>` stops at.
    struct Picture {
        size_t at = kNone, tagEnd = kNone;
    } picture;
    ForwardSearch pictures, closings;
    const auto findPicture = [&](size_t from) -> size_t {
        for (size_t g = from; g < text.size(); ++g) {
            if (!t.Is(g, L'<') || !t.IsText(g, L"<img") || !t.IsSpace(g + 4)) continue;
            if (g + 5 >= text.size() || t.Is(g + 5, L'>')) continue;
            const size_t end = t.Find(L'>', g + 6);
            if (end == kNone) return kNone;  // no later picture has a ">" either
            picture = {g, end};
            return g;
        }
        return kNone;
    };
    const auto findClosing = [&](size_t from) -> size_t {
        for (size_t c = from; c < text.size(); ++c) {
            if (t.Is(c, L'<') && t.IsText(c, L"</p>")) return c;
        }
        return kNone;
    };

    std::wstring out;
    size_t copied = 0;
    size_t tagEnd = 0;  // the first ">" after the last paragraph start asked about, or kNone
    for (size_t p = 0; p < text.size(); ++p) {
        if (!t.Is(p, L'<') || !t.Is(p + 1, L'p') || !t.IsSpace(p + 2)) continue;
        if (tagEnd != kNone && tagEnd < p + 3) tagEnd = t.Find(L'>', p + 3);
        if (tagEnd == kNone) break;  // no paragraph tag can end any more
        if (!CentresVertically(t, p, tagEnd)) continue;
        if (pictures.At(tagEnd + 1, findPicture) == kNone) break;  // none for any later paragraph
        const size_t closing = closings.At(picture.tagEnd + 1, findClosing);
        if (closing == kNone) break;  // nor a "</p>" after any later picture

        if (out.empty()) out.reserve(text.size() + 64);
        const size_t insertAt = picture.at + 4;  // after "<img"
        out.append(text, copied, insertAt - copied);
        out += L" style=\"vertical-align:middle;\"";
        copied = insertAt;
        p = closing + 3;  // the match ends with "</p>"
    }
    if (out.empty()) return text;
    out.append(text, copied, kNone);
    return out;
}

}  // namespace pelmora
