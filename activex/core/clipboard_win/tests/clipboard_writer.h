#pragma once
// Test helper: puts data on the system clipboard as another program would, through a window
// of its own (a clipboard opened without an owner may refuse data).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "activex/core/clipboard_win/clipboard.h"
#include "common/win/owners.h"

namespace pelmora::testing {

class ClipboardWriter {
public:
    // Opens and empties the clipboard; the data goes on it when the writer closes.
    ClipboardWriter()
        : window_(CreateWindowExW(0, L"STATIC", L"clipboard writer", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                                  nullptr)) {
        clipboard_.Open(window_.get());
        clipboard_.Clear();
    }
    ~ClipboardWriter() { clipboard_.Close(); }
    ClipboardWriter(const ClipboardWriter&) = delete;
    ClipboardWriter& operator=(const ClipboardWriter&) = delete;

    bool Format(const std::wstring& name, const std::string& bytes) {
        return clipboard_.SetBinaryData(Clipboard::AddFormat(name), bytes);
    }
    bool Format(UINT id, const std::string& bytes) { return clipboard_.SetBinaryData(id, bytes); }
    bool Files(const std::vector<std::wstring>& files) { return clipboard_.SetFileList(files); }
    bool Text(const std::wstring& text) { return clipboard_.SetUnicodeText(text); }
    // The open clipboard itself, for the members that put data on it.
    Clipboard& clipboard() { return clipboard_; }
    // Each of these hands its object to the clipboard, which owns it once SetClipboardData succeeds.
    bool Bitmap() {
        UniqueBitmap bitmap;
        {
            const WindowDc screen(nullptr);
            if (!screen) return false;
            bitmap.reset(CreateCompatibleBitmap(screen.get(), 8, 8));
        }
        if (!bitmap || !SetClipboardData(CF_BITMAP, bitmap.get())) return false;
        bitmap.release();
        return true;
    }
    bool EnhancedMetafile() {
        HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
        if (!dc) return false;
        const bool drawn = Rectangle(dc, 0, 0, 10, 10) != FALSE;
        UniqueEnhMetaFile metafile(CloseEnhMetaFile(dc));  // ends the recording and frees its context
        if (!drawn || !metafile || !SetClipboardData(CF_ENHMETAFILE, metafile.get())) return false;
        metafile.release();
        return true;
    }
    bool MetafilePicture() {
        HDC dc = CreateMetaFileW(nullptr);
        if (!dc) return false;
        const bool drawn = Rectangle(dc, 0, 0, 10, 10) != FALSE;
        // The old-style metafile is the clipboard's with the picture; a failed test may leak it.
        const HMETAFILE metafile = CloseMetaFile(dc);
        UniqueHGlobal memory(GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT)));
        if (!drawn || !metafile || !memory) return false;
        {
            const GlobalLockScope picture(memory.get());
            if (!picture) return false;
            *static_cast<METAFILEPICT*>(picture.data()) = METAFILEPICT{MM_ANISOTROPIC, 100, 100, metafile};
        }
        if (!SetClipboardData(CF_METAFILEPICT, memory.get())) return false;
        memory.release();
        return true;
    }

private:
    UniqueWindow window_;
    Clipboard clipboard_;
};

// Leaves the clipboard empty.
inline void EmptyTheClipboard() { ClipboardWriter writer; }

// An "HTML Format" block around `page` (a UTF-8 page holding the fragment comments), with the
// byte offsets of the page and of the fragment in the header, as browsers write it.
inline std::string HtmlClipboardBlockFor(const std::string& page, const std::string& sourceUrl) {
    const char* layout =
        "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\nEndFragment:%010zu\r\n";
    char probe[256];
    const size_t headerSize =
        static_cast<size_t>(std::snprintf(probe, sizeof probe, layout, size_t{0}, size_t{0}, size_t{0}, size_t{0})) +
        (sourceUrl.empty() ? 0 : sourceUrl.size() + 12);
    const std::string startMarker = "<!--StartFragment-->", endMarker = "<!--EndFragment-->";
    const size_t fragmentStart = page.find(startMarker);
    const size_t fragmentEnd = page.find(endMarker);
    char header[256];
    std::snprintf(header, sizeof header, layout, headerSize, headerSize + page.size(),
                  fragmentStart == std::string::npos ? 0 : headerSize + fragmentStart + startMarker.size(),
                  fragmentEnd == std::string::npos ? 0 : headerSize + fragmentEnd);
    std::string block = header;
    if (!sourceUrl.empty()) block += "SourceURL:" + sourceUrl + "\r\n";
    return block + page;
}

}  // namespace pelmora::testing
