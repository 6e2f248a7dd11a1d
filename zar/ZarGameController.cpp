/*
 * Runs a quiz scene from its start screen to its results. StartGameRoutine picks the question
 * list, downloading it if need be, and AskRoutine then lays out one question at a time. An answer
 * or a time-out leads to ShowResult, and ResetRoutine clears the board and asks again, until the
 * limit, the end of the list or lost lives bring VictoryRoutine or GameOverRoutine. These
 * coroutines share members: currentQuestion indexes questions, askingQuestion says whether a tap
 * counts, and isGameOver stops the loop. An accepted download is kept in statics that outlive the
 * scene. Update eases the displays and runs the clock.
 */
#include "zar/ZarGameController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Catalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/services/IAppHost.h"
#include "platform/services/IDownload.h"
#include "platform/services/ISettings.h"
#include "platform/services/InputState.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ParentSettings.h"
#include "shell/SettingsKeys.h"
#include "zar/SpeakQuestion.h"
#include "zar/ZarDefaultClip.h"
#include "zar/ZarXmlReader.h"

namespace nadi {

// Static, so a list fetched once serves later scenes and restarts. It starts as an empty list
// rather than null, because ChooseQuestionSource calls empty() on it without a null check.
QuestionList ZarGameController::questionsFromWeb = MakeQuestionList();

namespace {

// The text behind the web list, built on first use. FetchRoutine writes it only once a document
// has passed its checks, so text here means an accepted document.
std::string& WebDocument() {
    static std::string text;
    return text;
}

// LabelOf, LabelAt and SetLabel pass null along, so callers can name an optional node or path and
// skip their own checks; a missing label makes the write do nothing.
Text* LabelOf(Node* node) {
    return node ? node->Get<Text>() : nullptr;
}
Text* LabelAt(Node* parent, std::string_view path) {
    return parent ? LabelOf(parent->Find(path)) : nullptr;
}
void SetLabel(Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}
// Covers a share of the remaining way, not a fixed step: from 0 to 100 with factor 0.16 gives 16,
// then 29.44. The clamp makes a long frame land on the target instead of passing it.
float MoveTowards(float from, float to, float factor) {
    return from + (to - from) * Clamp01(factor);
}

}  // namespace

// List and text go together. ChooseQuestionSource looks at the list and FetchRoutine at the text,
// so either one left behind would stand in for a new download.
void ZarGameController::ForgetWebQuestions() {
    questionsFromWeb = MakeQuestionList();
    WebDocument().clear();
}
const std::string& ZarGameController::WebDocumentText() {
    return WebDocument();
}

ZarGameController::ZarGameController() {
    // StartGame is registered twice, here as an operation and below as a message, so either route
    // begins a game.
    RegisterOperation("StartGame", &ZarGameController::StartGame);
    RegisterOperation("SkipQuestion", &ZarGameController::SkipQuestion);
    RegisterOperation("ShowLargerImage", &ZarGameController::ShowLargerImage);
    RegisterOperation("Restart", &ZarGameController::Restart);
    RegisterOperation("MainMenu", &ZarGameController::MainMenu);
    RegisterOperation("PlayOwnQuestions", &ZarGameController::PlayOwnQuestions);
    OnMessage("StartGame", &ZarGameController::StartGame);
    // The cast picks the overload that takes std::any; SetQuestions unpacks the value and checks
    // its type itself.
    OnMessage("SetQuestions",
              static_cast<void (ZarGameController::*)(const std::any&)>(&ZarGameController::SetQuestions));
}

// ---------------------------------------------------------------- question bank

bool ZarGameController::LoadXml(const std::string& xmlPath) {
    ZarXmlReadOptions options;
    options.answerButtons = int(config.answerObjects.size());
    return TakeRead(ZarXmlReader::Read(xmlPath, &GetEngine().Resources(), options));
}

// The null test comes first in the && so that document->root is not reached without a document.
bool ZarGameController::LoadDocument(const std::shared_ptr<const XmlDocument>& document) {
    ZarXmlReadOptions options;
    options.answerButtons = int(config.answerObjects.size());
    return document && TakeRead(ZarXmlReader::ReadIn(document, document->root, &GetEngine().Resources(), options));
}

// Has three outcomes. A document that did not parse changes nothing. One that parsed but is not ok
// has already replaced xmlRecords and questions when false is returned. A good one is also kept in
// questionsFromWeb, but only while a web address is set, so a local file does not pass for the
// downloaded list.
bool ZarGameController::TakeRead(ZarXmlReadResult r) {
    if (!r.parsed) return false;
    xmlRecords = std::move(r.records);
    questions = r.questions;
    if (!r.ok) return false;
    if (!xmlWebAddress.empty()) questionsFromWeb = questions;
    return true;
}

void ZarGameController::SetQuestions(const std::any& setValue) {
    // The pointer form of any_cast gives null on a wrong type instead of throwing. A null list of
    // the right type is ignored as well, so this message cannot leave questions null.
    if (const QuestionList* list = std::any_cast<QuestionList>(&setValue)) {
        if (*list) questions = *list;
    } else {
        Log::Warning(
            "[ZarGameController] SetQuestions was given something that is not a question list; ignored.");
    }
}

// ---------------------------------------------------------------- scene start

void ZarGameController::OnDestroy() {
    // Current() is null when the scene has no players, and the score is then recorded as 0.
    playRecord.Leave(GetEngine(), Current() ? Current()->score : 0);
}

// The time a question really gets. LayOutQuestion starts the clock with it and UpdateTime divides
// by it, so the bar starts full whatever the factor: 20 seconds at a factor of 1.5 gives 30, and
// the bar is half full at 15.
float ZarGameController::QuestionTime(const Question& q) const {
    return q.time * parents::TimeFactor(GetEngine().Settings());
}

void ZarGameController::Start() {
    Engine& engine = GetEngine();
    interstitial.AtSceneStart(engine);
    engine.Host().SetMultiTouch(false);
    eventSystem = engine.CurrentFocus();
    const std::string& runAddress = engine.Run().questionsUrl;
    // The run's address wins only in a scene that accepts one and when it is not empty; otherwise
    // the scene's own is used. An empty result means no download.
    xmlWebAddress = config.takesRunWebAddress && !runAddress.empty() ? runAddress : config.xmlWebAddress;
    // Players must be copied before SetNumberOfPlayers below, since UpdatePlayers cuts the number
    // of players down to the size of this list.
    players = config.players;
    questions = config.questions;

    screens.HideAll(false);
    for (Node* n : {config.largerImageCanvas.Get(), config.xmlLoadErrorCanvas.Get()})
        if (n) n->Hide();
    screens.LoadHighScore(engine);

    displays.FindTimer(engine, false);
    // A node found by name replaces playersObject, and a failed search leaves it as it was. This
    // has to precede SetNumberOfPlayers, which shows and hides the row's slots.
    if (Node* row = engine.Find("PlayersObject")) playersObject = row;

    SetNumberOfPlayers(float(config.numberOfPlayers));
    if (Node* source = engine.FindWithTag(config.soundSourceTag)) soundSource = source;

    if (config.bonusObject) SetLabel(LabelAt(config.bonusObject.Get(), "Text"), "");
    if (Node* panel = config.questionObject.Get()) {
        SetLabel(LabelAt(panel, "Text"), "");
        SetLabel(LabelAt(panel, "Followup"), "");
        for (const char* name : {"ButtonContinue", "ButtonShare"})
            if (Node* b = panel->Child(name)) b->Hide();
        imageObject = panel->Child("Image");
        videoObject = panel->Child("Video");
        textObject = panel->Child("Text");
        followupObject = panel->Child("Followup");
        // Off until LayOutQuestion meets a question with a picture, or ShowResult turns it on.
        if (Button* b = panel->Get<Button>()) b->SetEnabled(false);
    }
    if (imageObject) imageObject->Hide();
    if (videoObject) videoObject->Hide();
    for (int i = 0; i < int(config.answerObjects.size()); ++i) {
        if (Node* a = AnswerNode(i)) {
            SetLabel(LabelAt(a, "Text"), "");
            a->Hide();
        }
    }
    // With a start canvas the game waits for the StartGame operation or message; without one it
    // begins here.
    if (config.startCanvas)
        config.startCanvas->Show();
    else
        StartGame();
}

// ---------------------------------------------------------------- the start routine

void ZarGameController::StartGame() {
    StartRoutine(StartGameRoutine());
}

// Resets the counters, prepares the progress bar, settles where the questions come from and asks
// the first. It can run more than once in a scene, so whatever it creates has to be found again on
// a later run.
Routine ZarGameController::StartGameRoutine() {
    Engine& engine = GetEngine();
    isGameOver = false;
    playRecord.Begin(engine, engine.ActiveSceneName());
    questionCount = 0;
    questionNumber = 0;
    // firstQuestion counts from 1 and AskRoutine steps forward before it reads, hence the 2: a
    // firstQuestion of 1 gives -1 here and index 0 when asked, and 3 gives 1 and then index 2.
    currentQuestion = config.firstQuestion - 2;
    // A later start adds the finished game's limit to the total and notes the right answers so
    // far. After a first game with a limit of 10 and 7 right, limitsBeforeGame is 10 and
    // correctBeforeGame is 7; VictoryRoutine uses both.
    if (gamesStarted++ > 0) {
        limitsBeforeGame += questionLimit;
        correctBeforeGame = correctAnswers;
    } else {
        questionLimit = config.questionLimit;
    }
    // The limit cannot exceed the list held at this point: 20 against 12 questions becomes 12. At
    // 0 AskRoutine skips its limit check, and the game goes on until the list or the lives run
    // out.
    questionLimit = std::clamp(questionLimit, 0, int(questions->size()));

    if (Node* progress = engine.Find("ProgressObject")) {
        progressObject = progress;
        // The tabs are made once; a later start in the same scene (the next
        // category, or the quiz's own questions after a failed download)
        // uses them again, cleared.
        if (progressTabObject) {
            ResetProgressTabs();
        } else if (Node* tab = engine.Find("ProgressObject/Tab")) {
            progressTabObject = tab;
            // Numbered from 1 to match questionLimitCount, which is 1 while the first question is
            // open; ChooseAnswer colours the child at that index.
            for (int k = 1; k <= questionLimit; ++k) {
                Node* copy = engine.Instantiate(*tab, progress);
                copy->EditRect().localScale = {1, 1};
                copy->name = "Tab";
                copy->SetSiblingIndex(k);  // tab k is child k, before anything else under the bar
                SetLabel(LabelAt(copy, "Text"), std::to_string(k));
            }
            // The width of one tab is the step by which Update slides the bar for each question.
            if (GridLayout* grid = progress->Get<GridLayout>()) progressTabSize = grid->cellSize.x;
            // The hidden template stays in progressTabObject, where ResetProgressTabs takes the
            // unmarked colour from it.
            tab->Hide();
        }
        if (Node* text = engine.Find("ProgressObject/Text")) {
            progressTextObject = text;
            questionLimitCount = 0;
            SetLabel(LabelOf(text), "0/" + std::to_string(questionLimit));
        }
    }

    bool mustDownload = false;
    if (!ChooseQuestionSource(mustDownload)) co_return;
    if (mustDownload) {
        // FetchRoutine writes to this through a reference. It lives in this coroutine's frame,
        // which stays alive while the fetch is awaited.
        bool accepted = false;
        auto fetched = FetchRoutine(
            xmlWebAddress,
            [this](const std::shared_ptr<const XmlDocument>& document) {
                // LoadDocument has already stored the list in questions and questionsFromWeb when
                // HasQuestionToAsk turns it down, which is why a refusal is followed by
                // ForgetWebQuestions.
                return LoadDocument(document) && HasQuestionToAsk();
            },
            accepted);
        co_await fetched;
        if (!accepted) {
            // What came was no list to play: the next start downloads again.
            ForgetWebQuestions();
            co_return;
        }
    }
    co_await PhysicsStep();
    // Shuffling, sorting and group size must be settled before the first question, because
    // AskRoutine walks the list by index.
    SetQuestionList();
    AskQuestion(true);
}

namespace {

// A question document that is to be shown to a child must be UTF-8 through
// and through: a Big5 or Latin-1 file would play as boxes.
bool IsUtf8(std::string_view text) {
    // Takes one character per turn: the lead byte gives the number of continuation bytes and the
    // first bits of the code, and the loop below adds six bits from each byte that follows.
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int more = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            code = c & 0x07;
        } else {
            // Lands here for bytes that cannot begin a character: continuation bytes 80 to BF, C0
            // and C1, which could only spell ASCII in two bytes, and F5 upwards, which lie past
            // the Unicode range.
            return false;
        }
        // The last byte needed is at i + more and must lie inside the text. A lone C3 at the end
        // of a one-byte text gives 0 + 1 >= 1 and is refused, so the loop below cannot read past
        // the end.
        if (i + size_t(more) >= text.size()) return false;
        for (int k = 1; k <= more; ++k) {
            const auto d = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((d & 0xC0) != 0x80) return false;
            // For 題, bytes E9 A1 8C, code starts at 9, becomes 0x261 and then 0x984C.
            code = (code << 6) | (d & 0x3F);
        }
        // Well-formed bytes can still spell a forbidden code: one written longer than needed (E0
        // 80 AF gives 0x2F, below 0x800), one above 0x10FFFF, or a surrogate. Two-byte forms need
        // no test, as a lead of C2 or more already means 0x80 or higher.
        if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += size_t(more) + 1;
    }
    return true;
}

