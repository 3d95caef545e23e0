/*
 * Turns a presentation into image tags by driving an office program through automation. PPT2Images
 * creates the program, opens the file, reads the slide count, saves in a picture format and closes
 * the program; only then does it look in the folder the save produced and build one tag per slide.
 * OpenPresentation holds the automation objects and collects failures of its calls, which either
 * become the thread's error text or are dropped where the work can go on. Window messages are
 * pumped between the slow steps.
 */
#include "activex/office/presentation_win/presentation_slides.h"

#include <vector>

#include "activex/core/file_list/file_list.h"
#include "activex/core/general_win/file_functions.h"
#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/core/general_win/work_folder.h"
#include "activex/core/image_win/resize_image_file.h"
#include "activex/office/automation_win/automation_object.h"
#include "activex/office/automation_win/step_failures.h"
#include "activex/office/presentation/presentation_files.h"
#include "activex/office/word/word_files.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

constexpr int32_t kNoAlerts = 1;

// The presentation program with one presentation open; both closed and let go on every path.
class OpenPresentation {
public:
    // Covers the early returns of PPT2Images. After an explicit CloseApp it runs a second time,
    // relying on released objects testing false.
    ~OpenPresentation() { CloseApp(); }

    // The programs in order until one is made; "CreateObject:" + the last failure otherwise.
    bool CreateApp(const std::vector<std::wstring>& programs) {
        for (const std::wstring& program : programs) {
            // Drops what the previous program left behind, so that Take below answers for this one
            // alone.
            failures_.Forget();
            application_ = failures_.Attempt([&] { return AutomationObject::Create(program.c_str()); });
            ProcessPendingMessages();
            if (auto failure = failures_.Take()) {
                // The loop variable is a reference, so comparing addresses finds the last element.
                // With PowerPoint and WPP listed, a PowerPoint failure just moves on to WPP, and
                // only a failure of WPP is reported.
                if (&program == &programs.back()) {
                    CurrentThreadState().errorText = L"CreateObject:" + *failure;
                    return false;
                }
                continue;
            }
            failures_.Attempt([&] { application_.Put(L"DisplayAlerts", AutoVariant(kNoAlerts)); });
            // A program that refuses the alert setting is still used, and its refusal must not be
            // taken for a failure of a later step.
            failures_.Forget();
            return true;
        }
        return false;
    }

    // Opened with a window left out (the fourth argument false); "Open:" + the failure otherwise.
    bool OpenFile(const std::wstring& file) {
        failures_.Forget();
        // Automation arguments go by position: the two missing ones stand for ReadOnly and
        // Untitled, so that false lands on WithWindow.
        presentation_ = failures_.Attempt([&] {
            return application_.GetObject(L"Presentations")
                .GetObject(L"Open",
                           {AutoVariant(file), AutoVariant::Missing(), AutoVariant::Missing(), AutoVariant(false)});
        });
        ProcessPendingMessages();
        if (auto failure = failures_.Take()) {
            CurrentThreadState().errorText = L"Open:" + *failure;
            return false;
        }
        return true;
    }

    // Close and Quit without arguments; a failing call is skipped.
    void CloseApp() {
        // The presentation is closed before its application quits, and both references are let go
        // only after the calls that need them.
        if (presentation_) failures_.Attempt([&] { presentation_.Call(L"Close"); });
        if (application_) failures_.Attempt([&] { application_.Call(L"Quit"); });
        presentation_.Release();
        application_.Release();
    }

    StepFailures& failures() { return failures_; }
    const AutomationObject& presentation() const { return presentation_; }

private:
    StepFailures failures_;
    AutomationObject application_;
    AutomationObject presentation_;
};

}  // namespace

bool PresentationSlides::PPT2Images(const std::wstring& file, const std::wstring& options, std::wstring& html) {
    ProcessPendingMessages();
    ThreadState& thread = CurrentThreadState();
    thread.errorText.clear();
    // Tags are appended only after the last failure check, so each false return leaves this empty.
    html.clear();
    const std::wstring pictureType = PictureType(options);
    const int32_t targetWidth = TargetWidth(options);

    OpenPresentation program;
    if (!program.CreateApp(PresentationPrograms(options))) return false;
    if (!program.OpenFile(file)) return false;
    StepFailures& failures = program.failures();
    // Has to be read while the presentation is open, as it is closed before the tags are built.
    const int32_t slideCount =
        failures.Attempt([&] { return program.presentation().GetObject(L"Slides").GetLong(L"Count"); }, 0);

    // One stamp serves both the save target and the folder searched afterwards; a second call
    // could give a different name.
    const std::wstring timeStamp = GetTimeStamp();
    failures.Attempt([&] {
        program.presentation().Call(L"SaveAs",
                                    {AutoVariant(PresentationSaveTarget(thread.workFolder, timeStamp, pictureType)),
                                     AutoVariant(PresentationSaveFormat(pictureType))});
    });
    ProcessPendingMessages();
    failures.Forget();  // a failed save shows as a folder without pictures
    program.CloseApp();
    ProcessPendingMessages();

    const std::wstring folder = SlideFolder(thread.workFolder, timeStamp);
    std::vector<std::wstring> names;
    try {
        // Slide file names vary with the program's language, such as Slide1.png or 幻灯片1.jpg, so
        // the picture of slide 1 is looked up to learn the prefix.
        ListFiles(names, folder, L"", L"1." + pictureType);
    } catch (const WinError&) {
        names.clear();  // no folder: the save wrote nothing
    }
    if (names.empty()) {
        thread.errorText = L"NoMatchFile";
        return false;
    }
    const auto prefix = SlidePrefix(names.front());
    if (!prefix) {
        thread.errorText = L"NoFoundKey";
        return false;
    }

    // Names are built from the number rather than taken from a listing, which puts Slide2 ahead of
    // Slide10.
    for (int32_t slide = 1; slide <= slideCount; ++slide) {
        std::wstring picture = SlideImageName(folder, *prefix, slide, pictureType);
        // A width of 0, which also stands for an unreadable option, or a negative one means no
        // resizing.
        if (targetWidth > 0) {
            const std::wstring resized = ResizedSlideImageName(folder, *prefix, slide, pictureType);
            // A slide that cannot be resized is shown at full size rather than as a missing picture.
            if (ResizeImageFile(picture, resized, targetWidth, -1)) picture = resized;
        }
        html += ImageTag(picture);
    }
    return true;
}

}  // namespace pelmora
