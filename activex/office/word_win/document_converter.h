#pragma once
// The document converters that turn a Word or WPS document into HTML. The Word and the WPS
// converter stand in for each other: the editor picks one by suite and calls the same two
// members in the same order.
#include <memory>
#include <string>

namespace pelmora {

class DocumentConverter {
public:
    virtual ~DocumentConverter() = default;
    // Exports the document as a web page into the work folder and reads it back. False with the
    // thread's error text ("CreateObject:", "Open:", "SaveAs:", "ReadFile:" + description).
    virtual bool Word2HTML(const std::wstring& file, std::wstring& html) = 0;
    // The page cleaned into a style block and a body; throws what the clean-up throws.
    virtual void OptimizeHTML(const std::wstring& doFlag, const std::wstring& html, const std::wstring& options,
                              std::wstring& style, std::wstring& body) = 0;
};

// "word" gives the Word converter, any other suite name the WPS writer's.
std::unique_ptr<DocumentConverter> CreateDocumentConverter(const std::wstring& suite);

}  // namespace pelmora