// The encoding the document's XML declaration names, lower-cased; empty when it names none.
std::string DeclaredEncoding(std::string_view text) {
    // A byte order mark may stand before the declaration, and the test for "<?xml" looks at the
    // very first bytes.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (text.substr(0, 5) != "<?xml") return {};
    const size_t close = text.find("?>");
    // Cutting at "?>" keeps the search from finding the word encoding in the body. If there is no
    // "?>", close is npos and the whole text is searched.
    const std::string_view decl = text.substr(0, close);
    const size_t at = decl.find("encoding");
    if (at == decl.npos) return {};
    size_t q = decl.find_first_of("\"'", at);
    if (q == decl.npos) return {};
    // XML allows either quote, so the value ends at the same kind that opened it: encoding='Big5'
    // gives big5.
    const char quote = decl[q];
    const size_t qEnd = decl.find(quote, q + 1);
    if (qEnd == decl.npos) return {};
    std::string name(decl.substr(q + 1, qEnd - q - 1));
    // Encoding names ignore case, and FetchRoutine compares with lower-case names.
    for (char& ch : name)
        if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
    return name;
}

}  // namespace

bool ZarGameController::HasQuestionToAsk() const {
    // AskRoutine passes over questions without answers, so a list made only of those would go
    // straight to the victory screen.
    for (const Question& q : *questions)
        if (!q.answers.empty()) return true;
    return false;
}

