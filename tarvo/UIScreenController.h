#pragma once
// Slides the puzzle's pages in and out. One page is current; showing another
// slides it in from the right (from the left going back) while the current
// one slides out, unless the new page is an overlay over it. While a page is
// still sliding in, further requests are ignored.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/tools/SingletonComponent.h"
#include "platform/core/Signal.h"

namespace nadi {

class UIScreen;

class UIScreenController : public SingletonComponent<UIScreenController> {
    NADI_COMPONENT(UIScreenController)
public:
    using Callback = std::function<void()>;

    // Set by the scene author.
    float animationSpeed = 400;  // milliseconds of one page transition
    std::vector<Handle<UIScreen>> uiScreens;

    // Run-time state.
    Handle<UIScreen> currentUIScreen;
    bool isAnimating = false;
    // From id (empty at the first show), to id, overlay.
    Signal<const std::string&, const std::string&, bool> OnSwitchingScreens;

    void Show(const std::string& id, bool back = false, bool animate = true, bool overlay = false,
              Callback onTweenFinished = {}, const std::string& data = {});
    void HideOverlay(const std::string& id, Callback onTweenFinished = {});

    std::string CurrentScreenId() const;
    float AnimationSpeed() const { return animationSpeed; }

    void Start() override;
    // Tab steps the keys from one group of the page (and the bar) to the next.
    void Update() override;
    bool WantsFrames() const override { return false; }

private:
    UIScreen* Find(const std::string& id) const;
    void Slide(UIScreen& screen, float fromX, float toX, bool animate, Callback onFinished);
    void TellController();
};

}  // namespace nadi
