/*
 * Gives COM classes type information read from their own module's file, and texts returned as
 * BSTR.
 */
#include "activex/core/com_win/type_library.h"

#include <oleauto.h>
#include <wrl/client.h>

#include "common/win/module.h"
#include "common/win/win_text.h"

namespace pelmora {

HRESULT LoadLibraryTypeInfo(REFIID riid, ITypeInfo** info) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(ThisModule(), path, MAX_PATH);
    // A return of MAX_PATH means the path was cut short.
    if (length == 0 || length >= MAX_PATH) return E_FAIL;
    Microsoft::WRL::ComPtr<ITypeLib> library;
    const HRESULT loaded = LoadTypeLibEx(path, REGKIND_NONE, &library);
    if (FAILED(loaded)) return loaded;
    return library->GetTypeInfoOfGuid(riid, info);
}

HRESULT ReturnText(const std::wstring& text, BSTR* result) {
    if (!result) return E_POINTER;
    *result = ToBstr(text);
    // A null BSTR stands for empty text, so null means lack of memory only when there was text.
    return *result || text.empty() ? S_OK : E_OUTOFMEMORY;
}

}  // namespace pelmora