namespace {
// What the panel says when the page came but is no list to play.
constexpr const char* kNotAList = "不是題目檔";
}  // namespace

// Gets the document text from the last accepted download or the network, checks encoding, bytes
// and structure in turn, and offers the parsed document to reader. Each failure shows its message
// and leaves accepted false. The caller must keep the bool behind accepted alive until the routine
// ends.
Routine ZarGameController::FetchRoutine(std::string url, DocumentReader reader, bool& accepted) {
    accepted = false;
    // Kept text skips the network but goes through the same checks and the reader again. It is not
    // tied to an address, so it answers for whatever url is asked until ForgetWebQuestions clears
    // it.
    std::string text = WebDocumentText();
    std::string error;
    DownloadOutcome outcome = DownloadOutcome::Ok;
    if (text.empty()) {
        Engine& engine = GetEngine();
        IDownload* service = engine.Download();
        DownloadLimits limits;
        // A timeout of 0 or less keeps the default from DownloadLimits.
        if (config.xmlLoadTimeout > 0) limits.timeoutSeconds = config.xmlLoadTimeout;
        // Connecting is part of the whole wait, so it may not be allowed longer than the total.
        limits.connectSeconds = std::min(limits.connectSeconds, limits.timeoutSeconds);
        ShowLoadingLine(true);
        if (service) {
            download = service->Get(url, limits);
            Log::Info("[ZarGameController] Downloading the question list from " + url);
            // Asked once a frame; the question never waits on the network.
            // (A named awaiter: GCC 12 can destroy a temporary with a
            // non-trivial destructor twice when it sits in a co_await expression.)
            auto downloaded = WaitUntil([this] { return !download || download->IsDone(); });
            co_await downloaded;
        }
        ShowLoadingLine(false);
        // Without a download service, download is still null here and counts as Failed, so the
        // common error path below deals with it too.
        outcome = download ? download->Outcome() : DownloadOutcome::Failed;
        error = download ? download->Error() : "Failed: this program has no web download";
        text = download ? download->Text() : std::string();
        // Let go only after outcome, error and text have been taken from it.
        download.reset();
    }
    if (outcome != DownloadOutcome::Ok) {
        ReportLoadError(error.empty() ? std::string("Failed: the download did not work") : error, PanelText(outcome));
        // The address it tried, so a parent can see a mistyped one.
        ShowErrorMessage("\n" + url);
        co_return;
    }
    const std::string encoding = DeclaredEncoding(text);
    // A document that names no encoding passes, since XML without a declaration is read as UTF-8
    // by default; its bytes are tested next either way.
    if (!encoding.empty() && encoding != "utf-8" && encoding != "utf8") {
        // Big5 is what many a Taiwanese editor saves in: the panel says what to save it as.
        Log::Error(
            "[ZarGameController] The question list could not be downloaded: Failed: the question list is "
            "written in " +
            encoding + ", not UTF-8");
        ShowErrorMessage(Shown("題目檔是 {0} 編碼，請另存成 {1}", {encoding, "UTF-8"}));
        co_return;
    }
    // A file may declare UTF-8 and still be saved as something else, so the bytes are checked
    // whatever the declaration said.
    if (!IsUtf8(text)) {
        Log::Error(
            "[ZarGameController] The question list could not be downloaded: Failed: the question list is not "
            "UTF-8 text");
        ShowErrorMessage(Shown("題目檔不是 {0} 編碼，請另存成 {0}", {"UTF-8"}));
        co_return;
    }
    std::string why;
    const std::shared_ptr<const XmlDocument> document = ZarXmlReader::Parse(text, &why);
    if (!document) {
        ReportLoadError("Failed: the question list is not a question document (" + why + ")", kNotAList);
        co_return;
    }
    // An empty reader counts as a refusal. The reader may already have stored parts of the
    // document by the time it says no.
    if (!reader || !reader(document)) {
        ReportLoadError("Failed: the question list is not a question document (nothing in it can be asked)",
                        kNotAList);
        co_return;
    }
    // Stored last, after the reader has agreed, so that a refused document is not taken for a good
    // one at the next fetch.
    WebDocument() = text;
    accepted = true;
}

void ZarGameController::FetchWebDocument(std::string url, DocumentReader reader,
                                         std::function<void(bool)> done) {
    // Stays set from here on; PlayOwnQuestions reads it to know that this scene has no game of its
    // own to start.
    fetchOnly = true;
    StartRoutine(FetchOnlyRoutine(std::move(url), std::move(reader), std::move(done)));
}

Routine ZarGameController::FetchOnlyRoutine(std::string url, DocumentReader reader,
                                            std::function<void(bool)> done) {
    bool accepted = false;
    auto fetched = FetchRoutine(std::move(url), std::move(reader), accepted);
    co_await fetched;
    // Called after success and failure alike, so the caller hears about both; an empty function is
    // allowed.
    if (done) done(accepted);
}

// Decides between three cases: no web address keeps the list already in questions, a list
// downloaded earlier is used again, and otherwise mustDownload tells StartGameRoutine to fetch.
bool ZarGameController::ChooseQuestionSource(bool& mustDownload) {
    mustDownload = false;
    if (xmlWebAddress.empty()) return true;
    if (!questionsFromWeb->empty()) {
        questions = questionsFromWeb;
        return true;
    }
    mustDownload = true;
    return true;
}

const char* ZarGameController::PanelText(DownloadOutcome outcome) {
    // A cause a parent can do something about; the log keeps the whole error line.
    switch (outcome) {
        case DownloadOutcome::NotFound:
            return "找不到題目 (404)";
        // The name did not resolve or nothing could be trusted: the network, most likely.
        case DownloadOutcome::HostNotFound:
        case DownloadOutcome::SecureFailed:
            return "連不上網路";
        // The network is there but the server turned the connection away: it is down.
        case DownloadOutcome::Refused:
            return "題目網站沒有回應";
        case DownloadOutcome::TimedOut:
            return "等太久了";
        case DownloadOutcome::TooLarge:
            return "檔案太大";
        // Outcomes without advice of their own leave the switch for the general line at the end.
        case DownloadOutcome::Ok:
        case DownloadOutcome::NotWeb:
        case DownloadOutcome::Failed:
            break;
    }
    return "找不到題目";
}

