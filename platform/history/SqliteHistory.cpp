#include "platform/history/SqliteHistory.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace nadi {

namespace fs = std::filesystem;

namespace {

// Each step moves the file one version on; a file is brought up step by step.
// Step 1 is the first schema: the answers and the games.
constexpr const char* kMigrations[] = {
    "CREATE TABLE IF NOT EXISTS games("
    "  id INTEGER PRIMARY KEY,"
    "  started REAL NOT NULL,"
    "  ended REAL NOT NULL,"
    "  scene TEXT NOT NULL,"
    "  score REAL NOT NULL);"
    "CREATE TABLE IF NOT EXISTS answers("
    "  id INTEGER PRIMARY KEY,"
    "  at REAL NOT NULL,"
    "  scene TEXT NOT NULL,"
    "  level INTEGER NOT NULL,"
    "  word TEXT NOT NULL,"
    "  correct INTEGER NOT NULL,"
    "  seconds REAL NOT NULL);"
    "CREATE INDEX IF NOT EXISTS games_by_scene ON games(scene, ended);"
    "CREATE INDEX IF NOT EXISTS answers_missed ON answers(correct, word);",
};
static_assert(std::size(kMigrations) == SqliteHistory::kSchemaVersion);

double SystemNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

bool Broken(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_BUSY || code == SQLITE_LOCKED ||
           code == SQLITE_IOERR || code == SQLITE_CANTOPEN || code == SQLITE_READONLY;
}

// A statement that finalises itself.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
};

}  // namespace

SqliteHistory::SqliteHistory(std::string folderIn, std::function<double()> nowIn)
    : folder(std::move(folderIn)), now(nowIn ? std::move(nowIn) : std::function<double()>(SystemNow)) {
    Open();
}

SqliteHistory::~SqliteHistory() {
    Flush();
    Close();
}

std::string SqliteHistory::Path() const { return (fs::path(folder) / kFileName).string(); }

std::string SqliteHistory::DatedName(const std::string& prefix) const {
    const std::time_t t = std::time_t(now());
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string name = prefix + "-" + stamp;
    // Two in one second keep both.
    std::error_code ec;
    for (int n = 2; fs::exists(fs::path(folder) / (name + ".sqlite"), ec); ++n)
        name = prefix + "-" + stamp + "-" + std::to_string(n);
    return name + ".sqlite";
}

bool SqliteHistory::Open() {
    if (OpenFile()) return true;
    // Whatever is in the way goes aside once, and a new file is tried.
    if (!SetAside("history-broken", "could not be opened")) return false;
    if (OpenFile()) return true;
    Log::Warning("[History] No history this run: " + Path() + " cannot be made.");
    Close();
    return false;
}

namespace {
#ifdef NADI_HISTORY_ROLLBACK_JOURNAL
// A browser page has no shared memory for WAL's index. A rollback journal,
// emptied at each commit: every transaction is over within its frame, so
// the folder written back after the frame holds a whole database.
constexpr const char* kJournalMode = "PRAGMA journal_mode=TRUNCATE";
constexpr const char* kJournalTuning = "PRAGMA synchronous=NORMAL";
#else
// A commit never waits for the disk (WAL keeps it safe from a crash of the
// game), and the journal is folded back often and kept small.
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
constexpr const char* kJournalTuning =
    "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=100; PRAGMA journal_size_limit=262144";
#endif
}  // namespace

bool SqliteHistory::OpenFile() {
    Close();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (sqlite3_open_v2(Path().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        Close();
        return false;
    }
    // Never wait for a lock in a frame: a file someone else holds is not ours to use.
    sqlite3_busy_timeout(db, 0);
    {
        Statement journal(db, kJournalMode);
        if (!journal || sqlite3_step(journal.stmt) != SQLITE_ROW) {
            Close();
            return false;
        }
    }
    sqlite3_exec(db, kJournalTuning, nullptr, nullptr, nullptr);
    {
        Statement check(db, "PRAGMA quick_check");
        if (!check || sqlite3_step(check.stmt) != SQLITE_ROW ||
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0))) != "ok") {
            Close();
            return false;
        }
    }
    if (!Migrate()) {
        Close();
        return false;
    }
    sqlite3_prepare_v2(db,
                       "INSERT INTO answers(at, scene, level, word, correct, seconds) VALUES(?1, ?2, ?3, ?4, ?5, ?6)",
                       -1, &insertAnswer, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO games(started, ended, scene, score) VALUES(?1, ?2, ?3, ?4)", -1, &insertGame,
                       nullptr);
    if (!insertAnswer || !insertGame) {
        Close();
        return false;
    }
    return true;
}

