#pragma once
// One quiz category: its name, icon and colour on the wheel, and its own
// questions. Its reader takes the quiz's question document without follow-ups
// or answer pictures; nothing in the game calls it, a scene or a tool may.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/services/Assets.h"
#include "platform/xml/Xml.h"
#include "zar/Question.h"

namespace nadi {

class Category : public Component {
    NADI_COMPONENT(Category)
public:
    std::string categoryName;
    Picture categoryIcon;
    Color categoryColor = Color::White();
    QuestionList questions = MakeQuestionList();
    bool alreadyUsed = false;
    Handle<Node> categoryObject;
    XmlNodeList xmlRecords;
    int index = 0;

    // The argument is the document's text. False (with the reason logged)
    // when the text is not a question document.
    bool LoadXml(const std::string& xmlPath);
};

}  // namespace nadi