// The log gets the full technical cause and the panel the short line written for a parent.
void ZarGameController::ReportLoadError(const std::string& errorText, const char* panelText) {
    Log::Error("[ZarGameController] The question list could not be downloaded: " + errorText);
    ShowErrorMessage(panelText);
}

void ZarGameController::ShowErrorMessage(const std::string& message) {
    Node* canvas = config.xmlLoadErrorCanvas.Get();
    if (!canvas) return;
    canvas->Show();
    // Appends to the label instead of replacing it, which lets FetchRoutine build a message from
    // two calls. Without an error canvas nothing is shown.
    if (Text* label = LabelAt(canvas, "Text")) label->Edit().text += Shown(message);
}

// Borrows the question label. Hiding the line empties it, so the notice is gone before an error or
// the first question appears.
void ZarGameController::ShowLoadingLine(bool shown) {
    // The board is empty while the list is on its way; say so.
    if (Text* label = LabelAt(config.questionObject.Get(), "Text"))
        label->SetText(shown ? Shown("下載題目中…") : std::string());
}

void ZarGameController::ResetProgressTabs() {
    if (!progressObject) return;
    // Starts at 1, because tabs are numbered from there, and stops at whichever ends first, the
    // limit or the children. The colour is read from the hidden template.
    for (int k = 1; k <= questionLimit && k < progressObject->ChildCount(); ++k)
        if (Node* tab = progressObject->ChildAt(k))
            if (Image* img = tab->Get<Image>(); img && progressTabObject)
                if (Image* fresh = progressTabObject->Get<Image>()) img->SetColor(fresh->color);
}

void ZarGameController::PlayOwnQuestions() {
    if (config.xmlLoadErrorCanvas) config.xmlLoadErrorCanvas->Hide();
    // Must come before StartGame: with the address empty, ChooseQuestionSource asks for no
    // download and TakeRead leaves questionsFromWeb alone.
    xmlWebAddress.clear();
    // A scene that only fetched the document (the wheel) keeps what it has.
    if (fetchOnly) return;
    if (config.questions) questions = config.questions;
    StartGame();
}

// ---------------------------------------------------------------- preparing the list

void ZarGameController::ShuffleQuestions(std::vector<Question>& list) {
    ShuffleAscending(list, GetEngine().Rng());
}
void ZarGameController::ShuffleAnswers(std::vector<Answer>& list) {
    ShuffleAscending(list, GetEngine().Rng());
}

void ZarGameController::SetQuestionList() {
    // Shuffle first, then sort. The stable sort keeps the shuffled order among questions of equal
    // bonus, while a shuffle afterwards would undo the grouping by bonus.
    if (config.randomizeQuestions) ShuffleQuestions(*questions);
    if (config.sortQuestions) {
        std::stable_sort(questions->begin(), questions->end(),
                         [](const Question& a, const Question& b) { return a.bonus < b.bonus; });
        return;
    }
    // Unsorted, the whole list is one group, so AskRoutine keeps stepping by one instead of
    // jumping ahead to a higher bonus.
    questionsPerGroup = int(questions->size());
}

// ---------------------------------------------------------------- asking

void ZarGameController::AskQuestion(bool /*animateQuestion*/) {
    StartRoutine(AskRoutine());
}

// Moves currentQuestion on, waits for the question animation, lays the question out and then
// checks the limit. Ends at once when the game is over, which is what breaks the cycle of
// ResetRoutine and AskQuestion.
Routine ZarGameController::AskRoutine() {
    if (isGameOver) co_return;
    askingQuestion = true;
    std::vector<Question>& list = *questions;
    const int count = int(list.size());
    // Starts the question animation and returns half the default clip's length, so the new text
    // appears midway: a clip of 1 second gives 0.5. Returns 0 when there is nothing to play.
    auto questionWait = [&]() -> float {
        if (!config.animationQuestion || !config.questionObject) return 0;
        PlayClip(config.questionObject.Get(), config.animationQuestion);
        Animation* a = config.questionObject->Get<Animation>();
        return a ? a->ClipLength(DefaultClipOf(*a)) * 0.5f : 0;
    };
    // questionCount rises with right answers, not with questions asked, so a wrong answer moves to
    // the next question without filling the group.
    if (questionCount < questionsPerGroup) {
        ++currentQuestion;
        if (config.animationQuestion) co_await Seconds(questionWait());
    } else {
        // The group is done: jump to the first question worth more.
        const float groupBonus = currentQuestion >= 0 && currentQuestion < count
                                     ? list[size_t(currentQuestion)].bonus
                                     : -std::numeric_limits<float>::infinity();
        if (currentQuestion < 0) currentQuestion = 0;
        // Relies on the list being sorted by bonus. With bonuses 10, 10, 10, 20 and
        // currentQuestion at 1, next runs through 1 and 2 and stops at 3. With no current question
        // groupBonus is minus infinity, so the first question is taken.
        int next = currentQuestion;
        // Past the last group the list has run out, and a good game ends in victory.
        while (next < count && list[size_t(next)].bonus <= groupBonus) ++next;
        currentQuestion = next;
        if (config.animationQuestion) co_await Seconds(questionWait());
        // A new group begins, so the following calls step by one again.
        questionCount = 0;
    }
    if (currentQuestion < 0) currentQuestion = 0;
    // A record without answers cannot be asked; it is passed over.
    while (currentQuestion < count && list[size_t(currentQuestion)].answers.empty()) {
        Log::Warning("[ZarGameController] The question '" + list[size_t(currentQuestion)].question +
                     "' has no answers and is passed over.");
        ++currentQuestion;
    }
    // Remembered because the limit check below must not start a second Victory after this one.
    const bool ranOut = currentQuestion >= count;
    if (ranOut) {
        RequestInterstitialForEnd();
        Victory(0);
    } else {
        LayOutQuestion(list[size_t(currentQuestion)]);
    }
    if (questionLimit >= 1) {
        ++questionLimitCount;
        if (progressTextObject)
            SetLabel(LabelOf(progressTextObject.Get()),
                     std::to_string(questionLimitCount) + "/" + std::to_string(questionLimit));
        // The count is raised before the test: with a limit of 10, the eleventh call makes it 11
        // and ends the game.
        if (questionLimitCount > questionLimit && !ranOut) {
            // A game that ends at a limit of five or fewer does not ask for an interstitial.
            if (questionLimit > 5) RequestInterstitialForEnd();
            Victory(0);
        }
    }
}

