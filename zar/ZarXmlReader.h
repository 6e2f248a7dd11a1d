#pragma once
// Reads a quiz question document: one "record" element per question, found at
// any depth, with "Question", "Followup", "Image", "Video", "Bonus", "Time"
// and "Answers" children. Both the quiz controller and a category read it;
// the options say where their readers differ.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/OutsideText.h"
#include "platform/xml/Xml.h"
#include "zar/Question.h"

namespace nadi {

class IResources;

struct ZarXmlReadOptions {
    bool readFollowup = true;
    bool readAnswerImage = true;  // also makes two attributes on every "Answer" a must
    bool warnAboutOverflow = true;
    int answerButtons = 0;        // how many answer buttons the scene has
};

struct ZarXmlReadResult {
    bool parsed = false;          // the text was one well-formed document
    bool ok = false;              // every record was read
    std::string error;            // why not, when !ok
    QuestionList questions;       // set once parsed, filled as far as reading got
    XmlNodeList records;  // the "record" elements, in document order
};

class ZarXmlReader {
public:
    // A question document is a few hundred questions of a few short
    // elements each; these leave ample room and keep a hostile one small.
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxNodes = 200000;
    // Longer question, answer and follow-up texts are cut (with a warning):
    // no screen shows more, and a text of megabytes only costs time.
    static constexpr std::size_t kMaxTextCharacters = OutsideText::kMaxTextCharacters;

    // The one parse of a question document, whoever reads it (the quiz, the
    // wheel, the game's own file): within the limits above. Never throws;
    // nothing (and, when asked, why) for a text that is no document, one
    // beyond the limits, or one there is no memory for.
    static std::shared_ptr<const XmlDocument> Parse(std::string_view text, std::string* why = nullptr);

    // Logs the "Video" and overflow warnings and the error that stopped the
    // read. Never throws: running out of memory is a failed read too.
    static ZarXmlReadResult Read(std::string_view text, IResources* resources, const ZarXmlReadOptions& options);
    // The same for the records at or below `root`, a node of `document`: the
    // records stay in the document (the result keeps it alive), nothing is
    // copied. When the read fails for want of memory the questions are an
    // empty list, never null.
    static ZarXmlReadResult ReadIn(std::shared_ptr<const XmlDocument> document, const XmlNode& root,
                                   IResources* resources, const ZarXmlReadOptions& options);

    // The first `maxCharacters` characters of UTF-8 text, never cutting one
    // in two; true when something was cut.
    static bool CutText(std::string& text, std::size_t maxCharacters);

    // Whole numbers as the document writes them: white space and a sign
    // allowed around the digits, nothing else.
    static bool ParseWholeNumber(std::string_view text, int& out);
    // "true" or "false" in any letter case, white space allowed around it.
    static bool ParseBooleanWord(std::string_view text, bool& out);
    // "Images/<name>", or nothing when the name is empty or would reach
    // outside the picture folder (text from the web never names a file).
    static Picture LoadPicture(IResources* resources, const std::string& name);
};

}  // namespace nadi
