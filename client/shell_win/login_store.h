#pragma once
// config.ini in the program's folder: section "crm", key "url", the login address.
#include <string>

#include "client/login/login_flow.h"

namespace pelmora::traydesk {

// The path of config.ini beside the running program.
std::wstring ConfigPathBesideProgram();

class LoginStore {
public:
    explicit LoginStore(std::wstring path) : path_(std::move(path)) {}
    const std::wstring& path() const { return path_; }

    // The stored address, read whole however long it is.
    StoredLogin Read() const;
    // Stores `address`, creating the file when it is missing. A new file is written in UTF-16, so
    // that any text survives on any code page; an existing single-byte file is turned into one
    // before an address with non-ASCII characters goes in. Throws WinError when the file cannot
    // be written or does not give the address back.
    void Save(const std::wstring& address) const;

private:
    std::wstring path_;
};

}  // namespace pelmora::traydesk
