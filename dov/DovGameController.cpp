#include "dov/DovGameController.h"

#include <algorithm>

#include "platform/core/Catalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Numbers.h"
#include "platform/services/ISpeech.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/CellGrid.h"
#include "shell/Speaking.h"

namespace nadi {

namespace {

Text* LabelOf(Node& button, std::string_view child) {
    Node* n = button.Child(child);
    return n ? n->Get<Text>() : nullptr;
}

std::string TextOf(Node& button, std::string_view child) {
    Text* t = LabelOf(button, child);
    return t ? t->text : std::string();
}

void SetText(Node& button, std::string_view child, std::string text) {
    if (Text* t = LabelOf(button, child)) t->SetText(std::move(text));
}

Image* PictureOf(Node& button) {
    Node* n = button.Child("Image");
    return n ? n->Get<Image>() : nullptr;
}

std::string PictureNameOf(Node& button) {
    Image* image = PictureOf(button);
    return image ? image->PictureName() : std::string();
}

// The word a button stands for in the child's history: its word, else its picture's name.
std::string WordOf(Node& button) {
    std::string word = TextOf(button, "Text");
    return word.empty() ? PictureNameOf(button) : word;
}

// A copy is named after what it shows, so the board reads plainly in a dump
// and a pair can be tapped by its word from the control mode.
// Path separators would make it unreachable, so they become underscores.
void NameAfter(Node& button, std::string word) {
    std::replace(word.begin(), word.end(), '/', '_');
    std::replace(word.begin(), word.end(), '#', '_');
    button.name = word.empty() ? "Pair" : std::move(word);
}

void ShowChild(Node& button, std::string_view child, bool on) {
    if (Node* n = button.Child(child)) n->SetActive(on);
}

void PlayState(Node& button, std::string_view state) {
    if (auto* animator = button.Get<Animator>()) animator->Play(state);
}

}  // namespace

DovGameController::DovGameController() : TimedGameController(kDovRow) {}

void DovGameController::StartGame() {
    if (Node* templateNode = defaultButton.Get()) AttachTapHandler(*templateNode);
    if (!pairs.empty()) {
        pairsType = "ImageText";
        if (randomizePairs) ShuffleSpritePairs(pairs);
        UpdateLevel();
    } else if (!pairsTextText.empty()) {
        pairsType = "TextText";
        if (randomizePairs) ShuffleTextTextPairs(pairsTextText);
        UpdateLevelTextText();
    } else {
        // The clock still runs, so the game ends by time as usual.
        Log::Warning(
            "DovGameController: no pairs to play; add a DovPairsImageText or DovPairsTextText with entries");
    }
}

std::vector<Picture>& DovGameController::ShuffleSpritePairs(std::vector<Picture>& list) {
    ShuffleAscending(list, GetEngine().Rng());
    return list;
}

std::vector<PairTextText>& DovGameController::ShuffleTextTextPairs(std::vector<PairTextText>& list) {
    ShuffleAscending(list, GetEngine().Rng());
    return list;
}

size_t DovGameController::ListInPlay() const {
    return pairsType == "TextText" ? pairsTextText.size() : pairs.size();
}

void DovGameController::ShowLevel() {
    if (Text* label = displays.levelText.Get())
        label->SetText(Shown(levelNamePrefix + " {0}", {std::to_string(currentLevel)}));
}

void DovGameController::UpdateLevel() {
    ShowLevel();
    BuildBoard({pairs.size(), &DovGameController::DressPicture, &DovGameController::DressPictureWord});
}

void DovGameController::UpdateLevelTextText() {
    ShowLevel();
    BuildBoard(
        {pairsTextText.size(), &DovGameController::DressFirstWord, &DovGameController::DressSecondWord});
}

// Picture mode: the first button shows the picture on its own background,
// and "Text2" only says which side it is on.
void DovGameController::DressPicture(Node& button, size_t i) {
    if (auto* background = button.Get<Image>()) background->SetEnabled(true);
    ShowChild(button, "Text", false);
    SetText(button, "Text2", kPictureSide);
    if (Image* image = PictureOf(button)) image->SetPicture(pairs[i]);
    NameAfter(button, pairs[i] ? pairs[i]->name : std::string());
}

void DovGameController::DressPictureWord(Node& button, size_t i) {
    ShowChild(button, "Image", false);
    ShowChild(button, "Text", true);
    SetText(button, "Text", pairs[i] ? pairs[i]->name : std::string());
    SetText(button, "Text2", kWordSide);
    NameAfter(button, pairs[i] ? pairs[i]->name : std::string());
}

// Word mode: both buttons carry the pair's key, its second word, in "Text2".
void DovGameController::DressFirstWord(Node& button, size_t i) {
    DressWord(button, pairsTextText[i].firstText, pairsTextText[i].secondText);
}

void DovGameController::DressSecondWord(Node& button, size_t i) {
    DressWord(button, pairsTextText[i].secondText, pairsTextText[i].secondText);
}

void DovGameController::DressWord(Node& button, const std::string& word, const std::string& key) {
    ShowChild(button, "Image", false);
    ShowChild(button, "Text", true);
    SetText(button, "Text", word);
    SetText(button, "Text2", key);
    NameAfter(button, word);
}

void DovGameController::BuildBoard(const Dressing& dressing) {
    Node* templateNode = defaultButton.Get();
    if (!templateNode || dressing.listSize == 0) return;
    templateNode->Hide();

    // A board of no pairs would place a lone first button that nothing can
    // ever match, and the game would stand still until the time runs out.
    if (pairsCount < 1) {
        Log::Warning("DovGameController: pairsCount " + std::to_string(pairsCount) +
                     " is below one pair; the board holds one pair");
    }
    const int start = currentPair;
    const int count = std::max(1, pairsCount);
    pairsArray.assign(size_t(2 * count), Handle<Node>());

    FocusManager* focus = Focus();
    const int length = int(dressing.listSize);
    int k = 0;
    for (int i = currentPair; i < length; ++i, ++k) {
        Node* button;
        if (firstOfPair) {
            button = MakeButton(*templateNode, firstGroup.Get());
            (this->*dressing.first)(*button, size_t(i));
            firstOfPair = false;
            --i;  // the partner is built from the same entry
        } else {
            button = MakeButton(*templateNode, secondGroup.Get());
            (this->*dressing.second)(*button, size_t(i));
            firstOfPair = true;
            ++currentPair;
            ++pairsLeft;
        }
        button->Show();
        if (focus) focus->SetSelected(button);  // the last button made keeps it
        pairsArray[size_t(k)] = button;
        if (currentPair == start + count) break;
    }
    firstOfPair = true;
    MixSiblingOrder();
}

Node* DovGameController::MakeButton(Node& templateNode, Node* group) {
    Node* clone = GetEngine().Instantiate(templateNode);  // it carries the template's tap handler
    if (group) {
        clone->SetParent(group);
        clone->EditRect().localScale = templateNode.rect.localScale;
        clone->SetWorldPosition(templateNode.WorldPosition());
    }
    return clone;
}

// One handler on the template, which every copy carries: a tap selects the
// button that was tapped.
void DovGameController::AttachTapHandler(Node& templateNode) {
    if (auto* b = templateNode.Get<Button>()) BindTap(*b, *this, &DovGameController::SelectObject);
}

// Each group's layout places its buttons in child order, so mixing the order
// mixes the board; a button only moves among the buttons of its own group.
void DovGameController::MixSiblingOrder() {
    Random& rng = GetEngine().Rng();
    const int n = int(pairsArray.size());
    for (int m = n - 1; m >= 1; --m) {
        if (Node* b = pairsArray[size_t(rng.Range(0, m))].Get()) b->SetAsFirstSibling();
        if (Node* b = pairsArray[size_t(rng.Range(0, m))].Get()) b->SetAsLastSibling();
    }
}

void DovGameController::SelectObject(Node* selected) {
    // Once the time is up or the board is won, taps no longer score: the end
    // screen is on its way.
    if (!selected || IsGameOver()) return;
    if (firstOfPair) {
        PlayState(*selected, "PairSelect");
        firstObject = selected;
        firstOfPair = false;
        PlayOneShot(soundSelect);
        firstObjectSaid = SpeakTappedWord(*selected);
        return;
    }
    Node* first = firstObject.Get();
    if (first && selected != first && selected->Parent() == first->Parent() && !IsPair(*first, *selected)) {
        // Another button of the same side is no answer, only a new choice: a
        // child who cannot read taps the words to hear them before matching.
        PlayState(*first, "PairIdle");
        PlayState(*selected, "PairSelect");
        firstObject = selected;
        PlayOneShot(soundSelect);
        SpeakTappedWord(*selected);
        return;
    }
    if (selected == first) {
        PlayState(*selected, "PairIdle");  // changed their mind: no cost
        SpeakTappedWord(*selected);
    } else if (first && IsPair(*first, *selected)) {
        ReportAnswer(WordOf(*first), true);
        Matched(*selected);  // the match says its word itself
    } else {
        if (first) ReportAnswer(WordOf(*first), false);
        NotMatched(*selected);
        SpeakTappedWord(*selected);
    }
    firstOfPair = true;
}

// A child who cannot read yet hears a word by tapping it, so the words can be
// told apart before a pair is chosen. Only a sound switch that is fully on
// speaks, as in the other games; what was still being said gives way.
bool DovGameController::SpeakTappedWord(Node& button) {
    if (!IsWordButton(button)) return false;
    // A blank button has nothing to say and leaves what is being said.
    const std::string word = TextOf(button, "Text");
    return !word.empty() && SpeakIfSoundOn(GetEngine(), word);
}

bool DovGameController::IsWordButton(Node& button) const {
    Node* word = button.Child("Text");
    return word && word->ActiveSelf() && TextOf(button, "Text2") != kPictureSide;
}

// A picture matches exactly the word that is its name, whichever was tapped
// first. The sides are told by the markers the builder wrote, not by what the
// template left on the unused children: a template whose picture and text are
// both empty would otherwise match every picture with every word.
bool DovGameController::IsPair(Node& first, Node& selected) const {
    if (pairsType == "ImageText") {
        Node* picture = PictureSide(first, selected);
        Node* word = picture == &first ? &selected : &first;
        return picture && TextOf(*word, "Text2") == kWordSide &&
               PictureNameOf(*picture) == TextOf(*word, "Text");
    }
    // A word matches every button that carries the same key.
    return TextOf(first, "Text2") == TextOf(selected, "Text2");
}

Node* DovGameController::PictureSide(Node& a, Node& b) {
    if (TextOf(a, "Text2") == kPictureSide) return &a;
    if (TextOf(b, "Text2") == kPictureSide) return &b;
    return nullptr;
}

void DovGameController::Matched(Node& selected) {
    Node& first = *firstObject.Get();
    if (selected.Get<Animator>()) {
        PlayState(first, "PairCorrect");
        PlayState(selected, "PairCorrect");
    }
    SpeakPairWord(first, selected);
    ChangeScore(bonusPerLevel);
    for (Node* b : {&first, &selected})
        if (auto* button = b->Get<Button>()) {
            button->interactable = false;
            button->RemoveAllListeners();
        }
    PlayOneShot(soundCorrect);
    if (--pairsLeft <= 0) StartRoutine(LevelUp(kLevelUpDelay));
}

void DovGameController::NotMatched(Node& selected) {
    if (selected.Get<Animator>()) {
        if (Node* first = firstObject.Get()) PlayState(*first, "PairWrong");
        PlayState(selected, "PairWrong");
    }
    PlayOneShot(soundWrong);
    // May go below 0: the countdown's time-up takes it.
    GetCountdown().SetTimeLeft(TimeLeft() - kWrongPairPenalty);
}

// The picture mode speaks the pair's word whichever side came first; the
// word mode speaks the word tapped first. Silent while sound is off, and in
// a scene with no sound source at all.
void DovGameController::SpeakPairWord(Node& first, Node& selected) {
    Node* source = SoundSource();
    auto* audio = source ? source->Get<AudioSource>() : nullptr;
    if (!audio || audio->volume <= 0) return;
    Node* spoken = &first;
    if (pairsType == "ImageText" && PictureSide(first, selected) == &first) spoken = &selected;
    // A word card tapped first was said then; once is enough.
    if (spoken == &first && firstObjectSaid) return;
    const std::string word = TextOf(*spoken, "Text");
    if (!word.empty()) GetEngine().Speech().Queue(word);
}

Routine DovGameController::LevelUp(float delay) {
    co_await Seconds(delay);

    // The time ran out during the wait: the game-over screen is already on
    // its way, and no board or victory may follow it.
    if (IsGameOver()) co_return;
    for (Handle<Node>& slot : pairsArray)
        if (Node* b = slot.Get()) b->Hide();
    pairsArray.clear();

    if (size_t(currentPair) < ListInPlay()) {
        ++currentLevel;
        pairsCount = std::clamp(pairsCount + pairsIncrease, 0, pairsMaximum);
        PlayOneShot(soundLevelUp);
        if (pairsType == "TextText")
            UpdateLevelTextText();
        else
            UpdateLevel();
    } else {
        StartRoutine(Victory(kVictoryDelay));
    }
}

}  // namespace nadi
