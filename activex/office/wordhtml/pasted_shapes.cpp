#include "activex/office/wordhtml/pasted_shapes.h"

#include "activex/core/general/text_edits.h"
#include "activex/office/wordhtml/delimited_blocks.h"
#include "activex/office/wordhtml/forward_search.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;

const BlockMarkers kShapeTypes{L"<v:shapetype", OpeningRest::TagEnd, L"", L"</v:shapetype>", 0};
const BlockMarkers kShapes{L"<v:shape", OpeningRest::SpaceTagEnd, L"", L"</v:shape>", 0};

// A character a size value may hold: `[^>;'"]`.
bool IsSizeCharacter(const FoldedText& t, size_t i) {
    return i < t.Size() && !t.Is(i, L'>') && !t.Is(i, L';') && !t.Is(i, L'\'') && !t.Is(i, L'"');
}

// "name:" at `at` followed by at least one size character before the tag's end.
bool IsSizeAt(const FoldedText& t, size_t at, std::wstring_view name, size_t tagEnd) {
    return at + name.size() < tagEnd && t.IsText(at, name) && IsSizeCharacter(t, at + name.size());
}

size_t SizeValueEnd(const FoldedText& t, size_t from) {
    while (IsSizeCharacter(t, from)) ++from;
    return from;
}

struct Span {
    size_t from = kNone, to = kNone;
};

// The width and the height a shape's opening tag gives them, as the two groups of the pattern
// take them (the width's value backs off to let a later height match), or none.
bool ReadSizes(const FoldedText& t, size_t from, size_t tagEnd, Span& width, Span& height) {
    static constexpr std::wstring_view kWidth = L"width:", kHeight = L"height:";
    size_t w = from;
    while (w < tagEnd && !IsSizeAt(t, w, kWidth, tagEnd)) ++w;
    if (w >= tagEnd) return false;
    const size_t valueStart = w + kWidth.size();
    const size_t runEnd = SizeValueEnd(t, valueStart);
    // The first height at or after the whole width value; failing that, the last height of the
    // tag that leaves the width one character at least.
    size_t h = runEnd;
    while (h < tagEnd && !IsSizeAt(t, h, kHeight, tagEnd)) ++h;
    size_t widthEnd = runEnd;
    if (h >= tagEnd) {
        h = kNone;
        for (size_t at = runEnd; at-- > valueStart + 1;) {
            if (IsSizeAt(t, at, kHeight, tagEnd)) {
                h = at;
                break;
            }
        }
        if (h == kNone) return false;
        widthEnd = h;
    }
    width = {w, widthEnd};
    height = {h, SizeValueEnd(t, h + kHeight.size())};
    return true;
}

// The value of the first `\ssrc\s*=\s*"([^>"]+?)"` in the image data tag from `from` to `tagEnd`.
Span ReadSource(const FoldedText& t, size_t from, size_t tagEnd) {
    for (size_t s = from; s < tagEnd; ++s) {
        if (!t.IsSpace(s) || !t.IsText(s + 1, L"src")) continue;
        size_t i = s + 4;
        while (t.IsSpace(i)) ++i;
        if (!t.Is(i, L'=')) continue;
        ++i;
        while (t.IsSpace(i)) ++i;
        if (!t.Is(i, L'"')) continue;
        const size_t valueStart = ++i;
        while (i < tagEnd && !t.Is(i, L'"')) ++i;
        // A value cut by the tag's ">" ends every later value there too.
        if (i >= tagEnd) return {};
        if (i > valueStart) return {valueStart, i};
    }
    return {};
}

}  // namespace

std::wstring RemoveShapeTypes(const std::wstring& body) { return RemoveBlocks(body, kShapeTypes); }

std::wstring RemoveShapes(const std::wstring& body) { return RemoveBlocks(body, kShapes); }

std::wstring ShapesToImageTags(const std::wstring& body) {
    static constexpr std::wstring_view kOpen = L"<v:shape", kData = L"<v:imagedata", kClose = L"</v:shape>";
    const FoldedText t(body);
    auto nextTagEnd = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'>'); });
    auto nextDataTagEnd = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'>'); });
    auto nextClose = MakeNextWhere(t.Size(), [&](size_t i) { return t.IsText(i, kClose); });
    // The first image data tag whose source reads, for searches from rising positions.
    auto nextData = MakeNextWhere(t.Size(), [&](size_t i) {
        if (!t.IsText(i, kData)) return false;
        const size_t tagEnd = nextDataTagEnd.From(i + kData.size());
        return tagEnd != kNone && ReadSource(t, i + kData.size(), tagEnd).from != kNone;
    });

    TextEdits edits(body);
    for (size_t p = t.FindText(kOpen, 0); p != kNone; p = t.FindText(kOpen, p + 1)) {
        if (!t.IsSpace(p + kOpen.size())) continue;
        const size_t tagEnd = nextTagEnd.From(p + kOpen.size());
        if (tagEnd == kNone) break;  // no later shape has an end either
        Span width, height;
        // A shape that fails fails for every shape that starts inside its tag too: they share the
        // tag's end, its last height and all that follows.
        if (!ReadSizes(t, p + kOpen.size(), tagEnd, width, height)) {
            p = tagEnd;
            continue;
        }
        const size_t data = nextData.From(tagEnd + 1);
        if (data == kNone) break;
        const size_t dataTagEnd = nextDataTagEnd.From(data + kData.size());
        const size_t close = nextClose.From(dataTagEnd + 1);
        if (close == kNone) break;
        const Span source = ReadSource(t, data + kData.size(), dataTagEnd);

        const auto part = [&](const Span& span) {
            return std::wstring_view(body).substr(span.from, span.to - span.from);
        };
        std::wstring image = L"<img border=0 src=\"";
        image.append(part(source)).append(L"\" style=\"").append(part(width)).append(L";").append(part(height));
        image += L"\">";
        edits.Replace(p, close + kClose.size(), image);
        p = close + kClose.size() - 1;
    }
    return std::move(edits).Result();
}

}  // namespace pelmora
