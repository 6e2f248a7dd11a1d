#include "kip/KipGameController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Numbers.h"
#include "platform/services/ISettings.h"
#include "platform/services/ISpeech.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi {

namespace {

void PlayClip(Node& cell, std::string_view clip) {
    if (auto* animation = cell.Get<Animation>()) animation->Play(clip);
}

Image* ImageAt(Node& root, std::string_view path) {
    Node* n = root.Find(path);
    return n ? n->Get<Image>() : nullptr;
}

Text* TextAt(Node& root, std::string_view path) {
    Node* n = root.Find(path);
    return n ? n->Get<Text>() : nullptr;
}

}  // namespace

TimedGameTraits KipGameController::Row() {
    TimedGameTraits t;
    t.creation = TimedGameTraits::Creation::ShowPauseScreen;
    t.startAd = TimedGameTraits::StartAd::RequestInterstitial;
    t.levelLabel = TimedGameTraits::LevelLabel::Find;
    t.findTimeBonusText = true;
    t.countdownNeedsTimeRunning = true;
    t.pauseDeactivatesController = true;
    t.timeUpDelay = 1.5f;
    t.endStart = TimedGameTraits::EndStart::Standard;
    t.setsEndTitle = true;
    t.adShownWhen = TimedGameTraits::AdShownWhen::ScoreAtLeast;
    t.adThreshold = 500;
    t.adNotLoaded = TimedGameTraits::AdNotLoaded::RequestAgain;
    t.time = 10;
    t.bonusPerLevel = 100;
    t.timeBonusPerLevel = 5;
    t.currentLevel = 0;
    t.levelNamePrefix = "Level";
    t.mainMenuLevelName = "Nadi_StartMenu";
    return t;
}

KipGameController::KipGameController() : TimedGameController(Row()) {}

void KipGameController::FindGameNodes() {
    Node& self = GetNode();
    if (Node* grid = self.Child("GridObject")) gridObject = grid;
    if (Node* cell = self.Child("ImageObject")) {
        imageButton = cell->Get<Button>();
        cell->Hide();
    }
}

void KipGameController::StartGame() {
    Node& self = GetNode();
    if (PictureMode()) {
        if (Node* label = self.Find("ObjectIcon/Icon/Text")) label->Hide();
    } else if (Image* icon = ImageAt(self, "ObjectIcon/Icon")) {
        // Words only: the label on the icon shows, the icon's picture does not.
        icon->SetEnabled(false);
    }
    if (!PictureMode() && !WordMode()) {
        Log::Warning("No images/texts list found, please add a KipImages or KipTexts component to the gamecontroller");
        return;
    }
    StartRoutine(CreateLevel());
}

template <class List>
List KipGameController::Shuffle(List objects) {
    if (!objects) return objects;
    auto& items = *objects;
    const int length = int(items.size());
    Random& rng = GetEngine().Rng();
    for (index = 0; index < length; ++index) {
        const int r = rng.Range(index, length);
        std::swap(items[size_t(index)], items[size_t(r)]);
    }
    return objects;
}

PictureList KipGameController::ShuffleSprites(PictureList objects) { return Shuffle(std::move(objects)); }

TextList KipGameController::ShuffleTexts(TextList objects) { return Shuffle(std::move(objects)); }

int KipGameController::RandomTurn() { return GetEngine().Rng().Range(0, 360); }

std::string KipGameController::TargetName() const {
    Image* icon = ImageAt(GetNode(), "ObjectIcon/Icon");
    return icon ? icon->PictureName() : std::string();
}

void KipGameController::UpdateTargetLabel() {
    if (Text* label = TextAt(GetNode(), "ObjectIcon/Text"))
        label->text = TargetName() + " X" + std::to_string(numberOfHiddenObjects);
}

void KipGameController::OnClickWrong(Node& cell) {
    auto* button = cell.Get<Button>();
    if (!button) return;
    Handle<KipGameController> self(this);
    Handle<Button> target(button);
    button->AddListener([self, target] {
        if (self && target) self->WrongAnswer(target.Get());
    });
}

