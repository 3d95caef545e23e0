#pragma once
// Folding a style sheet into the HTML it styles, so the HTML keeps its look without the sheet.
#include <string>

namespace pelmora {

// Writes every rule whose selector is a tag (p), a class (.x) or a tag with a class (p.x)
// into the style attribute of each element it selects, then removes the class attributes.
// Per element the merged style reads: tag rule; class rule; tag-with-class rule; own style,
// so the element's own declarations still win.
//
// `css` may still carry its <style> tags. When it holds no rule, `html` comes back unchanged.
// Selectors and declarations are taken literally: no selector or "$" in a declaration can
// change the patterns built from them. The result is the one of the step-by-step form
// (merge_css_steps.h), reached in one walk over the HTML, in time linear in its length.
// Throws RegExpError only when the pattern engine gives up (its complexity limits) on the
// sheet, or on the HTML of a sheet that needs the step-by-step form (rule_plan.h).
std::wstring MergeCssQuick(const std::wstring& html, const std::wstring& css);

}  // namespace pelmora
