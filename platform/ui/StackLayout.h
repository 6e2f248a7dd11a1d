#pragma once
#include "platform/ui/LayoutGroup.h"

namespace nadi {

// Stacks the active children one after another, top to bottom (vertical) or
// left to right (horizontal), each keeping its own size along the stack.
class StackLayout : public LayoutGroup {
public:
    float spacing = 0;
    bool controlCrossSize = true;  // children take the full width (vertical) or height (horizontal)
    void Layout() override;
    float ContentLength() const;  // total length along the stack, with padding

protected:
    explicit StackLayout(bool vertical_) : vertical(vertical_) {}
    bool vertical;
};

class VerticalLayout : public StackLayout {
    NADI_COMPONENT(VerticalLayout)
public:
    VerticalLayout() : StackLayout(true) {}
};

class HorizontalLayout : public StackLayout {
    NADI_COMPONENT(HorizontalLayout)
public:
    HorizontalLayout() : StackLayout(false) {}
};

}  // namespace nadi
