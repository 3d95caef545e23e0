#include "activex/core/registry/exe_association.h"

namespace pelmora {
namespace {

// One key name: a "\" would reach into a key of another name, and the registry's calls end a
// name at its first NUL, so either would register something other than what was asked.
void RequireKeyName(const std::wstring& name, const wchar_t* what) {
    if (name.empty() || name.find_first_of(std::wstring(L"\\\0", 2)) != std::wstring::npos)
        throw AssociationInputError(std::wstring(L"Not a key name for ") + what + L": '" + name + L"'");
}

// The program path goes into each command between double quotes; a quote in it would end them and
// make the rest of the path further programs or arguments of the command.
void RequireQuotablePath(const std::wstring& path) {
    if (path.empty() || path.find_first_of(std::wstring(L"\"\0", 2)) != std::wstring::npos)
        throw AssociationInputError(L"Not a program path that a command can quote: '" + path + L"'");
}

void AddVerb(std::vector<ClassesEntry>& entries, const std::wstring& className, const std::wstring& verb,
             const std::wstring& menuText, const std::wstring& command) {
    const std::wstring key = className + L"\\shell\\" + verb;
    entries.push_back({key, menuText});
    entries.push_back({key + L"\\command", command});
}

}  // namespace

std::vector<ClassesEntry> ExeAssociationEntries(const ExeAssociation& association) {
    RequireQuotablePath(association.exePath);
    RequireKeyName(association.className, L"a file type's class");
    RequireKeyName(association.association, L"a file extension");
    const std::wstring& className = association.className;
    const auto command = [&](const wchar_t* option) {
        return L"\"" + association.exePath + L"\" " + option + L"\"%1\"";
    };
    const auto text = [](const std::wstring& given, const std::wstring& standard) {
        return given.empty() ? standard : given;
    };

    std::vector<ClassesEntry> entries{{L"." + association.association, className},
                                      {className, association.classDescription}};
    AddVerb(entries, className, L"open", text(association.openMenuText, L"&Open"), command(L""));
    if (association.supportPrint)
        AddVerb(entries, className, L"print", text(association.printMenuText, L"&Print"), command(L"/p "));
    if (association.supportInstall)
        AddVerb(entries, className, L"add", text(association.installMenuText, L"&Install " + association.association),
                command(L"/a "));
    if (association.supportNew)
        AddVerb(entries, className, L"new", text(association.newMenuText, L"&New"), command(L"/n "));
    if (association.defaultIconIndex >= 0)
        entries.push_back(
            {className + L"\\DefaultIcon", association.exePath + L"," + std::to_wstring(association.defaultIconIndex)});
    return entries;
}

std::vector<ClassesEntry> AdditionalVerbEntries(const std::wstring& className, const std::vector<std::wstring>& items) {
    if (items.size() % 3 != 0) throw AssociationInputError(kAdditionalVerbListText);
    RequireKeyName(className, L"a file type's class");
    std::vector<ClassesEntry> entries;
    for (size_t i = 0; i < items.size(); i += 3) {
        RequireKeyName(items[i], L"a verb");
        AddVerb(entries, className, items[i], items[i + 1], items[i + 2]);
    }
    return entries;
}

}  // namespace pelmora
