#pragma once
// The history in one SQLite file in the data folder ("history.sqlite"), in
// WAL mode so a write never waits for a reader. Answers wait in a small queue
// and go in with their game's row in one transaction; values are always bound,
// never spliced into SQL.
//
// Only a file SQLite itself calls damaged or no database (or one a newer game
// wrote) is renamed with the date, logged, and a fresh one begins. A file
// that cannot be used just now (another program holds it, the disk is full,
// the folder cannot be written) stays where it is, untouched: it is read as
// it is when it can be, and what this run plays waits in memory and is
// written at the next save point (a game's end, a flush, the exit) once the
// file can be written again.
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
    // What waits for a file that cannot be written is bounded: past these the
    // oldest go (with a warning), so a disk full for days cannot fill memory.
    static constexpr size_t kMaxWaitingAnswers = 16 * kMaxQueued;
    static constexpr size_t kMaxWaitingGames = 512;
    // How long SQLite tries again while another program holds the file: at
    // start-up, before the first frame, and then at a save point.
    static constexpr int kOpenBusyMs = 1000;
    static constexpr int kWriteBusyMs = 100;

    // `now` gives seconds since 1970 (tests fix it); the default reads the system clock.
    // `busyScale` shortens the waits above (tests).
    explicit SqliteHistory(std::string folder, std::function<double()> now = {}, double busyScale = 1);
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

    // False when no file could be opened: records wait for a later save point.
    bool IsOpen() const { return db != nullptr; }
    // Open for reading only: the file could not be written when it was opened.
    bool IsReadOnly() const { return db != nullptr && readOnly; }
    std::string Path() const;
    size_t Queued() const { return queue.size(); }
    size_t GamesWaiting() const { return games.size(); }
    // The file's schema version as it was found at opening (0: new or empty).
    int FoundVersion() const { return foundVersion; }

private:
    struct QueuedAnswer {
        double at;
        AnswerRecord answer;
    };
    struct EndedGame {
        double at;  // when it ended
        GameRecord game;
    };
    // A result of OpenFile beyond SQLite's codes: the file is a newer game's.
    static constexpr int kNewerFile = -1;
    bool Open(int busyMs);
    // SQLITE_OK, or why the file could not be opened (it is then closed).
    int OpenFile(bool forReading, int busyMs);
    int Migrate();
    void Close();
    // The file is moved aside under a dated name beginning with `prefix`.
    bool SetAside(const std::string& prefix, const std::string& why);
    // Writes the waiting answers and games in one transaction; when the file
    // could not be written before, it is opened again first.
    bool Write();
    bool WriteOnce();
    void KeepWithinBounds();
    std::string DatedName(const std::string& prefix) const;

    std::string folder;
    std::function<double()> now;
    double busyScale = 1;
    sqlite3* db = nullptr;
    bool readOnly = false;
    sqlite3_stmt* insertAnswer = nullptr;
    sqlite3_stmt* insertGame = nullptr;
    std::vector<QueuedAnswer> queue;
    std::vector<EndedGame> games;
    int foundVersion = 0;
    int lastError = 0;
    bool waitingLogged = false;  // one warning for a run of failed writes
};

}  // namespace nadi