void KipGameController::OnClickCorrect(Node& cell) {
    auto* button = cell.Get<Button>();
    if (!button) return;
    // A target cell answers only as a target, whatever it was copied from.
    button->RemoveAllListeners();
    Handle<KipGameController> self(this);
    Handle<Button> target(button);
    button->AddListener([self, target] {
        if (self && target) self->StartRoutine(self->CorrectAnswer(target));
    });
}

Routine KipGameController::CreateLevel() {
    Engine& engine = GetEngine();
    Random& rng = engine.Rng();
    Node* grid = gridObject.Get();
    Button* templateButton = imageButton.Get();
    if (!grid || !templateButton) {
        Log::Error("KipGameController: the scene has no \"GridObject\" or \"ImageObject\" below the controller.");
        co_return;
    }
    const bool pictures = PictureMode();

    // 1.
    if (Text* label = levelText.Get()) label->text = levelNamePrefix + " " + std::to_string(currentLevel + 1);

    // 2.
    if (auto* layout = grid->Get<GridLayout>()) {
        const float gap = imageSize * gapRatio - 5;
        layout->cellSize = {imageSize, imageSize};
        layout->spacing = {gap, gap};
    }

    // 3.
    const Vec2 size = grid->Size();
    const Vec2 scale = grid->rect.localScale;
    const float pitch = imageSize * (gapRatio + 1);
    const int columns = pitch > 0 ? int(std::floor(size.x * scale.x / pitch)) : 0;
    const int rows = pitch > 0 ? int(std::floor(size.y * scale.y / pitch)) : 0;
    if (auto* layout = grid->Get<GridLayout>();
        layout && layout->constraint == GridLayout::Constraint::FixedColumnCount)
        layout->constraintCount = std::max(1, columns);  // the cells then fill exactly the rows counted here

    // 4.
    if (pictures) ShuffleSprites(imagesList);
    else ShuffleTexts(textsList);
    const int length = pictures ? int(imagesList->size()) : int(textsList->size());

    // 5.
    numberOfHiddenObjects =
        int(RoundHalfToEven(rng.Range(hiddenObjectsRange.x, std::max(hiddenObjectsRange.x, hiddenObjectsRange.y))));

    // 6. The fillers; the first one shows the target and becomes its first copy.
    int fillers = columns * rows + 1 - numberOfHiddenObjects;
    if (fillers < 1) {
        Log::Warning("KipGameController: the grid has room for fewer cells than copies of the target.");
        fillers = 1;
    }
    if (length < 2) {
        // Nothing else to fill with: the grid holds only the target's copies.
        Log::Warning("KipGameController: the list needs at least two entries to fill the grid.");
        fillers = 1;
    }
    for (index = 0; index < fillers; ++index) {
        Node* cell = engine.Instantiate(templateButton->GetNode(), grid);
        const int turn = RandomTurn();
        const int k = index == 0 ? 0 : rng.Range(1, length);
        Node* icon = cell->Child("Icon");
        Node* word = cell->Child("Text");
        if (pictures) {
            if (icon) {
                icon->rect.rotation = float(turn);
                if (auto* img = icon->Get<Image>()) img->picture = (*imagesList)[size_t(k)];
            }
            if (word) word->Hide();
        } else {
            if (word) {
                word->rect.rotation = float(turn);
                if (auto* t = word->Get<Text>()) t->text = (*textsList)[size_t(k)];
            }
            if (icon) icon->Hide();
        }
        OnClickWrong(*cell);
        cell->Show();
    }

    // 7.
    Node* first = grid->ChildAt(0);
    OnClickCorrect(*first);

    // 8.
    Node& self = GetNode();
    if (pictures) {
        if (Image* icon = ImageAt(self, "ObjectIcon/Icon")) icon->picture = (*imagesList)[0];
    } else if (Text* word = TextAt(self, "ObjectIcon/Icon/Text")) {
        word->text = (*textsList)[0];
    }

    // 9.
    UpdateTargetLabel();

    // 10. Only a sound switch that is fully on speaks.
    if (engine.Settings().GetFloat("SoundVolume", 1) == 1.0f) {
        const std::string name = TargetName();
        engine.Speech().Stop();
        if (!name.empty()) engine.Speech().Queue(name);
    }

    // 11.
    for (index = 1; index < numberOfHiddenObjects; ++index) {
        Node* copy = engine.Instantiate(*grid->ChildAt(0), grid);
        if (Node* icon = copy->Child("Icon")) icon->rect.rotation = float(RandomTurn());
        OnClickCorrect(*copy);
        copy->Show();
    }

    // 12. Mixed so that the copies of the target land anywhere.
    for (int i = grid->ChildCount() - 1; i >= 1; --i) {
        grid->ChildAt(rng.Range(0, i))->SetAsFirstSibling();
        grid->ChildAt(rng.Range(0, i))->SetAsLastSibling();
    }

    // 13. The layout places the cells before the clock runs.
    co_await EndOfFrame();

    timeRunning = true;
    co_await Seconds(0.5);

    for (Node* cell : grid->Children())
        if (auto* button = cell->Get<Button>()) button->SetEnabled(true);
    if (FocusManager* focus = eventSystem.Get())
        if (Node* cell = grid->Child("00")) focus->SetSelected(cell);
}