bool SqliteHistory::Migrate() {
    {
        Statement version(db, "PRAGMA user_version");
        if (!version || sqlite3_step(version.stmt) != SQLITE_ROW) return false;
        foundVersion = sqlite3_column_int(version.stmt, 0);
    }
    if (foundVersion > kSchemaVersion) {
        // A newer game wrote it; it is not ours to change. Set aside, not lost.
        Log::Warning("[History] " + Path() + " is version " + std::to_string(foundVersion) + ", newer than this game's " +
                     std::to_string(kSchemaVersion) + ".");
        return false;
    }
    for (int v = foundVersion; v < kSchemaVersion; ++v) {
        const std::string step = std::string("BEGIN IMMEDIATE;") + kMigrations[v] +
                                 "PRAGMA user_version=" + std::to_string(v + 1) + ";COMMIT;";
        char* error = nullptr;
        if (sqlite3_exec(db, step.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            Log::Warning("[History] Could not bring " + Path() + " to version " + std::to_string(v + 1) + ": " +
                         (error ? error : "?"));
            sqlite3_free(error);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        if (v > 0 || foundVersion > 0) Log::Info("[History] " + Path() + " now at version " + std::to_string(v + 1));
    }
    return true;
}

void SqliteHistory::Close() {
    sqlite3_finalize(insertAnswer);
    sqlite3_finalize(insertGame);
    insertAnswer = insertGame = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

bool SqliteHistory::SetAside(const std::string& prefix, const std::string& why) {
    Close();
    const fs::path file = Path();
    std::error_code ec;
    if (!fs::exists(file, ec)) return true;  // nothing in the way
    const std::string aside = DatedName(prefix);
    const fs::path target = fs::path(folder) / aside;
    fs::rename(file, target, ec);
    if (ec) {
        Log::Warning("[History] " + file.string() + " " + why + " and could not be set aside: " + ec.message());
        return false;
    }
    // The journal files belong with the database they came from.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        if (fs::exists(file.string() + suffix, ignored)) fs::rename(file.string() + suffix, target.string() + suffix, ignored);
    }
    const std::string line = "[History] " + file.string() + " " + why + "; kept as " + aside + ", a new history begins.";
    if (prefix == "history-backup") Log::Info(line);
    else Log::Warning(line);
    return true;
}

void SqliteHistory::RecordAnswer(const AnswerRecord& answer) {
    if (!db) return;
    queue.push_back({now(), answer});
    if (queue.size() >= kMaxQueued) Flush();
}

void SqliteHistory::RecordGame(const GameRecord& game) {
    if (!db) return;
    Write(&game, now());
}

void SqliteHistory::Flush() {
    if (db && !queue.empty()) Write(nullptr, now());
}

bool SqliteHistory::Write(const GameRecord* game, double at) {
    if (WriteOnce(game, at)) return true;
    // The file went bad under us: set it aside and keep this game in a new one.
    const int code = db ? lastError : SQLITE_CANTOPEN;
    if (!Broken(code)) {
        Log::Warning(std::string("[History] Could not write: ") + sqlite3_errstr(code));
        queue.clear();
        return false;
    }
    if (SetAside("history-broken", std::string("failed (") + sqlite3_errstr(code) + ")") && OpenFile() &&
        WriteOnce(game, at))
        return true;
    Log::Warning("[History] No history this run.");
    queue.clear();
    Close();
    return false;
}

bool SqliteHistory::WriteOnce(const GameRecord* game, double at) {
    if (!db) return false;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        lastError = sqlite3_errcode(db);
        return false;
    }
    bool ok = true;
    for (const QueuedAnswer& q : queue) {
        sqlite3_stmt* s = insertAnswer;
        sqlite3_reset(s);
        sqlite3_bind_double(s, 1, q.at);
        sqlite3_bind_text(s, 2, q.answer.scene.c_str(), int(q.answer.scene.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 3, q.answer.level);
        sqlite3_bind_text(s, 4, q.answer.word.c_str(), int(q.answer.word.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 5, q.answer.right ? 1 : 0);
        sqlite3_bind_double(s, 6, double(q.answer.seconds));
        if (sqlite3_step(s) != SQLITE_DONE) {
            ok = false;
            break;
        }
    }
    if (ok && game) {
        sqlite3_stmt* s = insertGame;
        sqlite3_reset(s);
        sqlite3_bind_double(s, 1, at - game->seconds);
        sqlite3_bind_double(s, 2, at);
        sqlite3_bind_text(s, 3, game->scene.c_str(), int(game->scene.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(s, 4, double(game->score));
        ok = sqlite3_step(s) == SQLITE_DONE;
    }
    if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        queue.clear();
        return true;
    }
    // The failed step's error, not the rollback's, tells the caller what went wrong.
    lastError = sqlite3_errcode(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

std::vector<SceneProgress> SqliteHistory::Progress() {
    Flush();
    std::vector<SceneProgress> out;
    if (!db) return out;
    Statement q(db,
                "SELECT scene, MAX(score), COUNT(*), SUM(ended - started), MAX(ended) FROM games "
                "GROUP BY scene ORDER BY MAX(ended) DESC, scene");
    if (!q) return out;
    while (sqlite3_step(q.stmt) == SQLITE_ROW) {
        SceneProgress p;
        if (const unsigned char* scene = sqlite3_column_text(q.stmt, 0)) p.scene = reinterpret_cast<const char*>(scene);
        p.bestScore = float(sqlite3_column_double(q.stmt, 1));
        p.gamesPlayed = sqlite3_column_int(q.stmt, 2);
        p.secondsPlayed = sqlite3_column_double(q.stmt, 3);
        p.lastPlayed = sqlite3_column_double(q.stmt, 4);
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<MissedWord> SqliteHistory::MostMissed(int limit) {
    Flush();
    std::vector<MissedWord> out;
    if (!db || limit <= 0) return out;
    Statement q(db,
                "SELECT word, COUNT(*) AS misses FROM answers WHERE correct = 0 AND word <> '' "
                "GROUP BY word ORDER BY misses DESC, word LIMIT ?1");
    if (!q) return out;
    sqlite3_bind_int(q.stmt, 1, limit);
    while (sqlite3_step(q.stmt) == SQLITE_ROW) {
        MissedWord m;
        if (const unsigned char* word = sqlite3_column_text(q.stmt, 0)) m.word = reinterpret_cast<const char*>(word);
        m.misses = sqlite3_column_int(q.stmt, 1);
        out.push_back(std::move(m));
    }
    return out;
}

bool SqliteHistory::StartOver() {
    Flush();
    // Closing checkpoints the journal into the file, so the backup is whole.
    if (!SetAside("history-backup", "is kept from before starting over")) {
        Open();
        return false;
    }
    return Open();
}

}  // namespace nadi
