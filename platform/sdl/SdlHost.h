#pragma once
// What the game asks of the desktop around it: opening a web address in the
// browser, and whether more than one finger is followed.
#include <string>
#include <string_view>

#include "platform/services/IAppHost.h"

namespace nadi {

class InputState;

class SdlHost final : public IAppHost {
public:
    // With `openForReal` false (control mode, screenshots) an address is only
    // logged: a script must not start a browser.
    explicit SdlHost(bool openForReal_ = true) : openForReal(openForReal_) {}

    // Only http and https addresses are opened; the address is a setting, and
    // a file or program address there must not run anything.
    void OpenURL(std::string_view url) override;
    void SetMultiTouch(bool enabled) override;
    bool MultiTouch() const { return multiTouch; }

    // The input the multi-touch switch reaches, once the engine exists.
    void Attach(InputState* input);

    static bool IsWebAddress(std::string_view url);

private:
    bool openForReal;
    bool multiTouch = true;
    InputState* input = nullptr;
};

}  // namespace nadi
