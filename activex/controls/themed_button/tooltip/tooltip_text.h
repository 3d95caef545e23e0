#pragma once
// The tooltip text the host keeps for the button and the button's own copy. While the pointer is
// over the button, the button shows the text itself and blanks the host's copy so that the host's
// own tooltip does not appear as well; when the pointer leaves, or the host hides the button, the
// text goes back to the host.
#include <string>

namespace pelmora {

class TooltipTextHandover {
public:
    // A loaded set: both hold the stored text.
    void Load(const std::wstring& text) {
        host_ = own_ = text;
        takenOver_ = false;
    }
    // The host sets its text for the button.
    void SetHostText(const std::wstring& text) { host_ = text; }
    // The button's text property is set: the host's copy follows, unless the button holds the text
    // now (pointer over it), when the host's copy stays blank until it is given back.
    void SetOwnText(const std::wstring& text) {
        own_ = text;
        if (!takenOver_) host_ = text;
    }
    // The pointer entered: the button shows the host's text and blanks the host's copy. While the
    // button holds the text already, the (blank) host copy does not replace it.
    void TakeOver() {
        if (takenOver_) return;
        own_ = host_;
        host_.clear();
        takenOver_ = true;
    }
    // The pointer left or the host hid the button.
    void GiveBack() {
        host_ = own_;
        takenOver_ = false;
    }

    const std::wstring& HostText() const { return host_; }
    const std::wstring& OwnText() const { return own_; }
    bool TakenOver() const { return takenOver_; }

private:
    std::wstring host_;
    std::wstring own_;
    bool takenOver_ = false;
};

}  // namespace pelmora
