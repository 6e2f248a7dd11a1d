#pragma once
// What a quiz scene sets on its controller: the players it offers, the
// question panel and answer cards, the rules of play, the question source,
// the screens, clips and sounds. The controller only reads it; what changes
// during play is the controller's own.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/services/Assets.h"
#include "platform/ui/AnimationClip.h"
#include "zar/Player.h"
#include "zar/Question.h"

namespace nadi {

class Node;

struct QuizConfig {
    std::vector<Player> players{Player{}};
    bool playInTurns = true;
    float lives = 3;
    int numberOfPlayers = 4;  // offered at scene start; the start screen's slider changes the game's count
    Handle<Node> questionObject;
    std::vector<Handle<Node>> answerObjects;
    bool randomizeAnswers = true;
    QuestionList questions = MakeQuestionList();  // the scene's own questions
    int firstQuestion = 1;
    bool randomizeQuestions = true;
    bool sortQuestions = true;
    // Right answers per player in a bonus group. Play never changes it, so it
    // is also the default the group size is worked out from.
    int questionsPerGroup = 2;
    int questionLimit = 0;
    int maximumMistakes = 2;
    float bonusLoss = 0.5f;
    float imageCloseupZoom = 0;
    std::string xmlWebAddress;
    // Seconds a download may take before it counts as failed; a server that
    // never answers must not leave a child in front of a frozen quiz.
    float xmlLoadTimeout = 10;
    Handle<Node> xmlLoadErrorCanvas;
    Handle<Node> bonusObject;
    Handle<Node> startCanvas;
    Handle<Node> largerImageCanvas;
    std::string mainMenuLevelName = "Nadi_StartMenu";
    ClipPtr animationShow, animationHide, animationCorrect, animationWrong;
    ClipPtr animationQuestion;
    ClipRef soundQuestion, soundCorrect, soundWrong, soundTimeUp, soundGameOver, soundVictory;
    std::string soundSourceTag = "GameController";
    // The last game of the wheel: its results count every category played.
    bool progressOfEveryGame = false;
    // Whether the run's --questions-url replaces xmlWebAddress; the wheel
    // reads that document itself, for its slices.
    bool takesRunWebAddress = true;
};

}  // namespace nadi
