#pragma once
// One entry of the main page's category list: its icon and name; a tap
// starts that category. It rises into place when the page is shown.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/services/Assets.h"

namespace nadi {

class FadeGroup;
class Image;
class Node;
class Text;

class CategoryListItem : public Component {
    NADI_COMPONENT(CategoryListItem)
public:
    static constexpr float animDuration = 400;  // ms
    static constexpr float animStartY = -150;
    static constexpr float animStartScale = 0.8f;

    using OnButtonClicked = std::function<void(int index)>;

    // Set by the scene author.
    Handle<Node> itemUI;  // the part that moves, scales and fades
    Handle<FadeGroup> itemCanvasGroup;
    Handle<Text> categoryNameText;
    Handle<Image> categoryIconImage;

    int index = 0;
    OnButtonClicked onButtonClicked;

    void Setup(const std::string& name, Picture icon, int index, OnButtonClicked callback);
    void OnClicked();
    void PlayShowAnimation(float delay);

    void RemapReferences(const CloneMap& map) override;

private:
    Routine RiseAfter(float delay);
};

}  // namespace nadi
