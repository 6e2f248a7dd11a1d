/*
 * Draws the category wheel from a template slice and steps through the categories one game at a
 * time. SetCategory turns the wheel to the current slice and sends its questions to the game
 * controller. StartGame starts the game, hides the used slice and moves currentCategory on, so
 * that showing the wheel again offers the next one. When the goal is reached, StartGame hands the
 * controller the wheel's own victory canvas and sound.
 */
#include "zar/ZarCategorySelector.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "zar/Category.h"
#include "zar/ZarGameController.h"

namespace nadi {

ZarCategorySelector::ZarCategorySelector() { RegisterOperation("StartGame", &ZarCategorySelector::StartGame); }

// Gives null past either end, which callers rely on once currentCategory has moved beyond the last
// category.
Category* ZarCategorySelector::CategoryAt(int i) const {
    if (i < 0 || i >= int(categories.size())) return nullptr;
    return categories[size_t(i)].Get();
}

std::vector<Handle<Category>>& ZarCategorySelector::ShuffleCategories(std::vector<Handle<Category>>& list) {
    ShuffleAscending(list, GetEngine().Rng());
    return list;
}

void ZarCategorySelector::Start() {
    Engine& engine = GetEngine();
    thisTransform = &GetNode();
    // Shuffled before BuildWheel, because slice i is drawn for categories[i] and SetCategory turns
    // the wheel by that same index.
    if (randomize) ShuffleCategories(categories);
    // A node found in the scene replaces the handle already set; a failed search leaves it as it
    // was.
    if (Node* wheel = engine.Find("CategoryWheel")) categoryWheelObject = wheel;
    if (Node* slice = engine.Find("CategoryWheel/WheelHolder/Wheel/Category")) categoryObject = slice;
    if (Node* controller = engine.FindWithTag("GameController")) gameController = controller;
    if (Node* pointer = engine.Find("CategoryWheel/Pointer")) wheelPointer = pointer;
    if (categoriesToVictory > int(categories.size())) {
        Log::Warning("[ZarCategorySelector] " + std::to_string(categoriesToVictory) + " categories to play, but only " +
                     std::to_string(categories.size()) + " on the wheel; the last one ends the quiz.");
        // With 5 wanted and 3 on the wheel the goal becomes 3, so the victory is set up as the
        // third game starts.
        categoriesToVictory = int(categories.size());
    }
    if (categoryWheelObject && categoryObject) BuildWheel();
    SetCategory(currentCategory);
}

void ZarCategorySelector::BuildWheel() {
    const int n = int(categories.size());
    if (n == 0) return;
    // With 8 categories a slice fills 0.125 of the circle and spans 45 degrees.
    sliceSize = 1.0f / float(n);
    sliceAngle = float(360 / n);
    Node* wheel = categoryWheelObject->Find("WheelHolder/Wheel");
    Node& slice = *categoryObject;
    for (int i = 0; i < n; ++i) {
        Category* category = CategoryAt(i);
        if (!category) continue;
        Node* copy = GetEngine().Instantiate(slice, wheel);
        copy->EditRect() = slice.rect;
        // With 8 slices, slice 3 stands at 3 * 45 = 135 degrees.
        copy->EditRect().rotation = sliceAngle * float(i);
        if (Node* fill = copy->Child("Slice"))
            if (Image* img = fill->Get<Image>()) {
                img->SetColor(category->categoryColor);
                img->SetFillAmount(sliceSize);
            }
        if (Node* text = copy->Child("Text"))
            if (Text* label = text->Get<Text>()) label->SetText(category->categoryName);
        category->categoryObject = copy;
        if (Node* icon = copy->Child("Icon")) {
            if (Image* img = icon->Get<Image>()) img->SetPicture(category->categoryIcon);
            // Turned about the wheel's centre into the middle of its slice.
            const float a = sliceAngle * 0.5f * 3.14159265f / 180.0f;
            // With 8 slices the half angle is 22.5 degrees, so an icon at (0, 100) moves to about
            // (-38, 92).
            const Vec2 p = icon->rect.anchoredPosition;
            icon->EditRect().anchoredPosition = {p.x * std::cos(a) - p.y * std::sin(a),
                                                 p.x * std::sin(a) + p.y * std::cos(a)};
            icon->EditRect().rotation += sliceAngle * 0.5f;
        }
    }
    // Hidden once the copies are made, so the template does not show as an extra slice.
    slice.Hide();
}

void ZarCategorySelector::ReplaceCategories(std::vector<Handle<Category>> list) {
    // The old slices are reached through the old categories, so they must go before the list is
    // replaced.
    for (auto& c : categories)
        if (Category* old = c.Get())
            if (Node* sliceNode = old->categoryObject.Get()) sliceNode->Destroy();
    categories = std::move(list);
    currentCategory = 0;
    if (randomize) ShuffleCategories(categories);
    // The goal is lowered to fit a shorter list, but a longer one does not raise it again.
    if (categoriesToVictory > int(categories.size())) categoriesToVictory = int(categories.size());
    if (categoryWheelObject && categoryObject) {
        categoryObject->Show();  // the template, hidden by the last build
        BuildWheel();
    }
    SetCategory(currentCategory);
}

void ZarCategorySelector::OnEnable() { SetCategory(currentCategory); }

void ZarCategorySelector::SetCategory(int setValue) {
    if (!categoryWheelObject) return;
    // Turning back by the same angle cancels the slice's own: -135 degrees brings slice 3 to where
    // slice 0 rests. The turn uses currentCategory and the questions use setValue, so a caller
    // must pass the current index for them to match.
    if (Node* wheel = categoryWheelObject->Find("WheelHolder/Wheel"))
        wheel->EditRect().rotation = -float(currentCategory) * sliceAngle;
    if (Animation* spin = categoryWheelObject->Get<Animation>()) spin->Play();
    Category* category = CategoryAt(setValue);
    if (gameController && category) gameController->SendMessage("SetQuestions", category->questions);
}

void ZarCategorySelector::StartGame() {
    if (gameController) gameController->SendMessage("StartGame");
    if (Category* category = CategoryAt(currentCategory)) {
        if (Node* sliceNode = category->categoryObject.Get()) sliceNode->Hide();
        category->alreadyUsed = true;
    }
    ++currentCategory;
    // Reached as the last game starts, not as it ends, so the controller already holds the wheel's
    // victory while that game is played. With a goal of 3, the third call raises the index from 2
    // to 3.
    if (currentCategory >= categoriesToVictory && gameController) {
        if (auto* controller = gameController->Get<ZarGameController>()) {
            controller->screens.victoryCanvas = victoryCanvas;
            controller->config.soundVictory = soundVictory;
            controller->config.progressOfEveryGame = true;
        }
    }
}

}  // namespace nadi