void ZarGameController::LayOutQuestion(Question& q) {
    Node* panel = config.questionObject.Get();
    SetLabel(LabelAt(panel, "Text"), q.question);
    SetLabel(LabelAt(panel, "Followup"), q.followup);
    Button* panelButton = panel ? panel->Get<Button>() : nullptr;
    if (q.image) {
        if (videoObject) videoObject->Hide();
        if (Node* img = imageObject.Get()) {
            img->Show();
            if (Image* picture = img->Get<Image>()) picture->SetPicture(q.image);
            // A positive zoom makes the picture overhang its anchors on each side: 50 gives
            // offsets of -50 and 50. RevealRoutine later eases them back to 0.
            if (config.imageCloseupZoom > 0)
                img->EditRect().SetOffsets({-config.imageCloseupZoom, -config.imageCloseupZoom},
                                           {config.imageCloseupZoom, config.imageCloseupZoom});
        }
        if (panelButton) panelButton->SetEnabled(true);
    } else {
        if (imageObject) imageObject->Hide();
        if (panelButton) panelButton->SetEnabled(false);
        if (videoObject) videoObject->Hide();
    }
    countdown.SetTimeLeft(QuestionTime(q));
    rightChosen = 0;

    for (int i = 0; i < int(config.answerObjects.size()); ++i) SetLabel(LabelAt(AnswerNode(i), "Text"), "");
    // Shuffles the answers inside the list itself, so button i and q.answers[i] stay the same
    // answer. ChooseAnswer, ShowResult and ResetRoutine count on that.
    if (config.randomizeAnswers) ShuffleAnswers(q.answers);
    for (int i = 0; i < int(config.answerObjects.size()); ++i) {
        Node* a = AnswerNode(i);
        if (!a) continue;
        // Each button is shown, animated and made tappable first, and those beyond the answers are
        // hidden again below: with four buttons and three answers, the fourth goes. Tapping must
        // be restored because wrong taps and ShowResult turn it off.
        if (!a->ActiveSelf()) a->Show();
        if (config.animationShow) PlayClip(a, config.animationShow);
        if (Button* b = a->Get<Button>()) b->interactable = true;
        if (i < int(q.answers.size())) {
            const Answer& answer = q.answers[size_t(i)];
            SetLabel(LabelAt(a, "Text"), answer.answer);
            if (Node* img = a->Child("Image")) {
                if (answer.image) {
                    img->Show();
                    if (Image* picture = img->Get<Image>()) picture->SetPicture(answer.image);
                } else {
                    img->Hide();
                }
            }
        } else {
            a->Hide();
        }
    }
    // Here bonus still holds what was left from the previous question, so the test has to come
    // before the assignment. A question worth less than that restarts the count of the group.
    if (bonus > q.bonus) questionCount = 0;
    bonus = q.bonus;
    if (config.bonusObject) {
        if (Animation* anim = config.bonusObject->Get<Animation>()) {
            // Speed -1 plays the clip backwards as the question opens; ChooseAnswer sets it to 1
            // for a right answer.
            anim->SetSpeed(DefaultClipOf(*anim), -1);
            anim->Play();
            SetBonusLabel();
        }
    }
    countdown.Start();
    // The first answer gets the focus only in keyboard play; with mouse or touch no answer is
    // selected.
    SetFocus(keyboardControls ? AnswerNode(0) : nullptr);
    PlaySound(config.soundQuestion);
}

// ---------------------------------------------------------------- answers

const Question* ZarGameController::CurrentQuestion() const {
    // Null before the first question and once the list has run out. The result points into the
    // list, so it must not be kept across a wait or a change of questions.
    if (!questions || currentQuestion < 0 || currentQuestion >= int(questions->size())) return nullptr;
    return &(*questions)[size_t(currentQuestion)];
}

void ZarGameController::ChooseAnswer(int answerIndex) {
    // ShowResult clears this flag, so further taps while the result is on show do nothing.
    if (!askingQuestion) return;
    const Question* q = CurrentQuestion();
    // A click during the question animation may name a button the new question does not use.
    if (!q || answerIndex < 0 || answerIndex >= int(q->answers.size())) return;
    Node* chosen = AnswerNode(answerIndex);
    Player* player = Current();
    for (const Answer& a : q->answers)
        if (a.isCorrect) playRecord.Answer(GetEngine(), questionNumber, a.answer, q->answers[size_t(answerIndex)].isCorrect);
    if (q->answers[size_t(answerIndex)].isCorrect && !TakeOneOfSeveral(*q, chosen)) return;
    if (q->answers[size_t(answerIndex)].isCorrect) {
        // Fills the group that AskRoutine tests; questionNumber runs on through the groups and is
        // used when an interstitial is considered.
        ++questionCount;
        ++questionNumber;
        if (config.animationCorrect) PlayClip(chosen, config.animationCorrect);
        if (progressObject) {
            if (progressTabObject)
                if (Node* tab = progressObject->ChildAt(questionLimitCount))
                    if (Image* img = tab->Get<Image>()) img->SetColor(Color(0, 1, 0, 1));
            // Keeps counting over later starts in the same scene, and only in scenes with a
            // progress bar.
            ++correctAnswers;
        }
        if (config.bonusObject)
            if (Animation* anim = config.bonusObject->Get<Animation>()) {
                anim->SetSpeed(DefaultClipOf(*anim), 1);
                anim->Play();
            }
        // Raises the target, not the shown score; UpdatePlayerDisplays moves score up to it. With
        // a bonus of 20 and a bonusLoss of 0.5, a right answer after one mistake adds 10.
        if (player) player->scoreCount += bonus;
        PlaySound(config.soundCorrect);
        ShowResult(true);
        return;
    }
    if (config.animationWrong) PlayClip(chosen, config.animationWrong);
    if (chosen)
        if (Button* b = chosen->Get<Button>()) b->interactable = false;
    if (progressTabObject && progressObject)
        if (Node* tab = progressObject->ChildAt(questionLimitCount))
            if (Image* img = tab->Get<Image>()) img->SetColor(Color(1, 0, 0, 1));
    bonus *= config.bonusLoss;
    SetBonusLabel();
    ++mistakeCount;
    // With maximumMistakes at 2, the first wrong tap leaves the question open and the second
    // closes it, empties the bonus and costs a life. When players take turns, a single mistake
    // ends the turn without costing one.
    if (mistakeCount >= config.maximumMistakes) {
        bonus = 0;
        SetBonusLabel();
        if (player) player->lives -= 1;
        ShowResult(false);
    } else if (config.playInTurns && numberOfPlayers >= 2) {
        ShowResult(false);
    }
    PlaySound(config.soundWrong);
}

bool ZarGameController::TakeOneOfSeveral(const Question& q, Node* chosen) {
    const int wanted =
        int(std::count_if(q.answers.begin(), q.answers.end(), [](const Answer& a) { return a.isCorrect; }));
    // With a single right answer nothing is held back, and ChooseAnswer goes on as usual.
    if (wanted <= 1) return true;
    // A question with several right answers stays open until the child has
    // found them all (or its time runs out): a second tap must not land on the
    // next question. Each one found stays marked and is not counted twice.
    if (chosen)
        if (Button* b = chosen->Get<Button>()) b->interactable = false;
    ++rightChosen;
    // The last one found returns true, so scoring and the result run once. With three right
    // answers the first two taps return false and announce 2 and then 1 left. LayOutQuestion sets
    // rightChosen back to 0.
    if (rightChosen >= wanted) return true;
    if (config.animationCorrect) PlayClip(chosen, config.animationCorrect);
    PlaySound(config.soundCorrect);
    SpeakQuestion::Say(GetEngine(), Shown("還有 {0} 個", {std::to_string(wanted - rightChosen)}));
    return false;
}

