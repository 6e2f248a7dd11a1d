#pragma once
// The reveal-the-picture game. A picture shows as a black silhouette above a
// row of answer buttons, each with a word; the child taps the word that names
// it. A right answer fades the picture into its colours, speaks the word and
// adds points and time; a wrong one only shows that it was wrong. Either way
// the next picture follows, every picture of the list is asked once in a
// shuffled order, and the last one leads to the victory screen. The game waits
// behind its start screen, at time scale 0, until the start button unpauses
// it. The timer, score, pause and end screens are the timed-game skeleton's.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/services/Assets.h"
#include "shell/TimedGameController.h"

namespace nadi {

class Node;
class ParticleEffect;
class Text;

// What this game does differently in the skeleton: it waits behind a start
// screen, finds its picture before the score display, has no level label,
// keeps the play area awake in a pause (so the pause key ends it too), ends
// only once, and goes back to its own menu.
inline constexpr TimedGameTraits kVekRow{
    .creation = TimedGameTraits::Creation::ShowPauseScreenThenStart,
    .gameNodesBeforeScore = true,
    .levelLabel = TimedGameTraits::LevelLabel::Skip,
    .pauseDeactivatesController = false,
    .endStart = TimedGameTraits::EndStart::OnceStoppingTimerAnimation,
    .mainMenuLevelName = "VekStartMenu",
};

class VekGameController : public TimedGameController {
    NADI_COMPONENT(VekGameController)
public:
    VekGameController() : TimedGameController(kVekRow) {}

    // Set by the scene.
    std::vector<Picture> shapeList;  // a picture's own name is its word
    int shapeIndex = 0;              // kept for scenes that set it; the play does not read it
    Handle<Node> shapeHolder;        // "ShapeHolder": an image and an animator
    Handle<Node> answersHolder;      // its children are the answer buttons ("Answers" if not set)
    Handle<ParticleEffect> revealEffect;
    float bonusMultiplier = 1;       // kept for scenes that set it; nothing multiplies the points
    float timeBonus = 3;             // seconds a right answer adds
    float timeBetweenQuestions = 1;  // kept for scenes that set it; the pause after an answer is 1 s
    Handle<Node> startCanvas;        // "StartCanvas" if not set
    Handle<Text> questionLabel;      // said aloud when the first picture opens, if set

    // The words of all pictures, and the picture being asked.
    const std::vector<std::string>& AllAnswers() const { return allAnswers; }
    int ObjectIndex() const { return objectIndex; }

    // The scene's answer buttons call this with their own node.
    void ChooseAnswer(Node* answerButton);
    // Says the word on an answer button without choosing it: its speaker's tap.
    static void SayAnswer(Node& answerButton);
    // Makes a tap on `button` answer with it.
    void BindAnswerButton(Node& button);

    Routine UpdateLevel();
    Routine RevealObject();
    Routine LevelUp();

    // The answer buttons taking part, in child order. A list with fewer
    // pictures than buttons leaves the extra buttons out, hidden.
    std::vector<Node*> AnswerButtons() const;

    void Update() override;

protected:
    void FindGameNodes() override;
    void StartGame() override;
    void TimeUpExtras() override;
    Node* StartScreen() const override;

private:
    void DealWords(const std::string& word);
    void MixButtons();
    void SetButtonsInteractable(bool interactable);
    void PlayHolderState(std::string_view state);
    void FocusFirstAnswer();
    void SpeakWord(const std::string& word);
    void BenchSpareButtons();

    std::vector<std::string> allAnswers;     // one word per picture
    int objectIndex = 0;                     // position in shapeList of the picture being asked
    std::vector<Handle<Node>> spareButtons;  // left out: more buttons than words
    Handle<Node> focusAfterPause;            // the first answer, set up while a screen covered the game
    bool questionSaid = false;               // the question is said once, with the first picture
};

}  // namespace nadi
