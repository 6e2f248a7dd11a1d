#pragma once
// What the child has played: each answer and each game, kept for the
// parents' corner. High scores and the sound setting stay in the settings
// file; this is only the history. Writes are cheap to call from a frame: a
// backend queues answers and writes them in one go when a game ends (or when
// told to flush), never mid-play.
#include <string>
#include <vector>

namespace nadi {

struct AnswerRecord {
    std::string scene;  // "Nadi_Game3"
    int level = 0;      // the game's level counter when it was answered
    std::string word;   // the word being taught
    bool right = false;
    float seconds = 0;  // how long the answer took
};

struct GameRecord {
    std::string scene;
    double seconds = 0;  // how long the game lasted
    float score = 0;
};

// One scene's line on the progress page.
struct SceneProgress {
    std::string scene;
    float bestScore = 0;
    int gamesPlayed = 0;
    double secondsPlayed = 0;
    double lastPlayed = 0;  // seconds since 1970, UTC
};

struct MissedWord {
    std::string word;
    int misses = 0;
};

class IHistory {
public:
    virtual ~IHistory() = default;
    virtual void RecordAnswer(const AnswerRecord& answer) = 0;
    // Ends a game: its row and the answers waiting are written together.
    virtual void RecordGame(const GameRecord& game) = 0;
    // Writes what is waiting (the app is quitting or idle).
    virtual void Flush() = 0;

    // Every scene played, most recently played first.
    virtual std::vector<SceneProgress> Progress() = 0;
    // The words answered wrong most often, at most `limit`.
    virtual std::vector<MissedWord> MostMissed(int limit) = 0;
    // Starts over: the history so far is kept aside as a dated backup and an
    // empty one begins. False when it could not be set aside.
    virtual bool StartOver() = 0;
    // Brings back a backup that StartOver kept (its file name in the data
    // folder); what the history holds now is kept aside first. False, and
    // nothing changed, when that cannot be done.
    virtual bool Restore(const std::string& /*backupName*/) { return false; }
};

}  // namespace nadi