void ZarGameController::ShowResult(bool /*isCorrectAnswer*/) {
    // Closes the question first, so that neither a tap nor the clock can end it twice. From here a
    // lone player with a followup text waits for the continue button, which leads to SkipQuestion;
    // otherwise the lives are checked and ResetQuestion goes on by itself.
    askingQuestion = false;
    countdown.Stop();
    // Mistakes are counted per question, so the next one starts from 0.
    mistakeCount = 0;
    if (config.largerImageCanvas) config.largerImageCanvas->Hide();
    if (config.questionObject)
        if (Button* b = config.questionObject->Get<Button>()) b->SetEnabled(true);
    if (config.imageCloseupZoom > 0 && imageObject) RevealImage(1);

    const Question* q = CurrentQuestion();
    if (q && !q->followup.empty() && numberOfPlayers == 1) {
        if (config.questionObject)
            if (Node* next = config.questionObject->Child("ButtonContinue")) next->Show();
        for (int i = 0; i < int(config.answerObjects.size()) && i < int(q->answers.size()); ++i) {
            Node* a = AnswerNode(i);
            if (!a) continue;
            if (q->answers[size_t(i)].isCorrect)
                SetFocus(a);
            else if (Button* b = a->Get<Button>())
                b->interactable = false;
        }
        // Enter goes on: the continue button, not the answer, has the focus.
        if (config.questionObject)
            if (Node* next = config.questionObject->Child("ButtonContinue");
                next && next->ActiveInHierarchy())
                SetFocus(next);
        return;  // waits for the continue button
    }
    // Out of lives ends the game here too, not only behind the continue button.
    EndIfOutOfLives();
    // Runs even if the game has just ended: the answers are still cleared, and AskRoutine then
    // stops at isGameOver.
    ResetQuestion(0.5f);
}

void ZarGameController::RevealImage(float revealTime) {
    StartRoutine(RevealRoutine(revealTime));
}

Routine ZarGameController::RevealRoutine(float revealTime) {
    float left = revealTime;
    while (left > 0) {
        left -= GetTime().deltaTime;
        co_await PhysicsStep();
        if (Node* img = imageObject.Get()) {
            const float f = GetTime().deltaTime * 10;
            // Works on a copy and hands it back in one SetRect, as Update does with the progress
            // bar.
            RectTransform r = img->rect;
            r.SetOffsets({MoveTowards(r.OffsetMin().x, 0, f), MoveTowards(r.OffsetMin().y, 0, f)},
                         {MoveTowards(r.OffsetMax().x, 0, f), MoveTowards(r.OffsetMax().y, 0, f)});
            img->SetRect(r);
        }
    }
    // The easing only comes close to 0, so the final offsets are set exactly.
    if (Node* img = imageObject.Get()) img->EditRect().SetOffsets({0, 0}, {0, 0});
}

void ZarGameController::ResetQuestion(float delay) {
    StartRoutine(ResetRoutine(delay));
}

Routine ZarGameController::ResetRoutine(float delay) {
    // What the routine clears is the question that was open when it began.
    std::vector<bool> correct;
    // Copies the flags instead of holding the question, since the waits below leave time for the
    // list to change.
    if (const Question* q = CurrentQuestion())
        for (const Answer& a : q->answers) correct.push_back(a.isCorrect);
    const int buttons = std::min(int(config.answerObjects.size()), int(correct.size()));
    // The wrong answers' clip is queued, so one that is still playing, such as the wrong-answer
    // clip, comes first.
    for (int i = 0; i < buttons; ++i)
        if (!correct[size_t(i)] && config.animationHide) PlayClip(AnswerNode(i), config.animationHide, true);
    for (int i = 0; i < buttons; ++i) {
        // The right answers go one after another, half a second each, and stay readable longest.
        // Two of them and a delay of 0.5 make 1.5 seconds until the next question.
        if (!correct[size_t(i)]) continue;
        SetFocus(AnswerNode(i));
        co_await Seconds(0.5);
        if (config.animationHide) PlayClip(AnswerNode(i), config.animationHide);
    }
    co_await Seconds(delay);
    // The turn passes round: with three players 0, 1, 2 and back to 0.
    if (config.playInTurns && numberOfPlayers > 0)
        currentPlayer = currentPlayer + 1 >= numberOfPlayers ? 0 : currentPlayer + 1;
    SetFocus(nullptr);
    AskQuestion(true);
}

// Does what ShowResult put off when it showed the continue button: checks the lives and moves on.
void ZarGameController::SkipQuestion() {
    if (config.questionObject)
        if (Node* next = config.questionObject->Child("ButtonContinue")) next->Hide();
    EndIfOutOfLives();
    ResetQuestion(0.5f);
}

bool ZarGameController::EndIfOutOfLives() {
    Player* player = Current();
    // Without the isGameOver test a second call could start another ending. A player without a
    // lives bar does not run out of lives.
    if (isGameOver || !player || !player->livesBar || player->lives > 0) return false;
    // Asks when the ad is not loaded yet, or when more than seven questions were answered rightly.
    if (const auto& ad = interstitial.Ad(); ad && (!ad->IsLoaded() || questionNumber > 7))
        interstitial.AtEndScreen(GetEngine(), 0, 0);
    // Alone, the game is over; with others, the results name the winner.
    if (numberOfPlayers >= 2)
        Victory(1);
    else
        GameOver(1);
    return true;
}

void ZarGameController::RequestInterstitialForEnd() {
    if (interstitial.Ad()) interstitial.AtEndScreen(GetEngine(), 0, 0);
}

void ZarGameController::ShowLargerImage() {
    Node* canvas = config.largerImageCanvas.Get();
    if (!canvas) return;
    // While this canvas is open Update does not tick the clock, and SecondsUntilWanted reports no
    // wake-up for it.
    canvas->Show();
    const Question* q = CurrentQuestion();
    if (q && q->image) {
        if (Node* video = canvas->Child("Video")) video->Hide();
        if (Node* img = canvas->Child("Image")) {
            img->Show();
            if (Image* picture = img->Get<Image>()) picture->SetPicture(q->image);
        }
    }
}

// ---------------------------------------------------------------- each frame

bool ZarGameController::WantsFrames() const {
    // True while something is still easing. The target is the formula Update uses and the two must
    // stay alike: tabs 100 wide give -50 at question 1 and -150 at question 2. The small tolerance
    // is needed because easing may not land exactly.
    if (progressObject && progressTabObject) {
        const float target = progressTabSize * (0.5f - float(questionLimitCount));
        if (std::fabs(progressObject->rect.anchoredPosition.x - target) > 1e-3f) return true;
    }
    // The bar fills up again between questions.
    if (const Image* bar = displays.timerBar.Get(); bar && !countdown.Running() && bar->FillAmount() < 1)
        return true;
    return false;
}

double ZarGameController::SecondsUntilWanted() const {
    // Infinity means the clock asks for no wake-up; otherwise the wait lasts until the shown time
    // next changes.
    if (isGameOver || !countdown.Running()) return std::numeric_limits<double>::infinity();
    // The enlarged picture holds the clock; closing it is input.
    if (config.largerImageCanvas && config.largerImageCanvas->ActiveInHierarchy())
        return std::numeric_limits<double>::infinity();
    const Question* q = CurrentQuestion();
    return countdown.SecondsUntilShownChange(displays, q ? QuestionTime(*q) : 0);
}

