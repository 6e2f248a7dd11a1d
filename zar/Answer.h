#pragma once
// One answer of a quiz question: its text, an optional picture, and whether
// picking it is right. More than one answer of a question may be right.
#include <string>

#include "platform/services/Assets.h"

namespace nadi {

struct Answer {
    std::string answer;
    Picture image;
    bool isCorrect = false;
};

}  // namespace nadi
