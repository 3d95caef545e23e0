#pragma once
// The print job's files in the work folder.
#include "activex/office/print/print_flow.h"

namespace pelmora {

class WorkFolderJobFiles final : public JobFiles {
public:
    bool Exists(const std::wstring& path) override;
    void RemoveJobFiles(const std::wstring& prefix, bool pageImagesOnly) override;
};

}  // namespace pelmora
