/*
 * Answers automation calls on a spreadsheet program from a manifest and prepared page files
 * instead of a real program. The application, workbook, sheet and range objects share one
 * SpreadsheetState, so a quit or close made through one of them shows in the others. Opening a
 * workbook turns its manifest into that state; publishing and saving later copy the prepared pages
 * to the path the caller names. Most calls pass through Enter, which logs them and then raises the
 * failure the manifest asks for, and those that need a workbook go on through OpenBook.
 */
#include "tests/doubles/office_automation/workbook_objects.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "common/win/com_owners.h"
#include "common/win/win_text.h"

#include "tests/doubles/office_automation/double_config.h"
#include "tests/doubles/office_automation/page_pictures.h"

namespace office_double {

namespace {

constexpr long kFormatWebPage = 44;
constexpr long kSourceSheet = 1;
const char kEmptySheetPage[] = "<html><head></head><body><table></table></body></html>";

enum class SheetKind { Data, Empty, Chart };

struct Sheet {
    std::wstring name;
    SheetKind kind = SheetKind::Empty;
    std::wstring page;  // relative to the manifest's folder; "" for the empty page
};

// Close only sets the closed flag. The record itself stays in the shared state, so the path and
// the manifest can still be read afterwards.
struct Workbook {
    std::wstring path;
    Manifest manifest;
    std::vector<Sheet> sheets;  // every sheet, charts included, in workbook order
    std::wstring styleSheet;
    bool pagesFolder = true;
    bool closed = false;

    // The pointers lead into sheets, so they hold only while that vector is unchanged and the
    // workbook lives. Position in the result plus one is the worksheet number: with sheets A
    // (data), B (chart) and C (empty) the result is A and C, and C is worksheet 2.
    std::vector<const Sheet*> Worksheets() const {
        std::vector<const Sheet*> worksheets;
        for (const Sheet& sheet : sheets) {
            if (sheet.kind != SheetKind::Chart) worksheets.push_back(&sheet);
        }
        return worksheets;
    }
};

// A file that cannot be opened reads as an empty string, so a missing manifest simply yields no
// lines.
std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Binary mode keeps the page's line ends and encoding as they are. A target that cannot be opened
// gives false, because the failed open leaves the stream in its error state.
bool WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// Getline leaves the carriage return of a CRLF file on the line, where it would become part of a
// page name. Leading spaces stay, so an indented key is not recognised.
std::wstring TrimmedLine(std::wstring line) {
    while (!line.empty() && (line.back() == L'\r' || line.back() == L' ')) line.pop_back();
    return line;
}

// The sheet lines of the manifest, which the document reader leaves alone.
void ReadSheets(Workbook& book) {
    // Settings not found here keep the defaults of Workbook: no style sheet, and the pages folder
    // is written.
    std::wstringstream lines(pelmora::Utf8ToWide(ReadBytes(book.path + L".manifest")));
    for (std::wstring line; std::getline(lines, line);) {
        line = TrimmedLine(line);
        // The split is at the first equals sign, so a value may contain others.
        const size_t equals = line.find(L'=');
        if (equals == std::wstring::npos || line[0] == L'#') continue;
        const std::wstring key = Lower(line.substr(0, equals));
        const std::wstring value = line.substr(equals + 1);
        if (key == L"stylesheet") book.styleSheet = value;
        if (key == L"pagesfolder") book.pagesFolder = Lower(value) != L"no";
        // A repeated stylesheet or pagesfolder line replaces the one before, while each sheet line
        // adds a sheet, in file order.
        if (key != L"sheet") continue;
        Sheet sheet;
        std::wstringstream parts(value);
        std::wstring kind;
        // Parts that are left out stay empty, since each target string is fresh: "Notes|empty"
        // gives the name "Notes", the kind "empty" and no page.
        std::getline(parts, sheet.name, L'|');
        std::getline(parts, kind, L'|');
        std::getline(parts, sheet.page, L'|');
        kind = Lower(kind);
        // A missing or unknown kind counts as an empty worksheet.
        sheet.kind = kind == L"data" ? SheetKind::Data : kind == L"chart" ? SheetKind::Chart : SheetKind::Empty;
        book.sheets.push_back(sheet);
    }
}

// The built-in page stands in only when the manifest names no page, which may also be so for a
// data sheet. A page that is named but cannot be read gives empty bytes instead.
std::string PageOf(const Workbook& book, const Sheet& sheet) {
    return sheet.page.empty() ? std::string(kEmptySheetPage) : ReadBytes(book.manifest.folder + sheet.page);
}

// The manifest's files into the companion folder `folder` (ending in "\").
void WriteCompanionFiles(const Manifest& manifest, const std::wstring& folder) {
    CreateDirectoryW(folder.c_str(), nullptr);  // may exist from an earlier save
    for (const std::wstring& name : manifest.files) {
        // Subfolders are flattened: "img/a.png" becomes "a.png". Without a separator the search
        // gives npos, and npos + 1 wraps to 0, which keeps the whole name.
        const std::wstring leaf = name.substr(name.find_last_of(L"\\/") + 1);
        // FALSE lets the copy replace a file from an earlier save, and also one of the same leaf
        // name copied a moment ago.
        CopyFileW((manifest.folder + name).c_str(), (folder + leaf).c_str(), FALSE);
    }
}

// Only one workbook is held at a time. Opening another replaces active, and workbook objects
// handed out before then act on the new one, because they reach it through this state.
struct SpreadsheetState {
    std::wstring progId;
    bool quit = false;
    bool visible = true;
    bool displayAlerts = true;
    std::shared_ptr<Workbook> active;