void ZarGameController::Update() {
    const float dt = GetTime().deltaTime;
    if (progressObject && progressTabObject) {
        // Eased every frame: only a step that moves it is a change.
        RectTransform r = progressObject->rect;
        r.anchoredPosition.x =
            MoveTowards(r.anchoredPosition.x, progressTabSize * (0.5f - float(questionLimitCount)), dt * 10);
        progressObject->SetRect(r);
    }
    // Comes before the isGameOver return so that score and lives finish moving after the game has
    // ended.
    UpdatePlayerDisplays();
    if (isGameOver) return;

    const InputState& input = GetEngine().Input();
    // Enter on the start screen is keyboard play too: the first question then
    // has its focus without an arrow press.
    if (!keyboardControls && input.GetButtonDown("Submit")) keyboardControls = true;
    // The first arrow press turns on keyboard play and, if a question is open and the focus
    // manager names no first choice, selects the first answer.
    if (!keyboardControls && (input.GetAxis("Horizontal") != 0 || input.GetAxis("Vertical") != 0)) {
        keyboardControls = true;
        FocusManager* focus = eventSystem.Get();
        if (askingQuestion && focus && !focus->firstSelected) SetFocus(AnswerNode(0));
    }
    // Checked after the keys, so mouse or touch wins when both come in the same frame.
    if (input.GetAxisRaw("Mouse X") != 0 || input.GetAxisRaw("Mouse Y") != 0 || input.GetMouseButtonDown(0) ||
        input.TouchCount() > 0)
        keyboardControls = false;
    // The enlarged picture covers the answers; the question's time waits for it.
    const bool pictureOpen = config.largerImageCanvas && config.largerImageCanvas->ActiveInHierarchy();
    // The clock ticks before UpdateTime, which then shows the new value and acts in the same frame
    // if time is up.
    if (!pictureOpen) countdown.Tick(dt, true);
    UpdateTime();
}

void ZarGameController::UpdateTime() {
    // The time-out is handled further down in this method, so the timer icon is needed for more
    // than display.
    if (!displays.timerIcon) return;
    const Question* q = CurrentQuestion();
    const bool running = countdown.Running();
    const float timeLeft = countdown.TimeLeft();
    if (Image* bar = displays.timerBar.Get()) {
        // A question with no time would mean dividing by zero, so its bar stays at 0. While the
        // clock is stopped the bar eases back to full.
        if (running) bar->SetFillAmount(q && q->time > 0 ? timeLeft / QuestionTime(*q) : 0);
        else bar->SetFillAmount(MoveTowards(bar->FillAmount(), 1, GetTime().deltaTime * 10));
    }
    if (Text* t = displays.timerText.Get())
        t->SetText(running ? std::to_string(RoundHalfToEven(timeLeft)) : std::string());
    // The life is taken before ShowResult, which looks at the lives. ShowResult stops the clock,
    // so the next frame does not take another.
    if (countdown.IsUp() && running) {
        if (Player* player = Current()) player->lives -= 1;
        if (Animation* a = displays.timerIcon->Get<Animation>()) a->Play();
        PlaySound(config.soundTimeUp);
        ShowResult(false);
    }
}

// ---------------------------------------------------------------- players

Player* ZarGameController::Current() {
    // Null when there are no players or the index lies outside the list; callers have to test for
    // it.
    if (currentPlayer < 0 || currentPlayer >= int(players.size())) return nullptr;
    return &players[size_t(currentPlayer)];
}

void ZarGameController::SetNumberOfPlayers(float setValue) {
    numberOfPlayers = int(RoundHalfToEven(setValue));
    // The group grows with the players: 2 players and 5 questions each make 10. SetQuestionList
    // replaces this when the list is not sorted by bonus.
    questionsPerGroup = numberOfPlayers * config.questionsPerGroup;
    if (config.startCanvas)
        SetLabel(LabelAt(config.startCanvas.Get(), "NumberOfPlayers/HandleSlideArea/Handle/Text"),
                 Shown("{0} 人", {std::to_string(numberOfPlayers)}));
    UpdatePlayers();
}

void ZarGameController::UpdatePlayers() {
    if (numberOfPlayers > int(players.size())) numberOfPlayers = int(players.size());
    if (Node* row = playersObject.Get()) {
        for (int i = 0; i < int(players.size()); ++i) {
            Node* slot = row->ChildAt(i);
            if (i < numberOfPlayers) {
                players[size_t(i)].score = 0;
                if (slot) slot->Show();
            } else {
                // Below any score of a player who takes part, so the sort in FillResults puts
                // those left out at the end.
                players[size_t(i)].score = -1;
                if (slot) slot->Hide();
            }
        }
    }
    if (players.empty()) {
        Log::Error(
            "You cannot play the game without setting up at least one player in the Player Options list");
        return;
    }
    // Counts down so that currentPlayer ends at 0 and the first player begins. It must be set on
    // each turn because UpdateScore writes for Current().
    for (int i = numberOfPlayers - 1; i >= 0; --i) {
        currentPlayer = i;
        UpdateScore();
        Player& p = players[size_t(i)];
        p.lives = config.lives;
        if (Text* name = LabelOf(p.nameText.Get())) {
            name->SetText(p.name);
            name->SetColor(p.color);
        }
    }
    if (numberOfPlayers <= 0) currentPlayer = 0;
    // Takes the width of one life from the bar as laid out: 150 wide with 3 lives gives 50.
    // UpdatePlayerDisplays multiplies it by the lives left.
    if (Player* p = Current())
        if (Image* bar = p->livesBar.Get())
            if (p->lives != 0) livesBarWidth = bar->GetNode().rect.sizeDelta.x / p->lives;
}

void ZarGameController::UpdateScore() {
    if (Player* p = Current())
        if (Text* t = LabelOf(p->scoreText.Get())) t->SetText(ShortestDecimal(p->score));
}

void ZarGameController::UpdatePlayerDisplays() {
    Player* p = Current();
    if (!p) return;
    const float dt = GetTime().deltaTime;
    if (Node* name = p->nameText.Get(); name && config.bonusObject && playersObject) {
        if (config.bonusObject->WorldPosition().x != name->WorldPosition().x) {
            RectTransform r = playersObject->rect;
            // Slides the row so that the current player comes to the bonus: player 0 heads for
            // -100 and player 2 for -500.
            r.anchoredPosition.x =
                MoveTowards(r.anchoredPosition.x, float(currentPlayer) * -200 - 100, dt * 10);
            playersObject->SetRect(r);
        }
    }
    if (p->score < p->scoreCount) {
        // Rounding up lets the score arrive instead of creeping: at a factor of 0.16, 9 on its way
        // to 10 becomes 9.16 and then 10.
        p->score = std::ceil(MoveTowards(p->score, p->scoreCount, dt * 10));
        UpdateScore();
    }
    if (Image* bar = p->livesBar.Get()) {
        RectTransform r = bar->GetNode().rect;
        // Lives may fall below 0, and the width must not follow them there.
        r.sizeDelta.x = MoveTowards(r.sizeDelta.x, std::max(0.0f, p->lives) * livesBarWidth, dt * 8);
        bar->GetNode().SetRect(r);
    }
}

