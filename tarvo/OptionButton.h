#pragma once
// A mode or difficulty button of the main page: its background shows whether
// it is the chosen one, and its label follows the button's state.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"

namespace nadi {

class FadeGroup;
class Text;

class OptionButton : public Button {
    NADI_COMPONENT(OptionButton)
public:
    using OnOptionClicked = std::function<void(int index)>;

    // Set by the scene author.
    Handle<Text> uiText;
    Color textNormalColor = Color::White(), textHighlightedColor = Color::White(),
          textPressedColor = Color::White(), textDisabledColor = Color::White(),
          bkgSelectedColor = Color::White(), bkgNormalColor = Color::White(),
          textSelectedColor = Color::White();
    Handle<FadeGroup> canvasGroup;
    // Optional: a row of small pictures beside the label, so a child who
    // cannot read tells the options apart (a clock for the timed mode, one to
    // three stars for the difficulties). Its children are the marks.
    Handle<Node> uiMarks;

    int index = 0;
    OnOptionClicked onOptionClicked;

    void Setup(const std::string& label, int index, OnOptionClicked callback);
    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool selected);
    // Shows the first `count` marks with `picture`; the others hide.
    void ShowMarks(std::string_view picture, int count);
    void OnClicked();
    // Fades in after `delay` seconds of real time.
    void PlayShowAnimation(float delay);
    // The label colour for the button's state now.
    Color LabelColour() const;

    void Update() override;
    void RemapReferences(const CloneMap& map) override;

private:
    Routine FadeInAfter(float delay);
    bool isSelected = false;
};

}  // namespace nadi
