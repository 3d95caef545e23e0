#pragma once
#include <cstddef>

namespace pelmora::testing {

// The size of an interface's vtable and the slot of the member that answers the page's address.
struct InterfaceSlots {
    size_t count;
    size_t addressGetter;
};

extern const InterfaceSlots kDocumentSlots;  // IHTMLDocument2, get_URL
extern const InterfaceSlots kBrowserSlots;   // IWebBrowser2, get_LocationURL

}  // namespace pelmora::testing
