#pragma once
// A horizontal slider: a value between a minimum and a maximum, set by
// pressing or dragging along its rectangle. The handle child (found by
// `handlePath`) moves along the slider to show the value.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerHandler.h"

namespace nadi {

class Slider : public Component, public PointerHandler {
    NADI_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    std::string handlePath = "HandleSlideArea/Handle";

    float Value() const { return value; }
    // Clamped (and rounded for whole numbers); listeners hear of a change.
    void SetValue(float v);
    // Sets the value without telling the listeners.
    void SetValueWithoutNotify(float v);
    void AddListener(std::function<void(float)> listener) { listeners.push_back(std::move(listener)); }

    void Start() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float Normalize(float v) const;
    void SetFromPointer(Vec2 position);
    void PlaceHandle();
    float value = 0;
    std::vector<std::function<void(float)>> listeners;
};

}  // namespace nadi