    // Logging comes first so that refused calls appear in the log too. The quit check outranks a
    // failure from the manifest. The manifest is a parameter because Open must be judged by the
    // new workbook's manifest before that workbook is active.
    void Enter(const std::wstring& member, const std::wstring& arguments, const Manifest* manifest) const {
        Log(progId, member + (arguments.empty() ? L"" : L" " + arguments));
        if (quit) throw MemberFailure{L"The application has quit"};
        const std::wstring failure = FailureFor(manifest, member);
        if (!failure.empty()) throw MemberFailure{failure};
    }
    // Uses the active workbook's manifest, closed or not; before the first Open there is none to
    // pass.
    void Enter(const std::wstring& member, const std::wstring& arguments = L"") const {
        Enter(member, arguments, active ? &active->manifest : nullptr);
    }
    // Kept apart from Enter because Quit, Close and the application's own members must work
    // without an open workbook. The reference holds until another workbook becomes active.
    const Workbook& OpenBook() const {
        if (!active || active->closed) throw MemberFailure{L"The workbook is closed"};
        return *active;
    }
};
using State = std::shared_ptr<SpreadsheetState>;

// Gives an argument in the form the log shows. A left-out optional argument, which automation
// passes as DISP_E_PARAMNOTFOUND, prints as "-", so later arguments keep their place.
std::wstring ArgumentText(const VARIANT* value) {
    if (!value || (value->vt == VT_ERROR && value->scode == DISP_E_PARAMNOTFOUND)) return L"-";
    if (value->vt == VT_DISPATCH) return L"(object)";
    pelmora::UniqueVariant converted;
    // The invariant locale and VARIANT_ALPHABOOL make the text independent of the machine's
    // settings: a boolean prints as a word, not as -1 or 0. The result goes into a separate
    // variant, so the caller's argument keeps its type.
    if (FAILED(VariantChangeTypeEx(converted.out(), const_cast<VARIANT*>(value), LOCALE_INVARIANT, VARIANT_ALPHABOOL,
                                   VT_BSTR))) {
        return L"?";
    }
    return pelmora::FromBstr(converted.get()->bstrVal);
}

// For example, the number 1, the text "a.htm" and a left-out argument give "1|a.htm|-".
std::wstring Joined(const std::vector<VARIANT*>& arguments) {
    std::wstring text;
    for (size_t i = 0; i < arguments.size(); ++i) text += (i ? L"|" : L"") + ArgumentText(arguments[i]);
    return text;
}

// Null stands for an argument that was not passed, so callers may ask for any position without
// checking the count.
VARIANT* At(const std::vector<VARIANT*>& arguments, size_t index) {
    return index < arguments.size() ? arguments[index] : nullptr;
}

// Whether there is data is fixed when the range is made; both Copy and CountA go by that flag
// rather than by the page's content.
class UsedRange final : public NamedDispatch {
public:
    UsedRange(State state, long worksheet, bool holdsData)
        : state_(std::move(state)), worksheet_(worksheet), holdsData_(holdsData) {}
    bool holdsData() const { return holdsData_; }

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"Copy"};
        return names;
    }
    void Call(const std::wstring&, bool, const std::vector<VARIANT*>&, VARIANT*) override {
        state_->Enter(L"Range.Copy", std::to_wstring(worksheet_));
        const Workbook& book = state_->OpenBook();
        // The copy still succeeds here and leaves the clipboard as it was, so the caller gets no
        // error to tell it that no picture came.
        if (!holdsData_ || book.manifest.blankPages.count(static_cast<int>(worksheet_))) return;
        if (!PutPagePicture(static_cast<int>(worksheet_))) throw MemberFailure{L"The clipboard is busy"};
    }

private:
    State state_;
    long worksheet_;
    bool holdsData_;
};

