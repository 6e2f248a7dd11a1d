/*
 * Builds quiz XML from test data and drives the quiz scene the way a player would. QuizRig puts
 * the document among the harness's resources, registers the scenes and loads one; after that the
 * helpers tap nodes, step frames and read labels through the harness and the scene's controller.
 */
#include "tests/zar/QuizFixture.h"

#include "app/SceneRegistry.h"
#include "platform/core/Catalogue.h"
#include "platform/ui/Text.h"

namespace nadi::test {

std::string Record(const std::string& question, std::vector<A> answers, int bonus, int time,
                   const std::string& followup, const std::string& image) {
    std::string r = "<record><Question>" + question + "</Question>";
    if (!image.empty()) r += "<Image>" + image + "</Image>";
    if (bonus >= 0) r += "<Bonus>" + std::to_string(bonus) + "</Bonus>";
    if (time >= 0) r += "<Time>" + std::to_string(time) + "</Time>";
    if (!followup.empty()) r += "<Followup>" + followup + "</Followup>";
    r += "<Answers>";
    // Texts go in unescaped, so they must already be valid inside XML. The picture attribute is
    // written even when empty, unlike the Image and Followup elements.
    for (const A& a : answers)
        r += std::string("<Answer right=\"") + (a.correct ? "true" : "false") + "\" picture=\"" + a.image +
             "\">" + a.text + "</Answer>";
    return r + "</Answers></record>";
}

std::string Document(const std::vector<std::string>& records) {
    std::string d = "<quiz>";
    for (const auto& r : records) d += r;
    return d + "</quiz>";
}

std::string WheelDocument(const std::vector<std::pair<std::string, std::vector<std::string>>>& categories) {
    std::string d = "<quiz>";
    for (const auto& [name, records] : categories) {
        d += "<category name=\"" + name + "\" icon=\"" + name + "\" color=\"#FF0000\">";
        for (const auto& r : records) d += r;
        d += "</category>";
    }
    return d + "</quiz>";
}

namespace {
// Fills the rig's own pointer while the harness is being constructed, so test and harness share
// one download object. This relies on download being declared before h.
Services WithDownload(std::shared_ptr<ScriptedDownload>& download) {
    download = std::make_shared<ScriptedDownload>();
    Services s;
    s.download = download;
    return s;
}
}  // namespace

QuizRig::QuizRig(const std::string& questionsXml, const std::string& scene) : h(WithDownload(download)) {
    // What the child is shown: the game's own catalogue, as the program loads it.
    Catalogue::LoadFile(std::string(NADI_TEST_ASSETS) + "/i18n/zh_TW.po");
    // Has to be in place before Load brings up the scene.
    h.resources->texts["quiz/questions.xml"] = questionsXml;
    RegisterAllScenes(h.engine());
    Load(scene);
}

QuizRig::~QuizRig() {
    // The catalogue and the web questions are static state that would otherwise outlive this rig
    // and reach the next test.
    Catalogue::Clear();
    ZarGameController::ForgetWebQuestions();
}

void QuizRig::Load(const std::string& scene) {
    h->LoadSceneNow(scene);
    h.Step();
    // Looked up again after each load, so quiz belongs to the scene now showing.
    quiz = h->FindComponent<ZarGameController>();
}

void QuizRig::StartWithPlayers(int players) {
    // Counting starts at 1 because one player is there already: three players take two taps.
    for (int i = 1; i < players; ++i) h.Tap("StartCanvas/ButtonMore");
    h.Tap("StartCanvas/ButtonStart");
}

bool QuizRig::WaitForQuestion(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (quiz->AskingQuestion() && quiz->TimerRunning()) return true;
        h.Step();
    }
    return quiz->AskingQuestion() && quiz->TimerRunning();
}

int QuizRig::AnswerIndex(bool correct, int skip) const {
    const Question* q = quiz->CurrentQuestion();
    if (!q) return -1;
    // skip drops only on a matching answer. With right, wrong, wrong, wrong, AnswerIndex(false, 1)
    // passes index 1 and returns 2.
    for (int i = 0; i < int(q->answers.size()); ++i)
        if (q->answers[size_t(i)].isCorrect == correct && skip-- == 0) return i;
    return -1;
}

bool QuizRig::TapAnswer(int index) {
    if (index < 0 || index >= int(quiz->config.answerObjects.size())) return false;
    return h.Tap(quiz->config.answerObjects[size_t(index)].Get());
}

std::string QuizRig::Label(const std::string& path) const {
    Node* n = h.Resolve(path);
    Text* t = n ? n->Get<Text>() : nullptr;
    // The placeholder makes a failed comparison name the path that had no label.
    return t ? t->text : std::string("<no label " + path + ">");
}

bool QuizRig::Visible(const std::string& path) const {
    Node* n = h.Resolve(path);
    return n && n->ActiveInHierarchy();
}

}  // namespace nadi::test
