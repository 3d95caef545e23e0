// Where the address getters sit in the vtables of the browser's document and browser
// interfaces. Only the platform's C declarations name the slots (their vtable structures), so
// this one file reads the headers as C interfaces.
#define CINTERFACE
#define COBJMACROS
#include <windows.h>
#include <exdisp.h>
#include <mshtml.h>

#include <cstddef>

#include "tests/doubles/page_site/interface_slots.h"

namespace pelmora::testing {

const InterfaceSlots kDocumentSlots = {sizeof(IHTMLDocument2Vtbl) / sizeof(void*),
                                       offsetof(IHTMLDocument2Vtbl, get_URL) / sizeof(void*)};
const InterfaceSlots kBrowserSlots = {sizeof(IWebBrowser2Vtbl) / sizeof(void*),
                                      offsetof(IWebBrowser2Vtbl, get_LocationURL) / sizeof(void*)};

}  // namespace pelmora::testing
