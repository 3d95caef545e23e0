#pragma once
// OLE initialised on the thread for a scope. The embedded browser needs OLE, not only COM: its
// in-place activation, drag and drop and the page's clipboard use it.
#include <windows.h>
#include <ole2.h>

namespace pelmora::traydesk {

class OleSession {
public:
    OleSession() : result_(OleInitialize(nullptr)) {}
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;
    ~OleSession() {
        if (SUCCEEDED(result_)) OleUninitialize();
    }
    HRESULT result() const { return result_; }

private:
    HRESULT result_;
};

}  // namespace pelmora::traydesk
