#include "vek/VekGameController.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Numbers.h"
#include "platform/services/ISettings.h"
#include "platform/services/ISpeech.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "shell/CellGrid.h"
#include "shell/SettingsKeys.h"
#include "shell/Speaking.h"
#include "vek/VekShuffle.h"

namespace nadi {

namespace {

void PlayState(Node& node, std::string_view state) {
    if (auto* animator = node.Get<Animator>()) animator->Play(state);
}

Text* WordLabel(Node& button) {
    Node* label = button.Child("Text");
    return label ? label->Get<Text>() : nullptr;
}

std::string WordOn(Node& button) {
    Text* label = WordLabel(button);
    return label ? label->text : std::string();
}

// The reveal's tint runs from black to white at this pace per second, and
// lasts this long before it settles on white.
constexpr float kRevealRate = 5;
constexpr float kRevealTime = 0.6f;

}  // namespace

Node* VekGameController::StartScreen() const {
    if (Node* screen = startCanvas.Get()) return screen;
    return GetEngine().Find("StartCanvas");
}

void VekGameController::FindGameNodes() {
    Engine& engine = GetEngine();
    if (Node* holder = engine.Find("ShapeHolder")) shapeHolder = holder;
    if (!answersHolder)
        if (Node* answers = engine.Find("Answers")) answersHolder = answers;
    if (!startCanvas)
        if (Node* screen = engine.Find("StartCanvas")) startCanvas = screen;
}

void VekGameController::StartGame() {
    // A picture the scene could not load has no word to ask for.
    const auto missing = std::remove(shapeList.begin(), shapeList.end(), Picture{});
    if (missing != shapeList.end()) {
        Log::Warning("VekGameController: empty entries left out of the picture list: " +
                     std::to_string(shapeList.end() - missing) + ".");
        shapeList.erase(missing, shapeList.end());
    }
    allAnswers.clear();
    for (const Picture& picture : shapeList) allAnswers.push_back(picture->name);
    ShuffleArray(shapeList, GetEngine().Rng());

    if (shapeList.empty()) {
        Log::Warning("VekGameController: the picture list is empty; there is nothing to ask.");
        return;
    }
    if (!shapeHolder || !answersHolder) {
        Log::Error("VekGameController: the scene has no \"ShapeHolder\" or no \"Answers\".");
        return;
    }
    BenchSpareButtons();
    StartRoutine(UpdateLevel());
    for (Node* button : AnswerButtons()) button->Show();
    shapeHolder->Show();
}

// One word per button: with fewer pictures than buttons the extra buttons
// would have no word to show (or show a word twice, and then two buttons
// would be right), so they sit the game out, hidden.
void VekGameController::BenchSpareButtons() {
    spareButtons.clear();
    Node* holder = answersHolder.Get();
    const int buttons = holder->ChildCount();
    const int words = int(allAnswers.size());
    if (buttons <= words) return;
    Log::Warning("VekGameController: only " + std::to_string(words) + " of the " + std::to_string(buttons) +
                 " answer buttons can get a word; the others are hidden.");
    for (int i = words; i < buttons; ++i) {
        Node* spare = holder->ChildAt(i);
        spare->Hide();
        spareButtons.emplace_back(spare);
    }
}

std::vector<Node*> VekGameController::AnswerButtons() const {
    std::vector<Node*> out;
    Node* holder = answersHolder.Get();
    if (!holder) return out;
    for (Node* child : holder->Children()) {
        const bool spare = std::any_of(spareButtons.begin(), spareButtons.end(),
                                       [child](const Handle<Node>& s) { return s.Get() == child; });
        if (!spare && !child->IsDestroying()) out.push_back(child);
    }
    return out;
}

void VekGameController::BindAnswerButton(Node& button) {
    if (auto* control = button.Get<Button>()) BindTap(*control, *this, &VekGameController::ChooseAnswer);
}

void VekGameController::SetButtonsInteractable(bool interactable) {
    for (Node* button : AnswerButtons())
        if (auto* control = button->Get<Button>()) control->interactable = interactable;
}

void VekGameController::PlayHolderState(std::string_view state) {
    if (Node* holder = shapeHolder.Get()) PlayState(*holder, state);
}

Routine VekGameController::UpdateLevel() {
    Node* holder = shapeHolder.Get();
    if (!holder || objectIndex < 0 || objectIndex >= int(shapeList.size())) co_return;

    for (Node* button : AnswerButtons()) {
        if (auto* control = button->Get<Button>()) control->interactable = true;
        PlayState(*button, "ButtonShow");
    }

    // The picture, drawn black: only its outline shows until it is revealed.
    const Picture& picture = shapeList[size_t(objectIndex)];
    const std::string word = picture->name;
    if (auto* image = holder->Get<Image>()) {
        image->SetPicture(picture);
        image->SetColor(Color(0, 0, 0, 1));
    }
    holder->name = word;
    PlayState(*holder, "ObjectShow");

    DealWords(word);
    MixButtons();

    // The layout places the buttons before the clock runs.
    co_await EndOfFrame();

    GetCountdown().Start();
    for (Node* button : AnswerButtons())
        if (auto* control = button->Get<Button>()) control->SetEnabled(true);
    FocusFirstAnswer();
}

void VekGameController::DealWords(const std::string& word) {
    ShuffleArray(allAnswers, GetEngine().Rng());
    const std::vector<Node*> buttons = AnswerButtons();
    bool dealt = false;
    for (size_t i = 0; i < buttons.size() && i < allAnswers.size(); ++i) {
        if (Text* label = WordLabel(*buttons[i])) label->SetText(allAnswers[i]);
        dealt = dealt || allAnswers[i] == word;
    }
    // The word was not among those dealt: the first button gets it, and the
    // mixing that follows still puts it anywhere.
    if (!dealt && !buttons.empty())
        if (Text* label = WordLabel(*buttons.front())) label->SetText(word);
}

void VekGameController::MixButtons() {
    Random& rng = GetEngine().Rng();
    // Each position in turn: whichever button stands there now goes to the
    // front or to the back.
    const size_t count = AnswerButtons().size();
    for (size_t i = 0; i < count; ++i) {
        Node* button = AnswerButtons()[i];
        if (rng.Value() > 0.5f) button->SetAsFirstSibling();
        else button->SetAsLastSibling();
    }
}

void VekGameController::FocusFirstAnswer() {
    FocusManager* focus = Focus();
    const std::vector<Node*> buttons = AnswerButtons();
    if (!focus || buttons.empty()) return;
    // Behind the start or pause screen the focus stays on that screen's
    // buttons; the first answer gets it when the pause ends.
    if (IsPaused()) focusAfterPause = buttons.front();
    else focus->SetSelected(buttons.front());
}

void VekGameController::ChooseAnswer(Node* answerButton) {
    Node* holder = shapeHolder.Get();
    if (!answerButton || !holder) return;
    // The play area stays awake behind the start and pause screens, where a
    // tap cannot reach the answers but the keyboard focus might: nothing is
    // answered while the game stands still.
    if (IsPaused()) return;

    const std::string word = holder->name;
    ReportAnswer(word, WordOn(*answerButton) == word);
    if (WordOn(*answerButton) == word) {
        GetCountdown().Stop();
        ChangeScore(bonusPerLevel);
        if (Text* label = displays.timeBonusText.Get()) {
            label->GetNode().Show();
            label->SetText("+" + ShortestDecimal(timeBonus));
            if (auto* animation = label->GetNode().Get<Animation>()) animation->Play();
        }
        GetCountdown().SetTimeLeft(TimeLeft() + timeBonus);
        PlayState(*answerButton, "ButtonCorrect");
        if (ParticleEffect* effect = revealEffect.Get()) effect->Play();
        SpeakWord(word);
        PlayOneShot(soundCorrect);
        StartRoutine(RevealObject());
    } else {
        // The clock runs on; nothing is added or taken away.
        PlayState(*answerButton, "ButtonWrong");
        PlayOneShot(soundWrong);
    }

    // One answer per picture.
    SetButtonsInteractable(false);
    StartRoutine(LevelUp());
}

void VekGameController::SpeakWord(const std::string& word) { SpeakIfSoundOn(GetEngine(), word); }

void VekGameController::SayAnswer(Node& answerButton) {
    if (Engine* engine = answerButton.GetEngine()) SpeakIfSoundOn(*engine, WordOn(answerButton));
}

Routine VekGameController::RevealObject() {
    PlayHolderState("ObjectReveal");
    float remaining = kRevealTime;
    while (remaining > 0) {
        const float frame = GetTime().deltaTime;
        if (Node* holder = shapeHolder.Get())
            if (auto* image = holder->Get<Image>()) {
                const float f = std::clamp(kRevealRate * frame, 0.0f, 1.0f);
                Color& c = image->Edit().color;
                c = Color(c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a + (1 - c.a) * f);
            }
        co_await Seconds(frame);
        remaining -= GetTime().deltaTime;
    }
    if (Node* holder = shapeHolder.Get())
        if (auto* image = holder->Get<Image>()) image->SetColor(Color::White());
}

Routine VekGameController::LevelUp() {
    co_await Seconds(1);

    PlayHolderState("ObjectHide");
    for (Node* button : AnswerButtons()) PlayState(*button, "ButtonHide");
    co_await Seconds(0.5);

    ++objectIndex;
    if (objectIndex >= int(shapeList.size())) StartRoutine(Victory(0.5f));
    else if (!IsGameOver()) StartRoutine(UpdateLevel());
}

void VekGameController::TimeUpExtras() {
    PlayHolderState("ObjectHide");
    for (Node* button : AnswerButtons()) {
        if (auto* control = button->Get<Button>()) control->interactable = false;
        PlayState(*button, "ButtonHide");
    }
}

void VekGameController::Update() {
    TimedGameController::Update();
    if (IsPaused()) return;
    // The pause key also ends the start screen's pause; the screen must not
    // then stay over a game whose clock is running.
    if (Node* screen = startCanvas.Get(); screen && screen->ActiveSelf()) screen->Hide();
    if (Node* first = focusAfterPause.Get()) {
        if (FocusManager* focus = Focus()) focus->SetSelected(first);
        focusAfterPause.Reset();
    }
    // Once the child can see the first picture: later pictures ask the same.
    if (!questionSaid && TimeRunning() && !IsGameOver()) {
        questionSaid = true;
        if (Text* question = questionLabel.Get()) SpeakIfSoundOn(GetEngine(), question->text);
    }
}

}  // namespace nadi
