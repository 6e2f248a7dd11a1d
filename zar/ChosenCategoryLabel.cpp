/*
 * Keeps the label equal to the chosen category's name, blank while the wheel's animation plays;
 * Update and WantsFrames share Wanted, so frames are asked for only until the text matches.
 */
#include "zar/ChosenCategoryLabel.h"

#include <string>

#include "platform/core/Node.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Text.h"
#include "zar/Category.h"
#include "zar/ZarCategorySelector.h"

namespace nadi {

std::string ChosenCategoryLabel::Wanted() const {
    ZarCategorySelector* wheel = selector.Get();
    if (!wheel) return {};
    Animation* spin = wheel->categoryWheelObject ? wheel->categoryWheelObject->Get<Animation>() : nullptr;
    const int i = wheel->currentCategory;
    // The range check covers an index outside the list: with 6 categories, -1 and 6 both give an
    // empty text.
    Category* chosen = i >= 0 && i < int(wheel->categories.size()) ? wheel->categories[size_t(i)].Get() : nullptr;
    return (spin && spin->IsPlaying()) || !chosen ? std::string() : chosen->categoryName;
}

void ChosenCategoryLabel::Update() {
    Text* label = GetComponent<Text>();
    if (!label || !selector.Get()) return;
    std::string text = Wanted();
    label->SetText(std::move(text));
}

bool ChosenCategoryLabel::WantsFrames() const {
    const Text* label = GetComponent<Text>();
    return label && selector.Get() && label->text != Wanted();
}

}  // namespace nadi
