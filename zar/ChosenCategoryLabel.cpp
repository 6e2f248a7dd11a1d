#include "zar/ChosenCategoryLabel.h"

#include <string>

#include "platform/core/Node.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Text.h"
#include "zar/Category.h"
#include "zar/ZarCategorySelector.h"

namespace nadi {

void ChosenCategoryLabel::Update() {
    Text* label = GetComponent<Text>();
    ZarCategorySelector* wheel = selector.Get();
    if (!label || !wheel) return;
    Animation* spin = wheel->categoryWheelObject ? wheel->categoryWheelObject->Get<Animation>() : nullptr;
    const int i = wheel->currentCategory;
    Category* chosen = i >= 0 && i < int(wheel->categories.size()) ? wheel->categories[size_t(i)].Get() : nullptr;
    const std::string text = (spin && spin->IsPlaying()) || !chosen ? std::string() : chosen->categoryName;
    if (label->text != text) label->text = text;
}

}  // namespace nadi
