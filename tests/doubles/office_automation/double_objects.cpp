/*
 * Plays a word processor's object model closely enough for a converter to open a document, walk
 * its pages, copy them and save a web page. The application hands out small dispatch objects that
 * share one ApplicationState, so a selection moved through one is seen by the others. Most calls
 * first pass through Enter, which logs them and throws the failure a test has asked for, and only
 * then take effect. Text is not modelled: positions are plain numbers, and pages follow from them
 * by division.
 */
#include "tests/doubles/office_automation/double_objects.h"

#include <memory>

#include "common/win/com_owners.h"
#include "common/win/win_text.h"

#include "tests/doubles/office_automation/double_config.h"
#include "tests/doubles/office_automation/page_pictures.h"
#include "tests/doubles/office_automation/print_members.h"
#include "tests/doubles/office_automation/workbook_objects.h"

namespace office_double {

namespace {

// The made-up length of every page, which ties positions to pages: page 1 starts at 0, page 3 at
// 200.
constexpr long kCharactersPerPage = 100;
constexpr long kFormatWebPage = 8;
constexpr long kBrowseByPage = 1;

// Held by the application while active and by each Document object made for it. Closing only sets
// the flag, so an object still held by the caller can answer with a failure.
struct DocumentState {
    std::wstring path;
    Manifest manifest;
    bool closed = false;
    long length() const { return manifest.pages * kCharactersPerPage; }
};

// Shared by the application object and everything reached from it. It lives until the last of them
// is released, so a child remains usable after the application object itself is gone.
struct ApplicationState {
    std::wstring progId;
    bool quit = false;
    bool visible = false;
    bool displayAlerts = true;
    long windowState = 0;
    long selectionStart = 0;
    long selectionEnd = 0;
    long browseTarget = 1;
    std::shared_ptr<DocumentState> active;

    const Manifest* manifest() const { return active ? &active->manifest : nullptr; }
    // Logs the call and throws the failure asked for it, by the environment or by `document`'s
    // manifest (the active document's unless another is named).
    void Enter(const std::wstring& member, const std::wstring& arguments, const Manifest* document) const {
        // Logging comes before the checks, so the log also shows calls that are then refused.
        Log(progId, member + (arguments.empty() ? L"" : L" " + arguments));
        // Once Quit has run, this stops every later call that goes through Enter, on whichever
        // object it is made.
        if (quit) throw MemberFailure{L"The application has quit"};
        const std::wstring failure = FailureFor(document, member);
        if (!failure.empty()) throw MemberFailure{failure};
    }
    void Enter(const std::wstring& member, const std::wstring& arguments = L"") const {
        Enter(member, arguments, manifest());
    }
};
using State = std::shared_ptr<ApplicationState>;

// Gives one argument as log text: "-" for an omitted one, "?" for one that has no text form.
std::wstring ArgumentText(const VARIANT* value) {
    if (!value || (value->vt == VT_ERROR && value->scode == DISP_E_PARAMNOTFOUND)) return L"-";
    pelmora::UniqueVariant converted;
    // The invariant locale keeps numbers alike on every machine, and VARIANT_ALPHABOOL writes
    // booleans as words instead of -1 and 0.
    if (FAILED(VariantChangeTypeEx(converted.out(), const_cast<VARIANT*>(value), LOCALE_INVARIANT, VARIANT_ALPHABOOL,
                                   VT_BSTR))) {
        return L"?";
    }
    return pelmora::FromBstr(converted.get()->bstrVal);
}

// An argument list of a path, an omitted value and 8 becomes "C:\a.doc|-|8".
std::wstring Joined(const std::vector<VARIANT*>& arguments) {
    std::wstring text;
    for (size_t i = 0; i < arguments.size(); ++i) text += (i ? L"|" : L"") + ArgumentText(arguments[i]);
    return text;
}

// Null stands for an argument the caller did not pass, which Missing, Text and Long accept.
VARIANT* At(const std::vector<VARIANT*>& arguments, size_t index) {
    return index < arguments.size() ? arguments[index] : nullptr;
}

// Accepts any value for its options but stores none: a put is only logged, and a read gives true
// whatever was put before.
class WebOptions final : public NamedDispatch {
public:
    explicit WebOptions(State state) : state_(std::move(state)) {}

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

// The bounds are fixed when the range is made and do not follow later selection changes.
class Range final : public NamedDispatch {
public:
    Range(State state, long start, long end) : state_(std::move(state)), start_(start), end_(end) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"Copy", L"Start", L"End"};
        return names;
    }
    void Call(const std::wstring& member, bool, const std::vector<VARIANT*>&, VARIANT* result) override {
        // The bounds are answered before Enter, so reading them is not logged and cannot be made
        // to fail.
        if (member == L"Start") return ReturnLong(result, start_);
        if (member == L"End") return ReturnLong(result, end_);
        state_->Enter(L"Range.Copy", std::to_wstring(start_) + L"|" + std::to_wstring(end_));
        // Closing the active document empties this pointer, so a copy after Close fails here.
        const auto& document = state_->active;
        if (!document || document->closed) throw MemberFailure{L"The document is closed"};
        // The page follows from the start alone: 0 to 99 is page 1, and 200 is page 3. The end of
        // the range plays no part.
        const int page = static_cast<int>(start_ / kCharactersPerPage) + 1;
        if (document->manifest.blankPages.count(page)) return;  // a copy that brings nothing
        if (!PutPagePicture(page)) throw MemberFailure{L"The clipboard is busy"};
    }

private:
    State state_;
    long start_;
    long end_;
};

// Keeps no position of its own; it reads and writes the shared state, so each Selection object of
// one application shows the same selection.
class Selection final : public NamedDispatch {
public:
    explicit Selection(State state) : state_(std::move(state)) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"Start", L"End", L"Collapse"};
        return names;
    }
    void Call(const std::wstring& member, bool put, const std::vector<VARIANT*>& arguments, VARIANT* result) override {
        ApplicationState& s = *state_;
        if (member == L"Collapse") {
            s.Enter(L"Selection.Collapse", Joined(arguments));
            // An omitted direction counts as 1, which collapses to the start; any other value
            // collapses to the end.
            const long direction = Missing(At(arguments, 0)) ? 1 : Long(At(arguments, 0));
            if (direction == 1)
                s.selectionEnd = s.selectionStart;
            else
                s.selectionStart = s.selectionEnd;
            return;
        }
        // Collapse has returned by now, so the member is Start or End. The reference lets one path
        // serve both reading and writing.
        long& position = member == L"Start" ? s.selectionStart : s.selectionEnd;
        s.Enter(L"Selection." + member, put ? Joined(arguments) : L"");
        if (put)
            position = Long(At(arguments, 0));
        else
            ReturnLong(result, position);
    }