// Holds its own copy of the sheet, because the workbook it came from may be replaced while a
// caller still holds this object.
class Worksheet final : public NamedDispatch {
public:
    Worksheet(State state, long number, Sheet sheet) : state_(std::move(state)), number_(number), sheet_(sheet) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"Name", L"UsedRange", L"Activate"};
        return names;
    }
    void Call(const std::wstring& member, bool, const std::vector<VARIANT*>&, VARIANT* result) override {
        // Answered before Enter, so reading the name is not logged and works even after Close or
        // Quit.
        if (member == L"Name") return ReturnText(result, sheet_.name);
        state_->Enter(L"Worksheet." + member, std::to_wstring(number_));
        // Called only for its check: it throws when the workbook is closed. Activate has nothing
        // more to do and ends after it.
        state_->OpenBook();
        if (member == L"UsedRange") {
            return ReturnObject(result,
                                pelmora::MakeComObject<UsedRange>(state_, number_, sheet_.kind == SheetKind::Data));
        }
    }

private:
    State state_;
    long number_;
    Sheet sheet_;
};

// Sheets (every sheet) or Worksheets (worksheets only): Count and Item.
class SheetCollection final : public NamedDispatch {
public:
    SheetCollection(State state, bool worksheetsOnly) : state_(std::move(state)), worksheetsOnly_(worksheetsOnly) {}

    // Static so that the workbook's Worksheets(n) can use the same lookup without making a
    // collection first.
    static Microsoft::WRL::ComPtr<NamedDispatch> Item(const State& state, long index) {
        const auto worksheets = state->OpenBook().Worksheets();
        // Numbers start at 1: with two worksheets, 1 and 2 pass while 0 and 3 are refused. This
        // check is what keeps index - 1 inside the vector.
        if (index < 1 || index > static_cast<long>(worksheets.size())) throw MemberFailure{L"Subscript out of range"};
        return pelmora::MakeComObject<Worksheet>(state, index, *worksheets[static_cast<size_t>(index - 1)]);
    }

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"Count", L"Item"};
        return names;
    }
    void Call(const std::wstring& member, bool, const std::vector<VARIANT*>& arguments, VARIANT* result) override {
        const std::wstring collection = worksheetsOnly_ ? L"Worksheets." : L"Sheets.";
        // The collection's name is part of the member, so the log and the manifest's failures can
        // tell Sheets.Count from Worksheets.Count.
        state_->Enter(collection + member, Joined(arguments));
        const Workbook& book = state_->OpenBook();
        if (member == L"Count") {
            return ReturnLong(result,
                              static_cast<long>(worksheetsOnly_ ? book.Worksheets().size() : book.sheets.size()));
        }
        ReturnObject(result, Item(state_, Long(At(arguments, 0))));
    }

private:
    State state_;
    bool worksheetsOnly_;
};

// Options are logged when set but not stored, so reading one back gives true whatever was put.
class WorkbookWebOptions final : public NamedDispatch {
public:
    explicit WorkbookWebOptions(State state) : state_(std::move(state)) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"AllowPNG", L"RelyOnCSS", L"RelyOnVML", L"UseLongFileNames",
                                                     L"OrganizeInFolder"};
        return names;
    }
    void Call(const std::wstring& member, bool put, const std::vector<VARIANT*>& arguments, VARIANT* result) override {
        state_->Enter(L"WebOptions." + member, put ? Joined(arguments) : L"");
        if (!put) ReturnBool(result, true);
    }

private:
    State state_;
};

// Keeps the target file and sheet name given to Add. Nothing is looked up or written until Publish
// runs.
class PublishObject final : public NamedDispatch {
public:
    PublishObject(State state, std::wstring file, std::wstring sheetName)
        : state_(std::move(state)), file_(std::move(file)), sheetName_(std::move(sheetName)) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"Publish"};
        return names;
    }
    void Call(const std::wstring&, bool, const std::vector<VARIANT*>& arguments, VARIANT*) override {
        state_->Enter(L"Publish", Joined(arguments));
        const Workbook& book = state_->OpenBook();
        for (const Sheet* sheet : book.Worksheets()) {
            // The comparison is exact, case included, and the first match ends the loop. Chart
            // sheets are not in this list, so naming one ends in the error below.
            if (sheet->name != sheetName_) continue;
            if (!WriteBytes(file_, PageOf(book, *sheet))) throw MemberFailure{L"The file could not be published"};
            // Without companion files no folder is made. Otherwise it is named after the page:
            // "out.htm" with the suffix "_files" gives "out_files\".
            if (!book.manifest.files.empty()) {
                WriteCompanionFiles(book.manifest,
                                    file_.substr(0, file_.rfind(L'.')) + book.manifest.companionSuffix + L"\\");
            }
            return;
        }
        throw MemberFailure{L"No sheet named " + sheetName_};
    }

