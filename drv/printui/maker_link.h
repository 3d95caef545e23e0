#pragma once
// Where the About page's link leads.

namespace pelmora::printui {

// The maker's web address: the link line's text and the address opened on a click.
constexpr wchar_t kMakerWebAddress[] = L"https://corvane.com";
constexpr wchar_t kLinkLinePrefix[] = L"Website: ";

}  // namespace pelmora::printui
