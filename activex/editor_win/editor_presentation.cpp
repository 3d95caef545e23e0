// Presentation import: ImportPPT.
#include "activex/core/general_win/com_errors.h"
#include "activex/core/general_win/file_functions.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/editor_win/editor_object.h"
#include "activex/editor_win/editor_producing.h"
#include "activex/office/presentation_win/presentation_slides.h"
#include "common/win/win_text.h"

namespace pelmora {

namespace {

// Turns a presentation file into picture tags in Body and starts their upload. The extension is
// checked first; a failed conversion leaves whatever tags the converter wrote in Body but posts
// nothing.
const wchar_t kPresentationExtensions[] = L"ppt|pptx|dps";

}  // namespace

STDMETHODIMP EditorObject::ImportPPT(BSTR s_File, BSTR s_Opt) {
    return PageCall([&]() -> HRESULT {
        const std::wstring file = FromBstr(s_File);
        const std::wstring options = FromBstr(s_Opt);
        BeginProducing();
        if (RefusedFile(file, kPresentationExtensions)) return S_OK;
        // BeginProducing leaves Style alone, so it is emptied here; a refused file returns earlier
        // and keeps the old Style.
        state_.style.clear();
        UploadPictures(*this, [&](std::wstring& body) { return PresentationSlides().PPT2Images(file, options, body); });
        return S_OK;
    });
}

}  // namespace pelmora
