#pragma once
// The text a one-pass step writes: the input with spans the scan found replaced, in text order.
// What lies between the spans is copied once; a text without any comes back as it was.
#include <string>
#include <string_view>

namespace pelmora {

class TextEdits {
public:
    explicit TextEdits(const std::wstring& text) : text_(text) {}

    // [from, to) of the input replaced by `insert`. Spans come in text order and do not overlap.
    void Replace(size_t from, size_t to, std::wstring_view insert = {}) {
        if (!any_) out_.reserve(text_.size());
        any_ = true;
        out_.append(text_, copied_, from - copied_);
        out_.append(insert);
        copied_ = to;
    }

    std::wstring Result() && {
        if (!any_) return text_;
        out_.append(text_, copied_, std::wstring::npos);
        return std::move(out_);
    }

private:
    const std::wstring& text_;
    std::wstring out_;
    size_t copied_ = 0;
    bool any_ = false;
};

}  // namespace pelmora
