/*
 * Answers automation calls through a chain of COM objects: Application gives Presentations, whose
 * Open gives a Presentation, which gives Slides. They hold one PresentationState through a shared
 * pointer, so a Quit or Close made on one object is seen by the others. Apart from Name, FullName
 * and Presentations.Count, calls pass through PresentationState::Enter, which logs them and may
 * throw a MemberFailure before the member does its work. SaveAs on an open Presentation ends in
 * WriteSlidePicture, which encodes a plain colour to a file with GDI+.
 */
#include "tests/doubles/office_automation/presentation_objects.h"

#include <memory>
#include <vector>

#include "activex/core/image_win/gdiplus_codecs.h"
#include "common/win/com_owners.h"
#include "common/win/gdiplus_owners.h"
#include "common/win/win_text.h"
#include "tests/doubles/office_automation/double_config.h"

namespace office_double {

namespace {

// A width of 160 keeps the rows of both pixel formats at a multiple of four bytes, as GDI+
// requires: 160 and 480. The 24-bit stride is not rounded up, so a width of 150 (450 bytes) would
// break that.
constexpr int kSlideWidth = 160;
constexpr int kSlideHeight = 120;

// Holds one presentation at a time. path and manifest come from the last Open, even one that then
// failed; open is set only by an Open that got through and cleared by Close. quit is never reset.
struct PresentationState {
    std::wstring progId;
    bool quit = false;
    bool displayAlerts = true;
    std::wstring path;
    Manifest manifest;
    bool open = false;

    // The log line comes first, so a call that is then refused is still recorded. Having quit
    // outranks a failure set up for the member, and the manifest counts only while a presentation
    // is open.
    void Enter(const std::wstring& member, const std::wstring& arguments = L"") const {
        Log(progId, member + (arguments.empty() ? L"" : L" " + arguments));
        if (quit) throw MemberFailure{L"The application has quit"};
        const std::wstring failure = FailureFor(open ? &manifest : nullptr, member);
        if (!failure.empty()) throw MemberFailure{failure};
    }
    std::wstring SlidePrefix() const {
        const auto given = manifest.values.find(L"slideprefix");
        if (given != manifest.values.end()) return given->second;
        return progId == L"WPP.Application" ? L"Page" : L"Slide";
    }
};
using State = std::shared_ptr<PresentationState>;

// Joins the arguments for the log: an omitted one becomes "-", one with no text form "?". The
// invariant locale keeps the text independent of the user's settings. A path, an omitted argument
// and a true Boolean give path|-|True.
std::wstring ArgumentsText(const std::vector<VARIANT*>& arguments) {
    std::wstring text;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const VARIANT* value = arguments[i];
        std::wstring part = L"-";
        if (value && !(value->vt == VT_ERROR && value->scode == DISP_E_PARAMNOTFOUND)) {
            pelmora::UniqueVariant converted;
            part = SUCCEEDED(VariantChangeTypeEx(converted.out(), const_cast<VARIANT*>(value), LOCALE_INVARIANT,
                                                 VARIANT_ALPHABOOL, VT_BSTR))
                       ? pelmora::FromBstr(converted.get()->bstrVal)
                       : L"?";
        }
        text += (i ? L"|" : L"") + part;
    }
    return text;
}

// One slide's picture: a solid colour that differs from slide to slide, as an 8-bit picture for
// GIF (every GIF encoder takes that) and 24-bit otherwise.
bool WriteSlidePicture(const std::wstring& path, const wchar_t* mimeType, int slide) {
    const bool indexed = lstrcmpW(mimeType, L"image/gif") == 0;
    const int stride = indexed ? (kSlideWidth + 3) & ~3 : kSlideWidth * 3;
    std::vector<BYTE> pixels(static_cast<size_t>(stride) * kSlideHeight);
    const BYTE red = static_cast<BYTE>(40 * slide), green = static_cast<BYTE>(255 - 20 * slide), blue = 90;
    for (int y = 0; y < kSlideHeight; ++y) {
        for (int x = 0; x < kSlideWidth; ++x) {
            if (indexed) {
                // The index is the slide number, so the palette below decides the colour: slide 3
                // gets red 120, no green and blue 90.
                pixels[y * stride + x] = static_cast<BYTE>(slide % 256);
            } else {
                BYTE* pixel = &pixels[y * stride + x * 3];
                pixel[0] = blue;
                pixel[1] = green;
                pixel[2] = red;
            }
        }
    }
    // GDI+ does not copy the pixels given here, so the vector must outlive the bitmap; being
    // declared earlier, it is destroyed later.
    Gdiplus::GpBitmap* created = nullptr;
    if (pelmora::GP::GdipCreateBitmapFromScan0(kSlideWidth, kSlideHeight, stride,
                                               indexed ? PixelFormat8bppIndexed : PixelFormat24bppRGB, pixels.data(),
                                               &created) != Gdiplus::Ok)
        return false;
    const pelmora::UniqueGpImage bitmap(created);
    if (indexed) {
        // ColorPalette already holds one entry, so 255 more make room for the 256 in Count.
        std::vector<BYTE> buffer(sizeof(Gdiplus::ColorPalette) + 255 * sizeof(Gdiplus::ARGB));
        auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
        palette->Flags = 0;
        palette->Count = 256;
        for (UINT i = 0; i < 256; ++i) palette->Entries[i] = 0xFF000000u | (((i * 40) & 0xFF) << 16) | (90u);
        if (pelmora::GP::GdipSetImagePalette(bitmap.get(), palette) != Gdiplus::Ok) return false;
    }
    const auto encoder = pelmora::FindEncoderClsid(mimeType);
    return encoder && pelmora::GP::GdipSaveImageToFile(bitmap.get(), path.c_str(), &*encoder, nullptr) == Gdiplus::Ok;
}

class Slides final : public NamedDispatch {
public:
    explicit Slides(State state) : state_(std::move(state)) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"Count"};
        return names;
    }
    void Call(const std::wstring&, bool, const std::vector<VARIANT*>&, VARIANT* result) override {
        state_->Enter(L"Slides.Count");
        ReturnLong(result, state_->manifest.pages);
    }

