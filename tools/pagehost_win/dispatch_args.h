// Argument reading and result writing for functions called through IDispatch.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

namespace pelmora::pagehost {

// Failures of a host function are WinErrors (common/win/win_error.h): Invoke turns them into a
// script exception with their description.
class DispatchArgs {
public:
    explicit DispatchArgs(const DISPPARAMS* params) : params_(params) {}

    unsigned Count() const;
    bool Has(unsigned index) const;  // present and not undefined
    // String value as the script would print it; `fallback` when absent.
    std::wstring Text(unsigned index, const wchar_t* fallback) const;
    std::wstring RequiredText(unsigned index, const wchar_t* what) const;
    double Number(unsigned index, double fallback) const;
    // Whole number within int range (fractions cut toward zero).
    int Integer(unsigned index, int fallback) const;
    // Script function (or any object) passed as the argument; null otherwise.
    IDispatch* Function(unsigned index) const;

private:
    const VARIANT* At(unsigned index) const;
    const DISPPARAMS* params_;
};

void SetResultText(VARIANT* result, const std::wstring& text);
void SetResultInteger(VARIANT* result, int value);
// An array of bytes (VT_ARRAY | VT_UI1), the form request objects take as a binary body.
void SetResultBytes(VARIANT* result, const std::string& bytes);

}  // namespace pelmora::pagehost
