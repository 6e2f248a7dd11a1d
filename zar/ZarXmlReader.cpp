/*
 * Turns quiz document text into a list of questions. Parsing gives a shared, read-only node tree;
 * the records in it are gathered first, and one reader then walks them in order, carrying the
 * question number, the error text and the largest surplus answer position from one record to the
 * next. A malformed number or answer stops the whole read, while an overlong text or a refused
 * picture name only logs a warning. Exceptions thrown while parsing or walking the records become
 * failed results, and the record list shares ownership of the document because it points into it.
 */
#include "zar/ZarXmlReader.h"

#include <charconv>
#include <climits>
#include <exception>
#include <new>

#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"
#include "platform/services/IResources.h"

namespace nadi {

namespace {

// Compares against fixed characters, so the locale plays no part and the bytes of a multi-byte
// UTF-8 character never count as space.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's characters and must not outlive them. Text made up only
// of white space comes back empty.
std::string_view TrimSpace(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Lives for one pass over a document. It holds the options by reference, so they must outlast it.
struct RecordReader {
    IResources* resources;
    const ZarXmlReadOptions& options;
    int largestOverflow = 0;  // the largest answer position beyond the buttons
    std::string error;
    size_t questionNumber = 0;

    // An element's text, cut to what a screen can show.
    std::string TextOf(const XmlNode& element, const char* what) {
        std::string text = element.InnerText();
        if (ZarXmlReader::CutText(text, ZarXmlReader::kMaxTextCharacters))
            Log::Warning("Question " + std::to_string(questionNumber) + ": " + what + " is longer than " +
                         std::to_string(ZarXmlReader::kMaxTextCharacters) + " characters; only the first " +
                         std::to_string(ZarXmlReader::kMaxTextCharacters) + " are kept.");
        return text;
    }

    // Returns false so that a caller can record the reason and give up in a single return
    // statement.
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }

    // Leaves the target untouched on failure. The value passes through an int, so "2.5" is
    // refused, and a float holds whole numbers exactly only up to 16777216.
    bool ReadNumber(const XmlNode& element, float& into) {
        int value = 0;
        const std::string text = element.InnerText();
        if (!ZarXmlReader::ParseWholeNumber(text, value))
            return Fail("\"" + element.name + "\" is not a whole number: '" + text + "'");
        into = float(value);
        return true;
    }

    // Replaces whatever the list held, so a second "Answers" element in a record overrides the
    // first. Children that are not an "Answer" leave a default slot behind.
    bool ReadAnswers(const XmlNode& answersElement, std::vector<Answer>& answers) {
        // One slot per child node, whatever its kind, so that an answer keeps
        // the position it has in the document.
        answers.assign(answersElement.children.size(), Answer{});
        for (size_t position = 0; position < answersElement.children.size(); ++position) {
            const XmlNode& child = answersElement.children[position];
            if (!child.IsElement("Answer")) continue;
            // Attributes are taken by position, not by name: the first is right or wrong, the
            // second the picture. This count must come before the indexing below.
            const size_t needed = options.readAnswerImage ? 2 : 1;
            if (child.attributes.size() < needed)
                return Fail("an \"Answer\" needs " + std::string(needed == 2 ? "two attributes" : "an attribute") +
                            " (right or wrong" + (needed == 2 ? ", then its picture" : "") + "), '" +
                            child.InnerText() + "' has " + std::to_string(child.attributes.size()));
            Answer& slot = answers[position];
            slot.answer = TextOf(child, "an answer");
            if (!ZarXmlReader::ParseBooleanWord(child.attributes[0].second, slot.isCorrect))
                return Fail("the first attribute of an \"Answer\" must be true or false, not '" +
                            child.attributes[0].second + "'");
            if (options.readAnswerImage) slot.image = ZarXmlReader::LoadPicture(resources, child.attributes[1].second);
            // Positions count from zero: with 4 buttons and answers at positions 0 to 5, positions
            // 4 and 5 are beyond them and 5 is kept, which the final warning reports as 6 buttons
            // needed.
            const int p = int(position);
            if (p >= options.answerButtons && p > largestOverflow) largestOverflow = p;
        }
        return true;
    }

    // Elements may come in any order and unknown ones are skipped. An absent element leaves the
    // question's default value; a repeated one overwrites the earlier.
    bool ReadRecord(const XmlNode& record, Question& q) {
        for (const XmlNode& child : record.children) {
            if (!child.IsElement()) continue;
            if (child.name == "Question") {
                q.question = TextOf(child, "the question");
            } else if (child.name == "Followup") {
                if (options.readFollowup) q.followup = TextOf(child, "the follow-up");
            } else if (child.name == "Image") {
                q.image = ZarXmlReader::LoadPicture(resources, child.InnerText());
            } else if (child.name == "Video") {
                if (!child.InnerText().empty())
                    Log::Warning(
                        "You have imported a question that contains a video while using a mobile platform."
                        " This game's platform does not play videos on mobile platforms."
                        " The question is '" + q.question + "'");
            } else if (child.name == "Bonus") {
                if (!ReadNumber(child, q.bonus)) return false;
            } else if (child.name == "Time") {
                if (!ReadNumber(child, q.time)) return false;
            } else if (child.name == "Answers") {
                if (!ReadAnswers(child, q.answers)) return false;
            }
        }
        return true;
    }
};

}  // namespace

// Writes the output only on success. " -12 " gives -12, while "", "+" and "1 2" are refused.
bool ZarXmlReader::ParseWholeNumber(std::string_view text, int& out) {
    std::string_view s = TrimSpace(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return false;
    // The sign is already gone, so a second one, as in "+-5", has to be refused here; from_chars
    // would accept a minus by itself.
    for (char c : s)
        if (c < '0' || c > '9') return false;
    long long value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Digits too many even for a long long end here with an out-of-range error.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    if (negative) value = -value;
    // The wider type lets 2147483648 be read before it is negated to the smallest int; 3000000000
    // is read too, but refused here.
    if (value < INT_MIN || value > INT_MAX) return false;
    out = int(value);
    return true;
}

// The return value says whether the word was understood, and the output holds its meaning, so
// "False" returns true with the output set to false.
bool ZarXmlReader::ParseBooleanWord(std::string_view text, bool& out) {
    const std::string_view s = TrimSpace(text);
    auto same = [&](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (size_t i = 0; i < s.size(); ++i) {
            char c = s[i];
            // Only the text is lowered, and only A to Z, so the words compared against must be
            // lower case.
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (same("true")) return out = true, true;
    if (same("false")) return out = false, true;
    return false;
}

// An empty name means no picture and passes silently; a name with a separator, a zero byte or only
// dots for a folder is logged. Either way the question itself is still read.
Picture ZarXmlReader::LoadPicture(IResources* resources, const std::string& name) {
    if (!resources || name.empty()) return nullptr;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos || name == "." || name == "..") {
        Log::Warning("A question names the picture '" + name + "', which is not a picture name; it is shown without one.");
        return nullptr;
    }
    return resources->LoadPicture("Images/" + name);
}

namespace {

// Gives an empty list rather than a null one, so callers can look at the questions without
// checking for null first.
ZarXmlReadResult Failed(std::string why) {
    ZarXmlReadResult result;
    result.error = std::move(why);
    result.questions = MakeQuestionList();
    Log::Error("The question list could not be read: " + result.error);
    return result;
}

// Declared ahead because ReadIn calls it before its definition further down.
ZarXmlReadResult ReadRecords(std::shared_ptr<const XmlDocument> document, const XmlNode& root,
                             IResources* resources, const ZarXmlReadOptions& options);

}  // namespace

std::shared_ptr<const XmlDocument> ZarXmlReader::Parse(std::string_view text, std::string* why) {
    try {
        std::string reason;
        // Depth and node count are limited during the parse itself, before any record is looked
        // at.
        std::optional<XmlDocument> doc = XmlDocument::Parse(text, &reason, XmlLimits{kMaxDepth, kMaxNodes});
        if (!doc) {
            if (why) *why = std::move(reason);
            return nullptr;
        }
        // The document moves to its final place on the heap before anyone takes node pointers, so
        // those gathered later stay valid.
        return std::make_shared<const XmlDocument>(std::move(*doc));
    } catch (const std::bad_alloc&) {
        if (why) *why = "there is not enough memory to read it";
    } catch (const std::exception& e) {
        if (why) *why = e.what();
    }
    return nullptr;
}

ZarXmlReadResult ZarXmlReader::Read(std::string_view text, IResources* resources, const ZarXmlReadOptions& options) {
    std::string why;
    std::shared_ptr<const XmlDocument> document = Parse(text, &why);
    if (!document) return Failed(why);
    // Taken before the pointer is moved from. Moving a shared pointer does not move the document,
    // so the reference stays good while ReadIn holds it.
    const XmlNode& root = document->root;
    return ReadIn(std::move(document), root, resources, options);
}

ZarXmlReadResult ZarXmlReader::ReadIn(std::shared_ptr<const XmlDocument> document, const XmlNode& root,
                                      IResources* resources, const ZarXmlReadOptions& options) {
    try {
        return ReadRecords(std::move(document), root, resources, options);
    } catch (const std::bad_alloc&) {
        return Failed("there is not enough memory to read it");
    } catch (const std::exception& e) {
        return Failed(e.what());
    }
}

bool ZarXmlReader::CutText(std::string& text, size_t maxCharacters) { return OutsideText::Cut(text, maxCharacters); }

namespace {

ZarXmlReadResult ReadRecords(std::shared_ptr<const XmlDocument> document, const XmlNode& root,
                             IResources* resources, const ZarXmlReadOptions& options) {
    ZarXmlReadResult result;
    result.parsed = true;
    std::vector<const XmlNode*> records;
    if (root.IsElement("record")) records.push_back(&root);
    root.CollectElements("record", records);
    // One question per record, made up front, so question i always belongs to record i. After a
    // failure the later ones are still there with their default values.
    result.questions = MakeQuestionList(std::vector<Question>(records.size()));
    // From here the result holds the document, which keeps the record pointers used by the loop
    // below valid.
    result.records = XmlNodeList(std::move(document), records);

    RecordReader reader{resources, options, 0, {}, 0};
    for (size_t i = 0; i < records.size(); ++i) {
        // Counted from 1 for the log messages.
        reader.questionNumber = i + 1;
        if (!reader.ReadRecord(*records[i], (*result.questions)[i])) {
            result.error = "question " + std::to_string(i + 1) + ": " + reader.error;
            Log::Error("The question list could not be read: " + result.error);
            // Returns with parsed true and ok false, keeping the questions read before the bad
            // record; that record's own question may be half filled.
            return result;
        }
    }
    if (options.warnAboutOverflow && reader.largestOverflow > 0)
        Log::Warning(
            "Some of the questions in the Xml file have more answers than the maximum number of Answer Objects you "
            "have in the game. Increase the number of Answer Objects to " +
            std::to_string(reader.largestOverflow + 1) +
            " to accomodate the extra answers. Read more about it in the documentation file.");
    result.ok = true;
    return result;
}

}  // namespace

}  // namespace nadi
