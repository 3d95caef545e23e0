#pragma once
// The "HTML Format" clipboard block: UTF-8 text that starts with "Key:Value" lines (Version,
// StartHTML, EndHTML, StartFragment, EndFragment, SourceURL) followed by the HTML. Its offsets
// count bytes of the UTF-8 block, so the block is kept as bytes and decoded per part.
#include <cstddef>
#include <optional>
#include <string>

namespace pelmora {

// The name under which the format is registered.
extern const wchar_t kHtmlClipboardFormat[];  // "HTML Format"

class HtmlClipboardBlock {
public:
    // `raw` is the clipboard memory block as the system gives it; it ends at its first NUL
    // (the terminator, and whatever the block holds after it, is no part of the text).
    explicit HtmlClipboardBlock(const std::string& raw);

    const std::string& bytes() const { return bytes_; }
    // The whole block decoded.
    std::wstring Text() const;

    // Value of a header line whose key equals `key` without regard to case: the text after
    // the ":" to the end of the line. Only the leading "Key:Value" lines are header; a key
    // mentioned in the HTML is not. Lines with an empty value are passed over.
    std::optional<std::wstring> HeaderValue(const std::wstring& key) const;

    // A header value that is a byte offset: decimal digits only, within the block.
    std::optional<size_t> HeaderOffset(const std::wstring& key) const;

    // The block from byte `offset` to its end, decoded; "" when the offset lies beyond it.
    std::wstring TextFrom(size_t offset) const;

private:
    std::string bytes_;
};

// `text` with its header line of `key` answered as HeaderValue does, or the whole text
// unchanged when there is no such line (the long-standing answer that callers test by form).
std::wstring GetHTMLHeaderValue(const std::wstring& text, const std::wstring& key);

// A header value as an offset: decimal digits only, no sign or blank; nullopt for "" or for a
// number beyond the size type.
std::optional<size_t> ParseHeaderOffset(const std::wstring& value);

}  // namespace pelmora
