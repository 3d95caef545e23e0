#pragma once
// What the stand-in is told to do, and where it writes what it was asked.
//
// Beside each document D a text file "D.manifest" may say, one "key=value" a line ('#' starts a
// comment, paths are relative to the manifest's folder):
//   html=export.html        the page that SaveAs writes (left out: SaveAs writes nothing)
//   files=a.png,b.gif       copied into the export's companion folder
//   folder=_files           the companion folder's suffix after the export's name
//   pages=3                 page count (1 when not given)
//   blankpages=2,5-7        pages whose copy puts nothing on the clipboard
//   fail=SaveAs:Disk full   that member fails with that description (repeatable)
//   slideprefix=Slide       name of the presentation programs' slide pictures before the number
// The environment of the test process adds:
//   PELMORA_OFFICE_DOUBLE_LOG      log file, one line per call ("<ProgID> <Member> <arguments>")
//   PELMORA_OFFICE_DOUBLE_REFUSE   ProgIDs, comma-separated, whose creation is refused
//   PELMORA_OFFICE_DOUBLE_FAIL     "Member:description" pairs, ";"-separated, for every document
#include <map>
#include <set>
#include <string>
#include <vector>

namespace office_double {

struct Manifest {
    std::wstring folder;  // of the manifest, ending in "\"
    std::wstring html;
    std::vector<std::wstring> files;
    std::wstring companionSuffix = L"_files";
    int pages = 1;
    std::set<int> blankPages;
    std::map<std::wstring, std::wstring> failures;  // member (lower case) -> description
    std::map<std::wstring, std::wstring> values;    // every key (lower case) -> its last value
};

Manifest ReadManifest(const std::wstring& document);

// The failure asked for this member (by the document's manifest or the environment), or "".
std::wstring FailureFor(const Manifest* manifest, const std::wstring& member);
bool CreationRefused(const std::wstring& progId);

void Log(const std::wstring& progId, const std::wstring& line);

std::wstring Lower(std::wstring text);

}  // namespace office_double
