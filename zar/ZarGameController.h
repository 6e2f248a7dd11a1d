#pragma once
// The quiz: multiple-choice questions with a bonus for a right answer that
// shrinks with every wrong pick, a countdown per question, lives, a progress
// bar, and up to four players taking turns on one device. The questions come
// from the scene, from the category wheel ("SetQuestions") or from a question
// document on the web, which is then kept for the rest of the run.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/Assets.h"
#include "platform/services/IAds.h"
#include "platform/ui/AnimationClip.h"
#include "platform/xml/Xml.h"
#include "zar/Player.h"
#include "shell/PlayRecord.h"
#include "zar/Question.h"

namespace nadi {

class FocusManager;
class Image;
class Text;
class IDownloadRequest;

class ZarGameController : public Component {
    NADI_COMPONENT(ZarGameController)
public:
    ZarGameController();

    Handle<FocusManager> eventSystem;
    std::vector<Player> players{Player{}};
    int currentPlayer = 0;
    bool playInTurns = true;
    float lives = 3;
    float livesBarWidth = 128;
    int numberOfPlayers = 4;
    Handle<Node> playersObject;
    Handle<Node> questionObject;
    Handle<Node> imageObject;
    Handle<Node> videoObject;
    Handle<Node> textObject, followupObject;
    std::vector<Handle<Node>> answerObjects;
    bool randomizeAnswers = true;
    int currentAnswer = 0;
    std::vector<std::string> tempAnswers;
    QuestionList questions = MakeQuestionList();
    // Filled by a successful web load and shared by every quiz for the run.
    static QuestionList questionsFromWeb;
    int firstQuestion = 1;
    int currentQuestion = -1;
    bool askingQuestion = false;
    bool randomizeQuestions = true;
    bool sortQuestions = true;
    int questionsPerGroup = 2;
    int defaultQuestionsPerGroup = 0;
    int questionCount = 0;
    int questionNumber = 0;
    Handle<Node> progressObject;
    Handle<Node> progressTabObject;
    Handle<Node> progressTextObject;
    float progressTabSize = 0;
    int questionLimit = 0;
    int questionLimitCount = 0;
    int correctAnswers = 0;
    int maximumMistakes = 2;
    int mistakeCount = 0;
    float timeLeft = 10;
    bool timerRunning = false;
    float bonus = 0;
    float bonusLoss = 0.5f;
    float highScore = 0;
    float imageCloseupZoom = 0;
    std::string xmlWebAddress;
    // Seconds a download may take before it counts as failed; a server that
    // never answers must not leave a child in front of a frozen quiz.
    float xmlLoadTimeout = 3;
    Handle<Node> xmlLoadErrorCanvas;
    XmlNodeList xmlRecords;
    Handle<Node> bonusObject;
    Handle<Node> startCanvas;
    Handle<Node> timerIcon;
    Handle<Image> timerBar;
    Handle<Text> timerText;
    Handle<Node> gameOverCanvas, victoryCanvas;
    Handle<Node> largerImageCanvas;
    bool isGameOver = false;
    std::string mainMenuLevelName = "Nadi_StartMenu";
    ClipPtr animationShow, animationHide, animationCorrect, animationWrong;
    ClipPtr animationQuestion;
    ClipRef soundQuestion, soundCorrect, soundWrong, soundTimeUp, soundGameOver, soundVictory;
    std::string soundSourceTag = "GameController";
    Handle<Node> soundSource;
    bool isPaused = false;
    int indexB = 0;
    int index = 0;
    bool keyboardControls = false;
    std::shared_ptr<IInterstitialAd> interstitial;
    AdRequest request;

    // The address that --questions-url gives every quiz of this run (empty: none).
    static void SetRunWebAddress(std::string url);
    static const std::string& RunWebAddress();
    // Forgets the downloaded list, as a new run of the program would.
    static void ForgetWebQuestions();

    // A scene that reads the web document itself (the wheel takes its slices
    // from it) has it fetched here: the loading line, the checks and the
    // failure panel are the quiz's. The reader says whether the document held
    // anything to play; it is called once, with a well-formed UTF-8 document.
    using DocumentReader = std::function<bool(const std::string& text)>;
    void FetchWebDocument(std::string url, DocumentReader reader, std::function<void(bool accepted)> done);
    // The web document of this run once it was read, for a later start.
    static const std::string& WebDocumentText();
    // The last game of the wheel: its results count every category played.
    bool progressOfEveryGame = false;
    // Whether the run's --questions-url becomes this quiz's xmlWebAddress; the
    // wheel reads that document itself, for its slices.
    bool takesRunWebAddress = true;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The document text, not a file. False when it was not read whole.
    bool LoadXml(const std::string& xmlPath);
    void SetQuestions(const std::any& setValue);
    void SetQuestions(QuestionList list) { questions = std::move(list); }

    void StartGame();
    void AskQuestion(bool animateQuestion);
    void ChooseAnswer(int answerIndex);
    void ShowResult(bool isCorrectAnswer);
    void ResetQuestion(float delay);
    void SkipQuestion();
    void ShowLargerImage();
    void RevealImage(float revealTime);
    void SetQuestionList();
    void ShuffleQuestions(std::vector<Question>& list);
    void ShuffleAnswers(std::vector<Answer>& list);
    void UpdateTime();
    void shareScreenShot() {}
    void Updatelives() {}

    // Players and results.
    void SetNumberOfPlayers(float setValue);
    void UpdatePlayers();
    void UpdateScore();
    void GameOver(float delay);
    void Victory(float delay);
    void Restart();
    void MainMenu();
    // The failure panel's way on: play the scene's own questions instead.
    void PlayOwnQuestions();

    // The question being asked, or null.
    const Question* CurrentQuestion() const;
    bool DownloadUnderWay() const { return download != nullptr; }

private:
    PlayRecord playRecord;  // the child's history: each answer and the game
    Routine StartGameRoutine();
    Routine FetchRoutine(std::string url, DocumentReader reader, bool& accepted);
    Routine FetchOnlyRoutine(std::string url, DocumentReader reader, std::function<void(bool)> done);
    Routine AskRoutine();
    Routine ResetRoutine(float delay);
    Routine RevealRoutine(float revealTime);
    Routine GameOverRoutine(float delay);
    Routine VictoryRoutine(float delay);

    bool ChooseQuestionSource(bool& mustDownload);
    bool HasQuestionToAsk() const;
    void ReportLoadError(const std::string& errorText);
    void ShowLoadingLine(bool shown);
    void ResetProgressTabs();
    float BestScore() const;
    void ShowErrorMessage(const std::string& message);
    void LayOutQuestion(Question& q);
    bool LimitReached();
    bool EndIfOutOfLives();
    void RequestInterstitialForEnd();
    void PlayClip(Node* node, const ClipPtr& clip, bool queued = false);
    void PlaySound(const ClipRef& clip);
    void SetBonusLabel();
    void SetFocus(Node* node);
    void UpdatePlayerDisplays();
    void FillResults(Node& canvas);
    Node* AnswerNode(int i) const;
    Player* Current();

    QuestionList ownQuestions;
    std::shared_ptr<IDownloadRequest> download;
    bool fetchOnly = false;     // the document was fetched for the scene, not to play at once
    int correctBeforeGame = 0;  // right answers of earlier games in this scene
    int limitsBeforeGame = 0;   // and their question limits
    int gamesStarted = 0;
};

}  // namespace nadi
