// Writes an upload body the way the upload engine builds it, for the upload server's checks:
//   multipart_sample <charset> <file> <body-out>
// The first line of stdout is the content type. The path field is a fixed text with non-ASCII
// characters and a blank: C:\图片\a b.png
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "activex/core/multipart/iconv_text_encoder.h"
#include "activex/core/multipart/multipart_body.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: multipart_sample <charset> <file> <body-out>\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) return 3;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::wstring charset;
    for (const char* c = argv[1]; *c; ++c) charset += static_cast<wchar_t>(*c);

    const std::wstring path = L"C:\\\u56fe\u7247\\a b.png";
    const pelmora::IconvTextEncoder encoder;
    pelmora::MultipartBody builder(encoder);
    builder.SetCharset(charset);
    builder.AddForm(L"originalfile", path);
    builder.AddFile(L"uploadfile", path, std::move(bytes));
    pelmora::SystemRandomSource random;
    pelmora::MultipartResult result;
    std::wstring error;
    if (!builder.Build(random, result, error)) {
        std::wcerr << error << L"\n";
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary);
    out.write(result.body.data(), static_cast<std::streamsize>(result.body.size()));
    std::string contentType;
    for (wchar_t c : result.contentType) contentType += static_cast<char>(c);
    std::cout << contentType << "\n";
    return out ? 0 : 4;
}
