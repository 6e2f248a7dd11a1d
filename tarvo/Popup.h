#pragma once
// A panel that pops open over the page (the game page's end-of-board panel):
// it scales and fades in, and takes taps only while it is displayed.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class FadeGroup;
class Node;

class Popup : public Component {
    NADI_COMPONENT(Popup)
public:
    // Set by the scene author.
    int animationDuration = 300;  // ms
    Handle<Node> uiContainer;     // the part that scales
    Handle<FadeGroup> canvasGroup;

    bool IsDisplayed = false;

    // Does nothing when already in that state, unless `force` is set.
    void SetDisplay(bool display, bool animate, bool force = false);

    void Start() override;
};

}  // namespace nadi