private:
    State state_;
};

class Presentation final : public NamedDispatch {
public:
    explicit Presentation(State state) : state_(std::move(state)) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"Slides", L"SaveAs", L"Close", L"FullName"};
        return names;
    }
    void Call(const std::wstring& member, bool, const std::vector<VARIANT*>& arguments, VARIANT* result) override {
        PresentationState& s = *state_;
        // Answered ahead of Enter, so it is not logged and still works after Close or Quit.
        if (member == L"FullName") return ReturnText(result, s.path);
        s.Enter(member, ArgumentsText(arguments));
        if (!s.open) throw MemberFailure{L"The presentation is closed"};
        if (member == L"Slides") return ReturnObject(result, pelmora::MakeComObject<Slides>(state_));
        if (member == L"SaveAs")
            return SaveAs(Text(arguments.empty() ? nullptr : arguments[0]),
                          Long(arguments.size() > 1 ? arguments[1] : nullptr));
        s.open = false;  // Close
    }

private:
    // Cuts the target at its last dot to name the folder: C:\out\deck.png with format 18 makes
    // C:\out\deck and fills it with Slide1.png, Slide2.png and so on, up to the manifest's page
    // count. A failure part way leaves the pictures already written.
    void SaveAs(const std::wstring& target, long format) {
        const wchar_t* mimeType = format == 16   ? L"image/gif"
                                  : format == 17 ? L"image/jpeg"
                                  : format == 18 ? L"image/png"
                                                 : nullptr;
        const wchar_t* extension = format == 16 ? L"gif" : format == 17 ? L"jpg" : L"png";
        if (!mimeType) throw MemberFailure{L"This format is not supported here"};
        const std::wstring folder = target.substr(0, target.rfind(L'.')) + L"\\";
        // CreateDirectoryW also fails when the folder exists, so a second save to the same target
        // throws. It makes no parent folders.
        if (!CreateDirectoryW(folder.c_str(), nullptr)) throw MemberFailure{L"The folder could not be made"};
        const pelmora::GdiplusSession gdiplus;
        if (!gdiplus) throw MemberFailure{L"GDI+ did not start"};
        for (int slide = 1; slide <= state_->manifest.pages; ++slide) {
            const std::wstring path = folder + state_->SlidePrefix() + std::to_wstring(slide) + L"." + extension;
            if (!WriteSlidePicture(path, mimeType, slide)) throw MemberFailure{L"A slide could not be written"};
        }
    }

    State state_;
};