private:
    State state_;
    std::wstring file_;
    std::wstring sheetName_;
};

class PublishObjects final : public NamedDispatch {
public:
    explicit PublishObjects(State state) : state_(std::move(state)) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"Add"};
        return names;
    }
    void Call(const std::wstring&, bool, const std::vector<VARIANT*>& arguments, VARIANT* result) override {
        state_->Enter(L"PublishObjects.Add", Joined(arguments));
        state_->OpenBook();
        // Only the source type is checked here; an unknown sheet name is accepted and fails later,
        // in Publish.
        if (Long(At(arguments, 0)) != kSourceSheet) throw MemberFailure{L"Only sheets are published here"};
        ReturnObject(result,
                     pelmora::MakeComObject<PublishObject>(state_, Text(At(arguments, 1)), Text(At(arguments, 2))));
    }

private:
    State state_;
};

class WorkbookObject final : public NamedDispatch {
public:
    explicit WorkbookObject(State state) : state_(std::move(state)) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"WebOptions", L"Sheets", L"Worksheets", L"PublishObjects",
                                                     L"SaveAs",     L"Close",  L"Name"};
        return names;
    }
    void Call(const std::wstring& member, bool, const std::vector<VARIANT*>& arguments, VARIANT* result) override {
        SpreadsheetState& s = *state_;
        // Still gives the path after Close, since the record stays in the state, and empty text
        // before the first Open.
        if (member == L"Name") return ReturnText(result, s.active ? s.active->path : L"");
        // Automation can pass the index along with the property, so Worksheets(2) arrives as one
        // call and must return the sheet itself. Without an argument the collection is returned
        // further down.
        if (member == L"Worksheets" && !arguments.empty()) {
            s.Enter(L"Worksheets", Joined(arguments));
            return ReturnObject(result, SheetCollection::Item(state_, Long(At(arguments, 0))));
        }
        s.Enter(member, Joined(arguments));
        // Handled before OpenBook, so closing a workbook twice does not fail.
        if (member == L"Close") {
            if (s.active) s.active->closed = true;
            return;
        }
        const Workbook& book = s.OpenBook();
        if (member == L"WebOptions") return ReturnObject(result, pelmora::MakeComObject<WorkbookWebOptions>(state_));
        if (member == L"Sheets") return ReturnObject(result, pelmora::MakeComObject<SheetCollection>(state_, false));
        if (member == L"Worksheets") return ReturnObject(result, pelmora::MakeComObject<SheetCollection>(state_, true));
        if (member == L"PublishObjects") return ReturnObject(result, pelmora::MakeComObject<PublishObjects>(state_));
        // SaveAs is the one name in Members not handled above.
        SaveAs(book, Text(At(arguments, 0)), Long(At(arguments, 1), 0));
    }

private:
    // The WPS save of the whole workbook: the page, and beside it a folder with the style sheet
    // and one page per worksheet, numbered by its position among the worksheets.
    void SaveAs(const Workbook& book, const std::wstring& target, long format) {
        // Checked before anything is written, so a refused format leaves no files behind.
        if (format != kFormatWebPage) throw MemberFailure{L"This format is not supported here"};
        const std::string whole = book.manifest.html.empty() ? std::string(kEmptySheetPage)
                                                             : ReadBytes(book.manifest.folder + book.manifest.html);
        if (!WriteBytes(target, whole)) throw MemberFailure{L"The web page could not be written"};
        if (!book.pagesFolder) return;
        // The extension is replaced: "out.htm" gives "out.files\". The manifest's companion suffix
        // plays no part in this name.
        const std::wstring folder = target.substr(0, target.rfind(L'.')) + L".files\\";
        // Must run before the style sheet and the sheet pages are written, as it creates the
        // folder, even when the manifest lists no files.
        WriteCompanionFiles(book.manifest, folder);
        if (!book.styleSheet.empty()) {
            CopyFileW((book.manifest.folder + book.styleSheet).c_str(), (folder + L"stylesheet.css").c_str(), FALSE);
        }
        const auto worksheets = book.Worksheets();
        for (size_t i = 0; i < worksheets.size(); ++i) {
            wchar_t number[8];
            // Pads to three digits, so the second worksheet goes to "sheet002.htm" even when a
            // chart stands before it. The buffer holds seven digits and the terminator.
            swprintf(number, 8, L"%03u", static_cast<unsigned>(i + 1));
            WriteBytes(folder + L"sheet" + number + L".htm", PageOf(book, *worksheets[i]));
        }
    }

    State state_;
};

