#include "activex/office/wordhtml/plain_attributes.h"

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;

// One piece of the text being built: it starts at `begin` and its closing ">" stands at `end`.
// The removals shorten it in place, so `end` moves with them.
struct Piece {
    std::wstring& text;
    const FoldedText& folded;
    size_t begin;
    size_t end;

    void Cut(size_t from, size_t to) {
        text.erase(from, to - from);
        end -= to - from;
    }
};

// Where the attribute patterns look for their attribute: after the white space that follows the
// name of the piece's first tag whose name is followed by white space (`<\w+?\s+?`), or kNone.
// A later tag of the piece would only look in a part of that range.
size_t AttributesFrom(const Piece& piece) {
    const FoldedText& folded = piece.folded;
    for (size_t p = piece.begin; p < piece.end; ++p) {
        if (!folded.Is(p, L'<')) continue;
        size_t nameEnd = p + 1;
        while (nameEnd < piece.end && folded.IsWord(nameEnd)) ++nameEnd;
        if (nameEnd > p + 1 && nameEnd < piece.end && folded.IsSpace(nameEnd)) return nameEnd + 1;
        p = nameEnd - 1;  // no "<" inside the name
    }
    return kNone;
}

// The first `head` at or after `from` goes, with the run of characters after it that `takes`.
template <typename Takes>
void CutUnquoted(Piece& piece, size_t from, const std::wstring& head, Takes takes) {
    for (size_t q = from; q + head.size() <= piece.end; ++q) {
        if (!piece.folded.IsText(q, head)) continue;
        size_t valueEnd = q + head.size();
        while (valueEnd < piece.end && takes(valueEnd)) ++valueEnd;
        piece.Cut(q, valueEnd);
        return;
    }
}

// The first attribute at or after `from` that is `head` (after one white space character when
// `spaceFirst`), characters other than "<", ">" and the quote that ends `head`, and that quote.
void CutQuoted(Piece& piece, size_t from, const std::wstring& head, bool spaceFirst) {
    const FoldedText& folded = piece.folded;
    const wchar_t quote = head.back();
    const size_t lead = spaceFirst ? 1 : 0;
    for (size_t q = from; q + lead + head.size() <= piece.end; ++q) {
        if ((spaceFirst && !folded.IsSpace(q)) || !folded.IsText(q + lead, head)) continue;
        size_t valueEnd = q + lead + head.size();
        while (valueEnd < piece.end && !folded.Is(valueEnd, L'<') && !folded.Is(valueEnd, quote)) ++valueEnd;
        if (valueEnd == piece.end) return;  // the ">" ends every later value too
        if (folded.Is(valueEnd, quote)) {
            piece.Cut(q, valueEnd + 1);
            return;
        }
        // A "<" in the value: an attribute that starts before it would hold it too.
        q = valueEnd;
    }
}

// The first "<img" of the piece, or kNone.
size_t FirstImageTag(const Piece& piece) {
    const std::wstring image = L"<img";
    for (size_t p = piece.begin; p + image.size() <= piece.end; ++p) {
        if (piece.folded.IsText(p, image)) return p;
    }
    return kNone;
}

// The five removals, in the order the patterns ran, each on what the one before left.
void CleanPiece(Piece& piece) {
    const FoldedText& folded = piece.folded;
    const size_t from = AttributesFrom(piece);
    if (from != kNone) {
        // The removals cut only after `from`, so the tag that gave it stays the first one.
        CutUnquoted(piece, from, L"class=", [&](size_t i) { return folded.IsWord(i); });
        CutQuoted(piece, from, L"style='", false);
        CutQuoted(piece, from, L"style=\"", false);
        CutUnquoted(piece, from, L"lang=", [&](size_t i) { return folded.IsWord(i) || folded.Is(i, L'-'); });
    }
    // Looked for afterwards: a removal can join "<" and "img".
    const size_t image = FirstImageTag(piece);
    if (image != kNone) CutQuoted(piece, image + 4, L"v:shapes=\"", true);
}

}  // namespace

std::wstring RemovePlainAttributes(const std::wstring& text) {
    const FoldedText in(text);
    std::wstring out;
    out.reserve(text.size());
    const FoldedText built(out);
    size_t begin = 0;
    for (size_t close = in.Find(L'>', 0); close != kNone; close = in.Find(L'>', begin)) {
        Piece piece{out, built, out.size(), 0};
        out.append(text, begin, close + 1 - begin);
        piece.end = out.size() - 1;
        CleanPiece(piece);
        begin = close + 1;
    }
    out.append(text, begin, kNone);
    return out;
}

}  // namespace pelmora
