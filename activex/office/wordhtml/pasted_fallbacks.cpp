#include "activex/office/wordhtml/pasted_fallbacks.h"

#include <string_view>

#include "activex/core/general/text_edits.h"
#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/folded_text.h"
#include "activex/office/wordhtml/forward_search.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;
constexpr std::wstring_view kVmlOpen = L"<!--[if gte vml 1]>", kVmlClose = L"<![endif]-->";
constexpr std::wstring_view kFallbackOpen = L"<![if !vml]>", kFallbackClose = L"<![endif]>";
constexpr std::wstring_view kShapeOpen = L"<v:shape", kShapeClose = L"</v:shape>";

}  // namespace

std::wstring KeepFallbacksOfPastedShapes(const std::wstring& body) {
    // The rule that drops the shapes applies only when the selection carries image tags.
    if (!RegTest(LR"(<img\s)", body)) return body;
    const FoldedText t(body);
    const auto literal = [&](std::wstring_view word) {
        return MakeNextWhere(t.Size(), [&t, word](size_t i) { return t.IsText(i, word); });
    };
    auto nextVmlClose = literal(kVmlClose);
    auto nextFallbackClose = literal(kFallbackClose);
    auto nextShapeClose = literal(kShapeClose);
    auto nextShape = MakeNextWhere(t.Size(), [&](size_t i) { return t.IsText(i, kShapeOpen) && t.IsSpace(i + 8); });
    auto nextTagEnd = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'>'); });

    TextEdits edits(body);
    for (size_t p = t.FindText(kVmlOpen, 0); p != kNone; p = t.FindText(kVmlOpen, p + 1)) {
        const size_t content = p + kVmlOpen.size();
        const size_t close = nextVmlClose.From(content);
        if (close == kNone) break;  // no later block has an end either
        // The first shape decides: a later one ends its opening tag no earlier.
        const size_t shape = nextShape.From(content);
        if (shape == kNone || shape >= close) continue;
        const size_t shapeTagEnd = nextTagEnd.From(shape + kShapeOpen.size());
        if (shapeTagEnd == kNone || shapeTagEnd >= close) continue;
        const size_t shapeClose = nextShapeClose.From(shapeTagEnd + 1);
        if (shapeClose == kNone || shapeClose >= close) continue;

        // The block goes; the white space after it stays, and the fallback there keeps its content.
        size_t after = close + kVmlClose.size();
        while (t.IsSpace(after)) ++after;
        edits.Replace(p, close + kVmlClose.size());
        size_t next = after;
        if (t.IsText(after, kFallbackOpen)) {
            const size_t fallback = after + kFallbackOpen.size();
            const size_t fallbackClose = nextFallbackClose.From(fallback + 1);
            if (fallbackClose != kNone) {
                edits.Replace(after, fallback);
                edits.Replace(fallbackClose, fallbackClose + kFallbackClose.size());
                next = fallbackClose + kFallbackClose.size();
            }
        }
        p = next - 1;
    }
    return std::move(edits).Result();
}

}  // namespace pelmora