class Presentations final : public NamedDispatch {
public:
    explicit Presentations(State state) : state_(std::move(state)) {}

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"Open", L"Count"};
        return names;
    }
    void Call(const std::wstring& member, bool, const std::vector<VARIANT*>& arguments, VARIANT* result) override {
        PresentationState& s = *state_;
        if (member == L"Count") return ReturnLong(result, s.open ? 1 : 0);
        s.path = Text(arguments.empty() ? nullptr : arguments[0]);
        s.manifest = ReadManifest(s.path);
        s.Enter(L"Open", ArgumentsText(arguments));
        // Enter looks at the manifest only when a presentation is already open, so a failure that
        // this document sets for Open has to be looked up here.
        const std::wstring failure = FailureFor(&s.manifest, L"Open");
        if (!failure.empty()) throw MemberFailure{failure};
        if (GetFileAttributesW(s.path.c_str()) == INVALID_FILE_ATTRIBUTES) {
            throw MemberFailure{L"The presentation could not be found. (" + s.path + L")"};
        }
        s.open = true;
        ReturnObject(result, pelmora::MakeComObject<Presentation>(state_));
    }

private:
    State state_;
};

class Application final : public NamedDispatch {
public:
    explicit Application(const std::wstring& progId) : state_(std::make_shared<PresentationState>()) {
        state_->progId = progId;
        Log(progId, L"Create");
    }
    // Runs when the last reference to the application object goes. The objects it gave out keep
    // the state but not the application, so one still held does not delay this log line.
    ~Application() override { Log(state_->progId, L"Released"); }

protected:
    const std::vector<std::wstring>& Members() const override {
        static const std::vector<std::wstring> names{L"Presentations", L"DisplayAlerts", L"Quit", L"Name"};
        return names;
    }
    void Call(const std::wstring& member, bool put, const std::vector<VARIANT*>& arguments, VARIANT* result) override {
        PresentationState& s = *state_;
        if (member == L"Name") return ReturnText(result, s.progId);
        s.Enter(member, ArgumentsText(arguments));
        if (member == L"Quit") {
            s.quit = true;
            return;
        }
        if (member == L"Presentations") return ReturnObject(result, pelmora::MakeComObject<Presentations>(state_));
        // What is left is DisplayAlerts. Only 1 turns alerts off, so a put of 0 and a put of 2
        // both read back as 2.
        if (put)
            s.displayAlerts = Long(arguments.empty() ? nullptr : arguments[0]) != 1;  // 1: no alerts
        else
            ReturnLong(result, s.displayAlerts ? 2 : 1);
    }

private:
    State state_;
};

}  // namespace

bool IsPresentationProgram(const std::wstring& progId) {
    return progId == L"PowerPoint.Application" || progId == L"WPP.Application";
}

// Each call builds a state of its own, so two applications share neither an open presentation nor
// a Quit. progId is not checked here.
Microsoft::WRL::ComPtr<NamedDispatch> CreatePresentationApplication(const std::wstring& progId) {
    return pelmora::MakeComObject<Application>(progId);
}

}  // namespace office_double