class Workbooks final : public NamedDispatch {
public:
    explicit Workbooks(State state) : state_(std::move(state)) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"Open", L"Count"};
        return names;
    }
    void Call(const std::wstring& member, bool, const std::vector<VARIANT*>& arguments, VARIANT* result) override {
        SpreadsheetState& s = *state_;
        // Not logged, and answered even after Quit.
        if (member == L"Count") return ReturnLong(result, s.active && !s.active->closed ? 1 : 0);
        // The workbook is built aside and becomes active only at the end, so an Open that fails
        // leaves the previous one in place.
        auto book = std::make_shared<Workbook>();
        book->path = Text(At(arguments, 0));
        book->manifest = ReadManifest(book->path);
        // The manifest is read before this call so that it can make Open itself fail. Such a
        // failure comes before the check that the file exists.
        s.Enter(L"Open", Joined(arguments), &book->manifest);
        if (GetFileAttributesW(book->path.c_str()) == INVALID_FILE_ATTRIBUTES) {
            throw MemberFailure{L"Sorry, we couldn't find " + book->path + L"."};
        }
        ReadSheets(*book);
        s.active = book;
        ReturnObject(result, pelmora::MakeComObject<WorkbookObject>(state_));
    }

private:
    State state_;
};

class WorksheetFunction final : public NamedDispatch {
public:
    explicit WorksheetFunction(State state) : state_(std::move(state)) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"CountA"};
        return names;
    }
    void Call(const std::wstring&, bool, const std::vector<VARIANT*>& arguments, VARIANT* result) override {
        state_->Enter(L"CountA", Joined(arguments));
        // The first cast only holds for this module's objects; the dynamic one then tells a range
        // from, say, a worksheet. A null object or another type of argument ends in the error
        // below.
        const VARIANT* range = At(arguments, 0);
        // The range is one of this module's objects, handed back by the converter.
        const auto* used = range && range->vt == VT_DISPATCH
                               ? dynamic_cast<const UsedRange*>(static_cast<NamedDispatch*>(range->pdispVal))
                               : nullptr;
        if (!used) throw MemberFailure{L"CountA takes a range"};
        // The figure is fixed, not counted from the page; it tells only data from no data.
        ReturnLong(result, used->holdsData() ? 6 : 0);
    }

private:
    State state_;
};

class SpreadsheetApplication final : public NamedDispatch {
public:
    explicit SpreadsheetApplication(const std::wstring& progId) : state_(std::make_shared<SpreadsheetState>()) {
        state_->progId = progId;
        Log(progId, L"Create");
    }
    // Logged when the last reference to the application goes, even if a workbook or sheet object
    // still keeps the shared state alive.
    ~SpreadsheetApplication() override { Log(state_->progId, L"Released"); }

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{
            L"Workbooks", L"WorksheetFunction", L"Visible", L"DisplayAlerts", L"Quit", L"Name"};
        return names;
    }
    void Call(const std::wstring& member, bool put, const std::vector<VARIANT*>& arguments, VARIANT* result) override {
        SpreadsheetState& s = *state_;
        if (member == L"Name") return ReturnText(result, s.progId);
        s.Enter(member, Joined(arguments));
        if (member == L"Quit") {
            // From here on Enter refuses every call, a second Quit included.
            s.quit = true;
            return;
        }
        if (member == L"Workbooks") return ReturnObject(result, pelmora::MakeComObject<Workbooks>(state_));
        if (member == L"WorksheetFunction") {
            return ReturnObject(result, pelmora::MakeComObject<WorksheetFunction>(state_));
        }
        // Only Visible and DisplayAlerts are left at this point. The reference lets a put write
        // straight into the shared state, where any non-zero number counts as true.
        bool& flag = member == L"Visible" ? s.visible : s.displayAlerts;
        if (put)
            flag = Long(At(arguments, 0)) != 0;
        else
            ReturnBool(result, flag);
    }

private:
    State state_;
};

}  // namespace

// The ProgID is matched without regard to case, but it is logged and returned by Name as the
// caller wrote it.
Microsoft::WRL::ComPtr<NamedDispatch> CreateSpreadsheetApplication(const std::wstring& progId) {
    if (Lower(progId) != L"excel.application" && Lower(progId) != L"et.application") return nullptr;
    return pelmora::MakeComObject<SpreadsheetApplication>(progId);
}

}  // namespace office_double
