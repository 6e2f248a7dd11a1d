#pragma once
// The quiz scenes on the headless harness, with a question document of the
// test's own in place of the shipped one.
#include <string>
#include <vector>

#include "platform/fakes/Harness.h"
#include "platform/fakes/ScriptedDownload.h"
#include "zar/ZarGameController.h"

namespace nadi::test {

struct A {
    A(std::string t, bool c, std::string i = {}) : text(std::move(t)), correct(c), image(std::move(i)) {}
    std::string text;
    bool correct = false;
    std::string image;
};

// One <record>; `bonus` and `time` are left out when negative.
std::string Record(const std::string& question, std::vector<A> answers, int bonus = 100, int time = 60,
                   const std::string& followup = {}, const std::string& image = {});
std::string Document(const std::vector<std::string>& records);
// Categories for the wheel: name and the records of each.
std::string WheelDocument(const std::vector<std::pair<std::string, std::vector<std::string>>>& categories);

class QuizRig {
public:
    explicit QuizRig(const std::string& questionsXml, const std::string& scene = "Nadi_Quiz");
    ~QuizRig();

    std::shared_ptr<ScriptedDownload> download;  // before the harness, which is given it
    Harness h;
    ZarGameController* quiz = nullptr;

    void Load(const std::string& scene);
    // Sets the player count with the start screen's buttons and presses start.
    void StartWithPlayers(int players);
    // Steps until a question is open (bounded).
    bool WaitForQuestion(int maxFrames = 600);
    // The index of an answer button holding a right or wrong answer.
    int AnswerIndex(bool correct, int skip = 0) const;
    bool TapAnswer(int index);
    std::string Label(const std::string& path) const;
    bool Visible(const std::string& path) const;
};

}  // namespace nadi::test