void KipGameController::WrongAnswer(Button* button) {
    PlayOneShot(soundWrong);
    if (button) PlayClip(button->GetNode(), "ImageWrong");
}

Routine KipGameController::CorrectAnswer(Handle<Button> button) {
    Button* found = button.Get();
    if (!found) co_return;
    Node& cell = found->GetNode();
    PlayOneShot(soundCorrect);
    PlayClip(cell, "ImageCorrect");
    const Color faded(1, 1, 1, 0.5f);
    if (PictureMode()) {
        if (Node* icon = cell.Child("Icon"))
            if (auto* img = icon->Get<Image>()) img->color = faded;
    } else if (Node* word = cell.Child("Text")) {
        if (auto* t = word->Get<Text>()) t->color = faded;
    }
    --numberOfHiddenObjects;
    UpdateTargetLabel();
    found->interactable = false;  // a found copy cannot count twice
    if (numberOfHiddenObjects > 0) co_return;

    // The level is done.
    timeRunning = false;
    Node* grid = gridObject.Get();
    if (!grid) co_return;
    for (Node* c : grid->Children())
        if (auto* b = c->Get<Button>()) b->SetEnabled(false);
    co_await Seconds(0.3);

    for (Node* c : grid->Children()) PlayClip(*c, "ImageOutro");
    score += bonusPerLevel;
    UpdateScore();
    co_await Seconds(0.5);

    grid->DestroyChildren();
    // Time ran out while the last copy was being found: the game-over screen
    // is already on its way, and no level or victory may follow it.
    if (isGameOver) co_return;
    if (imagesList && currentLevel < int(imagesList->size()) - 1) StartRoutine(LevelUp(0.2f));
    else if (textsList && currentLevel < int(textsList->size()) - 1) StartRoutine(LevelUp(0.2f));
    else StartRoutine(Victory(0.5f));
}

Routine KipGameController::LevelUp(float delay) {
    ShowTimeBonus(timeBonusPerLevel * float(currentLevel + 1));
    co_await Seconds(delay);

    // Below the minimum the minimum wins, even over the old size: a scene
    // that starts its cells smaller than the minimum gets them at the minimum.
    const float next = imageSize + imageSizeChange;
    if (next < minimumImageSize) imageSize = minimumImageSize;
    else if (next < imageSize) imageSize = next;
    ++currentLevel;
    if (Text* label = levelText.Get())
        if (auto* animation = label->GetNode().Get<Animation>()) animation->Play();
    if (PictureMode() || (textsList && !textsList->empty())) StartRoutine(CreateLevel());
    PlayOneShot(soundLevelUp);
}

}  // namespace nadi
