#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandler.h"

namespace nadi {

struct ColorStates {
    Color normal = Color::White();
    Color highlighted = Color(0.96f, 0.96f, 0.96f, 1);
    Color pressed = Color(0.78f, 0.78f, 0.78f, 1);
    Color selected = Color(0.96f, 0.96f, 0.96f, 1);
    Color disabled = Color(0.78f, 0.78f, 0.78f, 0.5f);
};

// A control that clicks on release over itself, when enabled and
// interactable. It tints the graphic on its node by its colour state and can
// hold the keyboard and gamepad focus.
class Button : public Component, public PointerHandler {
    NADI_COMPONENT(Button)
public:
    bool interactable = true;
    ColorStates colors;

    using Listener = std::function<void()>;
    int AddListener(Listener listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    size_t ListenerCount() const { return listeners.size(); }

    // Whether a click would do something now: enabled, on an active node,
    // interactable, and no fade group above switches controls off.
    bool IsInteractable() const;
    // Clicks as if tapped (the focus manager's "Submit" uses it).
    void Click();
    bool IsPressed() const { return pressed; }

    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    void ApplyTint();
    std::vector<std::pair<int, Listener>> listeners;
    int nextListenerId = 1;
    bool pressed = false;
};

}  // namespace nadi
