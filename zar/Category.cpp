/*
 * Reads a category's questions from a document's text and takes them over only if it parsed; text
 * that does not parse leaves the old ones in place.
 */
#include "zar/Category.h"

#include "platform/core/Engine.h"
#include "zar/ZarXmlReader.h"

namespace nadi {

bool Category::LoadXml(const std::string& xmlPath) {
    ZarXmlReadOptions options;
    options.readFollowup = false;
    options.readAnswerImage = false;
    options.warnAboutOverflow = false;
    IResources* resources = NodePtr() && GetNode().GetEngine() ? &GetEngine().Resources() : nullptr;
    ZarXmlReadResult r = ZarXmlReader::Read(xmlPath, resources, options);
    if (!r.parsed) return false;
    xmlRecords = std::move(r.records);
    questions = r.questions;
    // One past the last question: five questions give 5.
    index = int(questions->size());
    return r.ok;
}

}  // namespace nadi