// ---------------------------------------------------------------- the end

void ZarGameController::GameOver(float delay) {
    StartRoutine(GameOverRoutine(delay));
}
void ZarGameController::Victory(float delay) {
    StartRoutine(VictoryRoutine(delay));
}

Routine ZarGameController::GameOverRoutine(float delay) {
    // Set before the wait, so no further question is asked and the clock stands still while the
    // screen is delayed.
    isGameOver = true;
    countdown.Stop();
    playRecord.End(GetEngine(), Current() ? Current()->score : 0);
    co_await Seconds(delay);
    Node* canvas = screens.ScreenFor(false);
    if (!canvas) co_return;
    screens.WriteTitle(*canvas, false);
    canvas->Show();
    screens.ShowScores(*canvas, false, BestScore(), GetEngine());
    PlaySound(config.soundGameOver);
}

Routine ZarGameController::VictoryRoutine(float delay) {
    isGameOver = true;
    countdown.Stop();
    playRecord.End(GetEngine(), Current() ? Current()->score : 0);
    // A game that ends at its limit has just had another question laid out; this keeps taps on it
    // from counting.
    askingQuestion = false;
    co_await Seconds(delay);
    Node* canvas = screens.ScreenFor(true);
    if (!canvas) co_return;
    screens.WriteTitle(*canvas, true);
    canvas->Show();
    // With several players the card shows, and keeps, the game's best
    // score, not that of whoever's turn came next.
    screens.ShowScores(*canvas, true, BestScore(), GetEngine());
    // Runs after WriteTitle because it puts its own title in TextTitle, and only on a canvas that
    // has the results table.
    if (canvas->Find("ScoreTexts/Players")) FillResults(*canvas);
    // Right answers of this game against its limit; the wheel's last card
    // counts every category played.
    const int right = config.progressOfEveryGame ? correctAnswers : correctAnswers - correctBeforeGame;
    // With limits of 10 and 10, 7 right in the first game and 15 in total, this shows 15/20 for
    // every game together or 8/10 for the last one alone.
    const int limit = config.progressOfEveryGame ? limitsBeforeGame + questionLimit : questionLimit;
    SetLabel(LabelAt(canvas, "ScoreTexts/TextProgress"), std::to_string(right) + "/" + std::to_string(limit));
    PlaySound(config.soundVictory);
}

void ZarGameController::FillResults(Node& canvas) {
    // Not tested for null: the caller has already found this node.
    Node* table = canvas.Find("ScoreTexts/Players");
    SetLabel(LabelAt(&canvas, "TextTitle"), Shown("成績"));
    // Highest first, with ties in their earlier order. The winners then fill indices 0 to winners
    // - 1, which the icons and the sentence below rely on.
    std::stable_sort(players.begin(), players.end(),
                     [](const Player& a, const Player& b) { return a.score > b.score; });
    const int shown = std::min(numberOfPlayers, int(players.size()));
    // Counts those level with the top score: 30, 30, 20 gives 2.
    int winners = 0;
    for (int i = 0; i < shown; ++i)
        if (i == 0 || players[size_t(i)].score == players[0].score) ++winners;
    for (int i = 0; i < shown; ++i) {
        Node* row = table->ChildAt(i);
        if (!row) continue;
        // Nobody gets an icon when the best score is 0.
        if (Node* icon = row->Child("WinnerIcon"))
            icon->SetActive(i < winners && players[size_t(i)].score > 0);
        if (Text* name = LabelOf(row)) {
            name->SetText(players[size_t(i)].name);
            name->SetColor(players[size_t(i)].color);
        }
        if (row->ChildCount() > 0)
            SetLabel(LabelOf(row->ChildAt(0)), ShortestDecimal(players[size_t(i)].score));
    }
    // Rows beyond the players in the game are hidden.
    for (int i = shown; i < table->ChildCount(); ++i) table->ChildAt(i)->Hide();

    std::string sentence;
    // Tested first, because the other branches read players[0].
    if (shown <= 0) {
        sentence.clear();
    } else if (winners <= 1) {
        sentence = Shown("{0}得到 {1} 分，贏了！", {players[0].name, ShortestDecimal(players[0].score)});
    } else {
        // From the last-ranked winner back to the second, then "and" the first.
        std::string others = players[size_t(winners - 1)].name;
        // With A, B and C level, others starts as C and becomes C、B; the sentence then adds A.
        for (int i = winners - 2; i >= 1; --i) others = Shown("{0}、{1}", {others, players[size_t(i)].name});
        sentence = Shown("{0}、{1}平手，都是 {2} 分！",
                         {others, players[0].name, ShortestDecimal(players[0].score)});
    }
    SetLabel(LabelAt(&canvas, "TextResult"), sentence);
}

float ZarGameController::BestScore() const {
    // Starting at 0 keeps the -1 of a player left out from becoming the result.
    float best = 0;
    const int playing = std::min(numberOfPlayers, int(players.size()));
    for (int i = 0; i < playing; ++i) best = std::max(best, players[size_t(i)].score);
    if (playing <= 0 && !players.empty()) best = std::max(best, players[0].score);
    return best;
}

void ZarGameController::Restart() {
    // Reloads the scene. The downloaded list and its text are static and survive this, so a
    // restart does not need the network again.
    GetEngine().LoadScene(GetEngine().ActiveSceneName());
}
void ZarGameController::MainMenu() {
    GetEngine().LoadScene(config.mainMenuLevelName);
}

// ---------------------------------------------------------------- small helpers

Node* ZarGameController::AnswerNode(int i) const {
    if (i < 0 || i >= int(config.answerObjects.size())) return nullptr;
    return config.answerObjects[size_t(i)].Get();
}

void ZarGameController::PlayClip(Node* node, const ClipPtr& clip, bool queued) {
    if (!node || !clip) return;
    Animation* a = node->Get<Animation>();
    // Nodes get their Animation the first time a clip is played on them. Clips are looked up by
    // name, so two different clips with one name on a node would count as the same.
    if (!a) a = node->AddComponent<Animation>();
    if (!a->HasClip(clip->name)) a->AddClip(clip);
    if (queued)
        a->PlayQueued(clip->name);
    else
        a->Play(clip->name);
}

void ZarGameController::PlaySound(const ClipRef& clip) {
    if (!clip || !soundSource) return;
    if (AudioSource* s = soundSource->Get<AudioSource>()) s->PlayOneShot(clip);
}

void ZarGameController::SetBonusLabel() {
    if (config.bonusObject) SetLabel(LabelAt(config.bonusObject.Get(), "Text"), ShortestDecimal(bonus));
}

void ZarGameController::SetFocus(Node* node) {
    if (FocusManager* focus = eventSystem.Get()) focus->SetSelected(node);
}

}  // namespace nadi
