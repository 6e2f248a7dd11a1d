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
#include "platform/services/IDownload.h"
#include "platform/xml/Xml.h"
#include "shell/PlayRecord.h"
#include "shell/TimedGameParts.h"
#include "zar/QuizConfig.h"

namespace nadi {

struct ZarXmlReadResult;

class FocusManager;
class Image;
class Text;

class ZarGameController : public Component {
    NADI_COMPONENT(ZarGameController)
public:
    ZarGameController();

    // Set by the scene.
    QuizConfig config;
    // The timer icon, its bar and seconds; what the scene left empty is
    // looked up by its stock name at scene start.
    TimedGameDisplays displays;
    // The game-over and victory screens and the stored high score. The wheel
    // hands over its own victory screen for its last category.
    EndScreens screens;

    // Filled by a successful web load and shared by every quiz for the run.
    static QuestionList questionsFromWeb;

    // Forgets the downloaded list, as a new run of the program would.
    static void ForgetWebQuestions();

    // A scene that reads the web document itself (the wheel takes its slices
    // from it) has it fetched here: the loading line, the checks and the
    // failure panel are the quiz's. The reader says whether the document held
    // anything to play; it is called once, with a well-formed UTF-8 document
    // parsed within the question reader's limits.
    using DocumentReader = std::function<bool(const std::shared_ptr<const XmlDocument>& document)>;
    void FetchWebDocument(std::string url, DocumentReader reader, std::function<void(bool accepted)> done);
    // The web document of this run once it was read, for a later start.
    static const std::string& WebDocumentText();

    void Start() override;
    void Update() override;
    // Every frame only while the progress row slides or the bar refills; the
    // question's clock asks for a frame when its bar or number changes. A
    // start card or an end card left waiting lets the window sleep.
    bool WantsFrames() const override;
    double SecondsUntilWanted() const override;
    // A quiz left before its end still counts in the history when anything was answered.
    void OnDestroy() override;

    // The document text, not a file. False when it was not read whole.
    bool LoadXml(const std::string& xmlPath);
    // The same for a document already parsed (ZarXmlReader::Parse).
    bool LoadDocument(const std::shared_ptr<const XmlDocument>& document);
    void SetQuestions(const std::any& setValue);
    void SetQuestions(QuestionList list) { questions = std::move(list); }

    void StartGame();
    void AskQuestion(bool animateQuestion);
    void ChooseAnswer(int answerIndex);
    void ShowResult(bool isCorrectAnswer);
    // A right answer to a question with several: false while others are
    // still to be found (the question stays open), true when it completes it
    // or the question has only one.
    bool TakeOneOfSeveral(const Question& q, Node* chosen);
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

    // The state of play, for the scene's helpers and for tests.
    bool AskingQuestion() const { return askingQuestion; }
    bool TimerRunning() const { return countdown.Running(); }
    float TimeLeft() const { return countdown.TimeLeft(); }
    bool IsGameOver() const { return isGameOver; }
    const std::vector<Player>& Players() const { return players; }
    int CurrentPlayer() const { return currentPlayer; }
    int NumberOfPlayers() const { return numberOfPlayers; }
    int QuestionsPerGroup() const { return questionsPerGroup; }
    int MistakeCount() const { return mistakeCount; }
    float Bonus() const { return bonus; }
    bool KeyboardControls() const { return keyboardControls; }
    const QuestionList& Questions() const { return questions; }
    // The address this quiz downloads from: the run's, or the scene's.
    const std::string& WebAddress() const { return xmlWebAddress; }

private:
    bool TakeRead(ZarXmlReadResult r);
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
    void ReportLoadError(const std::string& errorText, const char* panelText);
    static const char* PanelText(DownloadOutcome outcome);
    void ShowLoadingLine(bool shown);
    void ResetProgressTabs();
    float BestScore() const;
    // A question's time, half as much again with 慢慢玩.
    float QuestionTime(const Question& q) const;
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

    // Run state.
    Handle<FocusManager> eventSystem;
    std::vector<Player> players;
    int currentPlayer = 0;
    float livesBarWidth = 128;
    Handle<Node> playersObject;  // "PlayersObject", found at scene start
    int numberOfPlayers = 4;
    Handle<Node> imageObject;
    Handle<Node> videoObject;
    Handle<Node> textObject, followupObject;  // found at scene start, not read afterwards
    int currentAnswer = 0;                    // not read
    std::vector<std::string> tempAnswers;     // not read
    QuestionList questions = MakeQuestionList();
    int currentQuestion = -1;
    bool askingQuestion = false;
    int questionsPerGroup = 2;
    int questionCount = 0;
    int questionNumber = 0;
    Handle<Node> progressObject;
    Handle<Node> progressTabObject;
    Handle<Node> progressTextObject;
    float progressTabSize = 0;
    int questionLimit = 0;
    int questionLimitCount = 0;
    int correctAnswers = 0;
    int mistakeCount = 0;
    int rightChosen = 0;  // right answers found so far of a question that has several
    float bonus = 0;
    std::string xmlWebAddress;
    XmlNodeList xmlRecords;
    bool isGameOver = false;
    Handle<Node> soundSource;
    bool isPaused = false;  // not read: ZarPause stops the time
    int indexB = 0;         // not read
    int index = 0;          // not read
    bool keyboardControls = false;
    // The question's time. The quiz draws it itself: its bar fills back up
    // between questions and its seconds are blank while it stands still.
    Countdown countdown;
    // The quiz has its own end rule: shown at once when the list or the limit
    // runs out, and after more than 7 right answers when the lives run out.
    Interstitial interstitial{kQuizInterstitial};
    static constexpr InterstitialPolicy kQuizInterstitial{
        .atStart = InterstitialPolicy::AtStart::LoadKept,
        .shownWhen = InterstitialPolicy::ShownWhen::Always,
        .ifNotLoaded = InterstitialPolicy::IfNotLoaded::ReloadKeptRequest};

    std::shared_ptr<IDownloadRequest> download;
    bool fetchOnly = false;     // the document was fetched for the scene, not to play at once
    int correctBeforeGame = 0;  // right answers of earlier games in this scene
    int limitsBeforeGame = 0;   // and their question limits
    int gamesStarted = 0;
};

}  // namespace nadi