private:
    State state_;
};

class Browser final : public NamedDispatch {
public:
    explicit Browser(State state) : state_(std::move(state)) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"Target", L"Next"};
        return names;
    }
    void Call(const std::wstring& member, bool put, const std::vector<VARIANT*>& arguments, VARIANT* result) override {
        ApplicationState& s = *state_;
        s.Enter(L"Browser." + member, put ? Joined(arguments) : L"");
        if (member == L"Target") {
            if (put)
                s.browseTarget = Long(At(arguments, 0));
            else
                ReturnLong(result, s.browseTarget);
            return;
        }
        // Only Next is left here. It moves only when browsing by page with a document open, and
        // otherwise succeeds without effect.
        if (s.browseTarget != kBrowseByPage || !s.active) return;
        // To the start of the next page; on the last page the selection stays.
        const long page = s.selectionStart / kCharactersPerPage;
        // With three pages, a selection at 0 moves to 100 and then to 200. There the page index is
        // 2, 2 + 1 is not below 3, and the start stays put, which is how a caller can tell that
        // the pages have ended.
        if (page + 1 < s.active->manifest.pages) s.selectionStart = s.selectionEnd = (page + 1) * kCharactersPerPage;
    }

private:
    State state_;
};

// Holds its own document beside the shared state, so it keeps referring to that document after
// another one becomes active.
class Document final : public NamedDispatch {
public:
    Document(State state, std::shared_ptr<DocumentState> document)
        : state_(std::move(state)), document_(std::move(document)) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"WebOptions", L"SaveAs", L"SaveAs2",  L"Select",   L"Range",
                                                     L"Close",      L"Name",   L"FullName", L"Sections", L"PrintOut"};
        return names;
    }
    void Call(const std::wstring& member, bool, const std::vector<VARIANT*>& arguments, VARIANT* result) override {
        ApplicationState& s = *state_;
        // Answered before Enter, so the path can still be read after Close or Quit, and the log
        // does not show it.
        if (member == L"Name" || member == L"FullName") return ReturnText(result, document_->path);
        s.Enter(member, Joined(arguments));
        if (document_->closed) throw MemberFailure{L"The document is closed"};
        if (member == L"WebOptions") return ReturnObject(result, pelmora::MakeComObject<WebOptions>(state_));
        if (member == L"Sections") return ReturnObject(result, CreateSections(s.progId, document_->path));
        if (member == L"PrintOut") return PrintDocument(s.progId, document_->path, document_->manifest.pages);
        // An omitted format becomes 0, which SaveAs refuses.
        if (member == L"SaveAs" || member == L"SaveAs2")
            return SaveAs(Text(At(arguments, 0)), Long(At(arguments, 1), 0));
        if (member == L"Select") {
            s.selectionStart = 0;
            s.selectionEnd = document_->length();
            return;
        }
        // Omitted bounds mean the whole document: 0 to 300 for three pages.
        if (member == L"Range") {
            const long start = Missing(At(arguments, 0)) ? 0 : Long(At(arguments, 0));
            const long end = Missing(At(arguments, 1)) ? document_->length() : Long(At(arguments, 1));
            return ReturnObject(result, pelmora::MakeComObject<Range>(state_, start, end));
        }
        // Every other name in Members has returned above, so only Close arrives here. A name added
        // to that list without its own branch would close the document.
        document_->closed = true;  // Close
        // If another document has been opened since, that one stays active.
        if (s.active == document_) s.active.reset();
    }

