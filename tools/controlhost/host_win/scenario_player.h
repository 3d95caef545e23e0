#pragma once
// Embeds the registered upload control in a window of its own, as a page would, and plays the
// steps of a scenario against it: properties through IDispatch, files through its Browse button
// and the open dialog, button clicks, message-box answers, waits for events, screenshots.
#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>
#include <wrl/client.h>

#include <string>

#include "common/win/owners.h"
#include "tools/controlhost/host_win/container_site.h"
#include "tools/controlhost/host_win/event_recorder.h"
#include "tools/controlhost/host_win/window_answerer.h"
#include "tools/controlhost/scenario/scenario.h"

namespace pelmora {

class ScenarioPlayer {
public:
    // Creates the class of `progId`, activates it in place and listens to its events, which are
    // written to `eventsFile`. Throws WinError when the control cannot be embedded.
    ScenarioPlayer(const std::wstring& progId, const std::wstring& eventsFile);
    ScenarioPlayer(const ScenarioPlayer&) = delete;
    ScenarioPlayer& operator=(const ScenarioPlayer&) = delete;
    // Closes the control and waits (a while at most) until its library may be unloaded.
    ~ScenarioPlayer();

    // Throws WinError naming the step when it cannot be done or what it waits for never comes.
    void Play(const ScenarioStep& step);
    size_t EventCount() const { return events_->Events().size(); }
    std::vector<std::wstring> UnexpectedBoxes() const { return answerer_.Unexpected(); }

private:
    void PutProperty(const std::wstring& name, const std::wstring& value);
    void AddFile(const std::wstring& path);
    void Click(const std::string& button);
    void WaitForEvent(const std::wstring& start);
    void Screenshot(const std::wstring& path);
    int RowCount() const;

    UniqueWindow frame_;
    Microsoft::WRL::ComPtr<ContainerSite> site_;
    Microsoft::WRL::ComPtr<EventRecorder> events_;
    Microsoft::WRL::ComPtr<IOleObject> control_;
    Microsoft::WRL::ComPtr<IConnectionPoint> eventPoint_;
    DWORD cookie_ = 0;
    HWND controlWindow_ = nullptr;
    size_t waitedEvents_ = 0;              // events a wait has already matched
    ULONGLONG waitMilliseconds_ = 120000;  // what a wait for an event allows before the step fails
    WindowAnswerer answerer_;
};

}  // namespace pelmora
