/*
 * Passes answers and the final score to the history only between Begin and the first End or Leave,
 * which the two flags enforce.
 */
#include "shell/PlayRecord.h"

#include "platform/core/Engine.h"
#include "platform/services/IHistory.h"

namespace nadi {

void PlayRecord::Begin(Engine& engine, std::string_view sceneName) {
    scene = sceneName;
    startedAt = lastAnswerAt = engine.GetTime().time;
    answers = 0;
    begun = true;
    ended = false;
}

void PlayRecord::Answer(Engine& engine, int level, std::string_view word, bool right) {
    IHistory* history = engine.History();
    if (!begun || ended || !history) return;
    const double at = engine.GetTime().time;
    ++answers;
    // The first answer is timed from Begin, later ones from the answer before: start 10, answers
    // at 12 and 15 give 2 and 3 seconds.
    history->RecordAnswer({scene, level, std::string(word), right, float(at - lastAnswerAt)});
    lastAnswerAt = at;
}

void PlayRecord::End(Engine& engine, float score) {
    if (!begun || ended) return;
    // Set even with no history, so a later Leave does nothing.
    ended = true;
    if (IHistory* history = engine.History())
        history->RecordGame({scene, engine.GetTime().time - startedAt, score});
}

}  // namespace nadi

namespace nadi {

void PlayRecord::Leave(Engine& engine, float score) {
    if (!Running()) return;
    if (answers == 0) {
        ended = true;  // opened and left at once: nothing was played
        return;
    }
    End(engine, score);
}

}  // namespace nadi
