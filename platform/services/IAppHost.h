#pragma once
// What the game asks of the program around it.
#include <string_view>

namespace nadi {

class IAppHost {
public:
    virtual ~IAppHost() = default;
    virtual void OpenURL(std::string_view url) = 0;
    // Multi-touch on or off; with it off only the first finger is tracked.
    virtual void SetMultiTouch(bool enabled) { (void)enabled; }
};

}  // namespace nadi
