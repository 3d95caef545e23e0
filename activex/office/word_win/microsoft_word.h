#pragma once
// The Word converter: a document exported as a web page or walked page by page into pictures,
// and a clipboard picture saved as an image file, each image given its image tag.
#include <string>

#include "activex/office/word_win/document_converter.h"

namespace pelmora {

class MicrosoftWord final : public DocumentConverter {
public:
    bool Word2HTML(const std::wstring& file, std::wstring& html) override;
    // One picture per page (the page copied to the clipboard and saved), tags in page order.
    // False only when Word cannot be created or the document opened; single pages fail quietly.
    bool Word2Images(const std::wstring& file, const std::wstring& options, std::wstring& html);
    // The clipboard's picture as one file with its tag; "" without a picture. Throws when a step
    // fails (the page then sees the call fail).
    bool WordPaste2Image(const std::wstring& options, std::wstring& html);
    void OptimizeHTML(const std::wstring& doFlag, const std::wstring& html, const std::wstring& options,
                      std::wstring& style, std::wstring& body) override;
};

class WpsWord final : public DocumentConverter {
public:
    bool Word2HTML(const std::wstring& file, std::wstring& html) override;
    void OptimizeHTML(const std::wstring& doFlag, const std::wstring& html, const std::wstring& options,
                      std::wstring& style, std::wstring& body) override;
};

}  // namespace pelmora
