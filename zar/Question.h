#pragma once
// One quiz question. Its bonus is what a right answer is worth and also
// groups the questions of a game; its time is the seconds allowed.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Assets.h"
#include "zar/Answer.h"

namespace nadi {

struct Question {
    std::string question;
    Picture image;
    std::vector<Answer> answers;
    std::string followup;
    float bonus = 0;
    float time = 0;
};

// A list of questions is shared, not copied: the downloaded list and the
// list a game plays are the same object, so the order one game leaves is the
// order the next game starts from.
using QuestionList = std::shared_ptr<std::vector<Question>>;

inline QuestionList MakeQuestionList(std::vector<Question> questions = {}) {
    return std::make_shared<std::vector<Question>>(std::move(questions));
}

}  // namespace nadi
