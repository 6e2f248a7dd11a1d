#pragma once
// Once the wheel has stopped, the chosen category's name in large upright
// letters beside it, for a child who cannot read a turned slice.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class ZarCategorySelector;

class ChosenCategoryLabel : public Component {
    NADI_COMPONENT(ChosenCategoryLabel)
public:
    Handle<ZarCategorySelector> selector;
    void Update() override;
    // Only while the wheel turns or the label still has to catch up with it.
    bool WantsFrames() const override;

private:
    std::string Wanted() const;
};

}  // namespace nadi
