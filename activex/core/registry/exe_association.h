#pragma once
// The keys and default values that register a file type for a program: the extension's key naming
// the class, the class's description, its verbs with their menu texts and commands, and its icon.
// Paths are relative to a classes root (HKEY_CLASSES_ROOT or a machine's SOFTWARE\Classes).
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace pelmora {

// Input that cannot be written as a file type: a name that is not one key (empty, or holding "\" or
// NUL, which would address another key), a program path that would break out of its quotes, or a
// verb list that is not made of whole triples.
class AssociationInputError : public std::invalid_argument {
public:
    explicit AssociationInputError(std::wstring description)
        : std::invalid_argument("invalid file type input"), description_(std::move(description)) {}
    const std::wstring& description() const { return description_; }

private:
    std::wstring description_;
};

// One default value to write: the key below the classes root and its text.
struct ClassesEntry {
    std::wstring key;
    std::wstring value;
    bool operator==(const ClassesEntry& other) const { return key == other.key && value == other.value; }
};

struct ExeAssociation {
    std::wstring exePath;           // the program, written in double quotes in every command
    std::wstring className;         // the file type's class key
    std::wstring classDescription;  // the class key's default value
    std::wstring association;       // the extension, without its dot
    std::wstring openMenuText;      // "" gives "&Open"
    bool supportPrint = false;
    std::wstring printMenuText;  // "" gives "&Print"
    bool supportNew = false;
    std::wstring newMenuText;  // "" gives "&New"
    bool supportInstall = false;
    std::wstring installMenuText;   // "" gives "&Install " and the extension
    int32_t defaultIconIndex = -1;  // 0 or more gives the class an icon: the program's icon of that index
};

// The entries in writing order: ".<extension>" naming the class, the class's description, then
// shell\open, print, add (install) and new, each with its menu text and its "\command" holding
// "<program>" [/p|/a|/n] "%1", and DefaultIcon last. Throws AssociationInputError.
std::vector<ClassesEntry> ExeAssociationEntries(const ExeAssociation& association);

// Further verbs of a class from (name, menu text, command) triples: "shell\<name>" holds the text
// and its "\command" the command as given. Throws AssociationInputError, with the description
// kAdditionalVerbListText when the items are not whole triples.
std::vector<ClassesEntry> AdditionalVerbEntries(const std::wstring& className, const std::vector<std::wstring>& items);

inline constexpr wchar_t kAdditionalVerbListText[] =
    L"Invalid parameter list passed to CreateAdditionalEXEAssociations - expected Name/Text/Command";

}  // namespace pelmora
