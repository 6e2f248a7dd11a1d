#pragma once
// The history in one SQLite file in the data folder ("history.sqlite"), in
// WAL mode so a write never waits for a reader. Answers wait in a small queue
// and go in with their game's row in one transaction; values are always bound,
// never spliced into SQL. A file that is broken, locked by someone else or
// unreadable is renamed with the date, logged, and a fresh one begins; if even
// that fails the game plays on and the history is not kept this run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/IHistory.h"

struct sqlite3;
struct sqlite3_stmt;

namespace nadi {

class SqliteHistory final : public IHistory {
public:
    static constexpr const char* kFileName = "history.sqlite";
    static constexpr int kSchemaVersion = 1;
    // Answers kept in memory before they are written without waiting for the game's end.
    static constexpr size_t kMaxQueued = 256;

    // `now` gives seconds since 1970 (tests fix it); the default reads the system clock.
    explicit SqliteHistory(std::string folder, std::function<double()> now = {});
    ~SqliteHistory() override;
    SqliteHistory(const SqliteHistory&) = delete;
    SqliteHistory& operator=(const SqliteHistory&) = delete;

    void RecordAnswer(const AnswerRecord& answer) override;
    void RecordGame(const GameRecord& game) override;
    void Flush() override;
    std::vector<SceneProgress> Progress() override;
    std::vector<MissedWord> MostMissed(int limit) override;
    bool StartOver() override;
    bool Restore(const std::string& backupName) override;

    // False when no file could be opened: records are dropped this run.
    bool IsOpen() const { return db != nullptr; }
    std::string Path() const;
    size_t Queued() const { return queue.size(); }
    // The file's schema version as it was found at opening (0: new or empty).
    int FoundVersion() const { return foundVersion; }

private:
    struct QueuedAnswer {
        double at;
        AnswerRecord answer;
    };
    bool Open();
    bool OpenFile();
    bool Migrate();
    void Close();
    // The file is moved aside under a dated name beginning with `prefix`.
    bool SetAside(const std::string& prefix, const std::string& why);
    // Writes the queue (and a game row when given) in one transaction.
    bool Write(const GameRecord* game, double at);
    bool WriteOnce(const GameRecord* game, double at);
    std::string DatedName(const std::string& prefix) const;

    std::string folder;
    std::function<double()> now;
    sqlite3* db = nullptr;
    sqlite3_stmt* insertAnswer = nullptr;
    sqlite3_stmt* insertGame = nullptr;
    std::vector<QueuedAnswer> queue;
    int foundVersion = 0;
    int lastError = 0;
};

}  // namespace nadi
