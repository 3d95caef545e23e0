#pragma once
// The interface ID of the system's XMLHTTP request object, IXMLHTTPRequest of <msxml2.h>: the
// cross compiler's import library names it otherwise than its header declares it.
#include <windows.h>

namespace pelmora::traydesk {

inline constexpr IID kXmlHttpRequestInterface = {
    0xED8C108D, 0x4349, 0x11D2, {0x91, 0xA4, 0x00, 0xC0, 0x4F, 0x79, 0x69, 0xE8}};

}  // namespace pelmora::traydesk
