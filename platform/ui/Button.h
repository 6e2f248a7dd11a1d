#pragma once
#include <cstdint>
#include <functional>
#include <string>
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
    // False: the arrow keys pass it by (a speaker on an answer whose word the
    // keys already hear as they land on the answer). A finger still taps it.
    bool keyStop = true;
    ColorStates colors;

    using Listener = std::function<void()>;
    // A listener that is told which button was clicked: one handler can serve
    // every copy of a template, and a copied button needs no rewiring.
    using SenderListener = std::function<void(Button& sender)>;
    int AddListener(Listener listener);
    int AddListener(SenderListener listener);
    void RemoveListener(int id);
    // Also drops the calls added with AddCall.
    void RemoveAllListeners();
    size_t ListenerCount() const { return listeners.size() + calls.size(); }
    // A click calls `operation` of `target` by name, after the listeners. Unlike
    // a listener this is data: a copy of the button calls the copy's component
    // when the target was copied along with it.
    void AddCall(Component& target, std::string operation);

    // Whether a click would do something now: enabled, on an active node,
    // interactable, and no fade group above switches controls off.
    bool IsInteractable() const;
    // Clicks as if tapped (the focus manager's "Submit" uses it).
    void Click();
    bool IsPressed() const { return pressed; }

    void Update() override;
    bool WantsFrames() const override { return false; }  // the tint follows changes made elsewhere
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    bool IsHovered() const { return hovered; }

private:
    void ApplyTint() { ApplyTint(IsActiveAndEnabled()); }
    void ApplyTint(bool live);  // `live`: active and enabled, as it is in its Update
    struct Call {
        Handle<Component> target;
        std::string operation;
    };
    std::vector<std::pair<int, SenderListener>> listeners;
    std::vector<Call> calls;
    int nextListenerId = 1;
    bool pressed = false;
    bool hovered = false;
    // The tint last given to the node's graphics, and the node's stamp then:
    // while neither has changed there is nothing to give.
    Color given;
    const Node* givenTo = nullptr;
    std::uint64_t givenAt = 0;
};

}  // namespace nadi
