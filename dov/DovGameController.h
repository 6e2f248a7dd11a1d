#pragma once
// The pair-matching game. The board shows two groups of buttons; each pair
// has one button on each side, a picture and its word, or a word and a
// related word. The child taps one button and then its partner; a word
// button says its word when tapped, for a child who cannot read yet. The game
// plays once through one long list of pairs: each board takes the next few
// pairs, and each board holds more than the one before. The timer, score,
// pause and end screens are the timed-game skeleton's.
#include <string>
#include <vector>

#include "dov/PairTextText.h"
#include "platform/core/Handle.h"
#include "platform/services/Assets.h"
#include "shell/TimedGameController.h"

namespace nadi {

class Node;

// This game's row of the skeleton's differences: nothing happens at creation
// but the pause screen flashes at scene start; no time-bonus label; the clock
// runs from the first frame, with no running flag; the game-over screen
// follows half a second after the time is up; a loaded interstitial is always
// shown; no points until the scene sets them; levels count from 1.
inline constexpr TimedGameTraits kDovRow{
    .creation = TimedGameTraits::Creation::FlashPauseScreenAtStart,
    .findTimeBonusText = false,
    .countdownNeedsTimeRunning = false,
    .timeUpDelay = 0.5f,
    .endStart = TimedGameTraits::EndStart::FlagOnly,
    .interstitial = interstitials::kAlways,
    .bonusPerLevel = 0,
    .currentLevel = 1,
};

class DovGameController : public TimedGameController {
    NADI_COMPONENT(DovGameController)
public:
    DovGameController();

    // The content, filled by DovPairsImageText or DovPairsTextText.
    std::vector<Picture> pairs;
    std::vector<PairTextText> pairsTextText;

    // Set by the scene author.
    Handle<Node> defaultButton;  // every pair button is a copy of it
    Handle<Node> firstGroup;     // the first button of each pair
    Handle<Node> secondGroup;    // its partner
    bool randomizePairs = true;
    int pairsCount = 4;     // pairs on the next board
    int pairsIncrease = 2;  // added at each new board
    int pairsMaximum = 8;
    ClipRef soundSelect;

    // What "Text2" says on the two sides of the picture mode.
    static constexpr const char* kPictureSide = "Text1";
    static constexpr const char* kWordSide = "Text2";
    static constexpr float kWrongPairPenalty = 3;  // seconds off the clock
    static constexpr float kLevelUpDelay = 0.5f;
    static constexpr float kVictoryDelay = 0.5f;

    // In-place shuffles of the whole list, ascending.
    std::vector<Picture>& ShuffleSpritePairs(std::vector<Picture>& list);
    std::vector<PairTextText>& ShuffleTextTextPairs(std::vector<PairTextText>& list);

    // Build the next board at once: picture and word, or word and word.
    void UpdateLevel();
    void UpdateLevelTextText();

    // A tap on a pair button.
    void SelectObject(Node* selectedObject);
    Routine LevelUp(float delay);

    // What play has reached.
    const std::string& PairsType() const { return pairsType; }
    const std::vector<Handle<Node>>& PairsArray() const { return pairsArray; }
    int CurrentPair() const { return currentPair; }
    int PairsLeft() const { return pairsLeft; }
    bool FirstOfPair() const { return firstOfPair; }
    Node* FirstObject() const { return firstObject.Get(); }

protected:
    void StartGame() override;

private:
    // How one side's button is dressed from entry i of the list in play.
    struct Dressing {
        size_t listSize;
        void (DovGameController::*first)(Node& button, size_t i);
        void (DovGameController::*second)(Node& button, size_t i);
    };
    void BuildBoard(const Dressing& dressing);
    Node* MakeButton(Node& templateNode, Node* group);
    void AttachTapHandler(Node& templateNode);
    void MixSiblingOrder();
    void DressPicture(Node& button, size_t i);
    void DressPictureWord(Node& button, size_t i);
    void DressFirstWord(Node& button, size_t i);
    void DressSecondWord(Node& button, size_t i);
    void DressWord(Node& button, const std::string& word, const std::string& key);

    bool IsPair(Node& first, Node& selected) const;
    static Node* PictureSide(Node& a, Node& b);  // the picture button of the two, if any
    void Matched(Node& selected);
    void NotMatched(Node& selected);
    void SpeakPairWord(Node& first, Node& selected);
    // True when it spoke.
    bool SpeakTappedWord(Node& button);
    bool IsWordButton(Node& button) const;
    void ShowLevel();
    size_t ListInPlay() const;

    std::string pairsType;                 // "ImageText", "TextText", or empty with no content
    std::vector<Handle<Node>> pairsArray;  // this board's buttons, pair by pair; empty slots stay empty
    int currentPair = 0;                   // the next pair of the list to place; only grows
    int pairsLeft = 0;                     // placed and not matched yet
    bool firstOfPair = true;
    Handle<Node> firstObject;
    bool firstObjectSaid = false;  // its word was said as it was tapped
};

}  // namespace nadi