private:
    void SaveAs(const std::wstring& target, long format) {
        if (format != kFormatWebPage) throw MemberFailure{L"This format is not supported here"};
        const Manifest& manifest = document_->manifest;
        if (manifest.html.empty()) return;  // answers success and writes nothing
        if (!CopyFileW((manifest.folder + manifest.html).c_str(), target.c_str(), FALSE)) {
            throw MemberFailure{L"The web page could not be written"};
        }
        // With the suffix "_files", a target "C:\out\report.html" gets the folder
        // "C:\out\report_files\".
        const std::wstring companion = target.substr(0, target.rfind(L'.')) + manifest.companionSuffix + L"\\";
        // The result is not checked, as the folder may be there from an earlier save.
        if (!manifest.files.empty()) CreateDirectoryW(companion.c_str(), nullptr);
        for (const std::wstring& name : manifest.files) {
            // "images/a.png" is stored as "a.png". For a name without a folder, npos + 1 wraps to
            // 0 and the whole name is kept.
            const std::wstring leaf = name.substr(name.find_last_of(L"\\/") + 1);
            // A listed file that cannot be copied is simply absent from the folder; SaveAs still
            // succeeds.
            CopyFileW((manifest.folder + name).c_str(), (companion + leaf).c_str(), FALSE);
        }
    }

    State state_;
    std::shared_ptr<DocumentState> document_;
};

class Documents final : public NamedDispatch {
public:
    explicit Documents(State state) : state_(std::move(state)) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"Open", L"Count"};
        return names;
    }
    void Call(const std::wstring& member, bool, const std::vector<VARIANT*>& arguments, VARIANT* result) override {
        ApplicationState& s = *state_;
        // Only the document opened last is tracked, so the count is 0 or 1.
        if (member == L"Count") return ReturnLong(result, s.active ? 1 : 0);
        auto document = std::make_shared<DocumentState>();
        document->path = Text(At(arguments, 0));
        // The manifest is read before the call is entered, because the document is not active yet
        // and its own "fail=Open:..." line must already apply.
        document->manifest = ReadManifest(document->path);
        s.Enter(L"Open", Joined(arguments), &document->manifest);
        // Checked after Enter, so the attempt is logged and a requested failure takes precedence
        // over a missing file.
        if (GetFileAttributesW(document->path.c_str()) == INVALID_FILE_ATTRIBUTES) {
            throw MemberFailure{L"This file could not be found. (" + document->path + L")"};
        }
        // Set only once nothing can refuse the document any more; a failed Open leaves the
        // previous one active.
        s.active = document;
        ReturnObject(result, pelmora::MakeComObject<Document>(state_, document));
    }

private:
    State state_;
};

class Application final : public NamedDispatch {
public:
    // Creation and destruction are both logged, so a test can tell from a missing "Released" line
    // that a reference to the application was kept. Child objects hold the state, not this object,
    // and do not delay that line.
    explicit Application(const std::wstring& progId) : state_(std::make_shared<ApplicationState>()) {
        state_->progId = progId;
        Log(progId, L"Create");
    }
    ~Application() override { Log(state_->progId, L"Released"); }

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{
            L"Documents", L"Selection", L"Browser",        L"Visible",     L"DisplayAlerts",
            L"Quit",      L"Name",      L"ActiveDocument", L"WindowState", L"PointsToCentimeters"};
        return names;
    }
    void Call(const std::wstring& member, bool put, const std::vector<VARIANT*>& arguments, VARIANT* result) override {
        ApplicationState& s = *state_;
        if (member == L"Name") return ReturnText(result, s.progId);
        s.Enter(member, Joined(arguments));
        if (member == L"Quit") {
            s.quit = true;
            return;
        }
        if (member == L"Documents") return ReturnObject(result, pelmora::MakeComObject<Documents>(state_));
        if (member == L"Selection") return ReturnObject(result, pelmora::MakeComObject<Selection>(state_));
        if (member == L"Browser") return ReturnObject(result, pelmora::MakeComObject<Browser>(state_));
        if (member == L"ActiveDocument") {
            if (!s.active) throw MemberFailure{L"This command is not available because no document is open."};
            return ReturnObject(result, pelmora::MakeComObject<Document>(state_, s.active));
        }
        if (member == L"PointsToCentimeters") return ReturnPointsAsCentimetres(At(arguments, 0), result);
        if (member == L"WindowState") {
            // The cast to void discards the assigned value, so the statement can return from a
            // void method.
            if (put) return void(s.windowState = Long(At(arguments, 0)));
            return ReturnLong(result, s.windowState);
        }
        // Only Visible and DisplayAlerts are left, and a new member without its own branch would
        // be taken for DisplayAlerts. An Automation true converts to -1, hence the comparison with
        // 0 on a put.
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

// The spreadsheet factory is asked first; an empty answer means the ProgID is not one of its own,
// and the word processor is made instead.
Microsoft::WRL::ComPtr<NamedDispatch> CreateApplication(const std::wstring& progId) {
    if (auto spreadsheet = CreateSpreadsheetApplication(progId)) return spreadsheet;
    return pelmora::MakeComObject<Application>(progId);
}

}  // namespace office_double
