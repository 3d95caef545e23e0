#include "activex/office/wordhtml/middle_paragraph_images.h"

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;

bool IsQuote(const FoldedText& folded, size_t i) { return folded.Is(i, L'\'') || folded.Is(i, L'"'); }

size_t SkipSpaces(const FoldedText& folded, size_t i) {
    while (folded.IsSpace(i)) ++i;
    return i;
}

// The opening tag from `p` to `tagEnd` has white space, "style", "=" and a quote (blanks allowed
// around "="), then "vertical-align", ":" and "middle" (blanks allowed around ":"), then a quote.
// The earliest of each leaves the most room for the next, so the first found decide.
bool CentresVertically(const FoldedText& folded, size_t p, size_t tagEnd) {
    size_t valueFrom = kNone;
    for (size_t i = p + 2; i < tagEnd && valueFrom == kNone; ++i) {
        if (!folded.IsSpace(i) || !folded.IsText(i + 1, L"style")) continue;
        size_t j = SkipSpaces(folded, i + 6);
        if (!folded.Is(j, L'=')) continue;
        j = SkipSpaces(folded, j + 1);
        if (IsQuote(folded, j)) valueFrom = j + 1;
    }
    if (valueFrom == kNone) return false;
    size_t middleEnd = kNone;
    for (size_t k = valueFrom; k < tagEnd && middleEnd == kNone; ++k) {
        if (!folded.IsText(k, L"vertical-align")) continue;
        size_t m = SkipSpaces(folded, k + 14);
        if (!folded.Is(m, L':')) continue;
        m = SkipSpaces(folded, m + 1);
        if (folded.IsText(m, L"middle")) middleEnd = m + 6;
    }
    if (middleEnd == kNone) return false;
    for (size_t q = middleEnd; q < tagEnd; ++q) {
        if (IsQuote(folded, q)) return true;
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
    const FoldedText folded(text);
    // A picture the pattern can take: "<img", white space, a character other than ">", and a ">"
    // further on. Its ">" is the one the pattern's `[^>]+?>` stops at.
    struct Picture {
        size_t at = kNone, tagEnd = kNone;
    } picture;
    ForwardSearch pictures, closings;
    const auto findPicture = [&](size_t from) -> size_t {
        for (size_t g = from; g < text.size(); ++g) {
            if (!folded.Is(g, L'<') || !folded.IsText(g, L"<img") || !folded.IsSpace(g + 4)) continue;
            if (g + 5 >= text.size() || folded.Is(g + 5, L'>')) continue;
            const size_t end = folded.Find(L'>', g + 6);
            if (end == kNone) return kNone;  // no later picture has a ">" either
            picture = {g, end};
            return g;
        }
        return kNone;
    };
    const auto findClosing = [&](size_t from) -> size_t {
        for (size_t c = from; c < text.size(); ++c) {
            if (folded.Is(c, L'<') && folded.IsText(c, L"</p>")) return c;
        }
        return kNone;
    };

    std::wstring out;
    size_t copied = 0;
    size_t tagEnd = 0;  // the first ">" after the last paragraph start asked about, or kNone
    for (size_t p = 0; p < text.size(); ++p) {
        if (!folded.Is(p, L'<') || !folded.Is(p + 1, L'p') || !folded.IsSpace(p + 2)) continue;
        if (tagEnd != kNone && tagEnd < p + 3) tagEnd = folded.Find(L'>', p + 3);
        if (tagEnd == kNone) break;  // no paragraph tag can end any more
        if (!CentresVertically(folded, p, tagEnd)) continue;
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
