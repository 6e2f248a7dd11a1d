#include "platform/history/SqliteHistory.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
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
// Entry v takes a file from version v to v + 1, so adding a step means raising kSchemaVersion with
// it.
static_assert(std::size(kMigrations) == SqliteHistory::kSchemaVersion);

double SystemNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// SQLite's own word that the file is not a database, or a damaged one. Any
// other failure (a lock, a full disk, a folder that cannot be written, an
// input/output error) says nothing about the file and leaves it as it is.
bool Damaged(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// A path as an SQLite URI's file part: '%', '?' and '#' would be read as its syntax.
std::string UriPath(const std::string& path) {
    std::string out = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* digits = "0123456789ABCDEF";
            out += '%';
            out += digits[(static_cast<unsigned char>(c) >> 4) & 0xF];
            out += digits[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// A statement that finalises itself.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    // A failed prepare leaves stmt null, which is what operator bool reports; finalising null does
    // nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    explicit operator bool() const { return stmt != nullptr; }
};

}  // namespace

SqliteHistory::SqliteHistory(std::string folderIn, std::function<double()> nowIn, double busyScaleIn)
    : folder(std::move(folderIn)),
      now(nowIn ? std::move(nowIn) : std::function<double()>(SystemNow)),
      busyScale(busyScaleIn) {
    Open(kOpenBusyMs);
}

SqliteHistory::~SqliteHistory() {
    Flush();
    if (!queue.empty() || !games.empty())
        Log::Warning("[History] " + std::to_string(games.size()) + " game(s) and " + std::to_string(queue.size()) +
                     " answer(s) of this run could not be written to " + Path() + ".");
    Close();
}

std::string SqliteHistory::Path() const { return (fs::path(folder) / kFileName).string(); }

// The time is UTC. With now() at 0 and the prefix "history-broken" the name is
// "history-broken-19700101-000000.sqlite", and a second one in that same second ends in
// "-2.sqlite".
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

bool SqliteHistory::Open(int busyMs) {
    const int code = OpenFile(false, busyMs);
    if (code == SQLITE_OK) return true;
    if (code == kNewerFile || Damaged(code)) {
        const std::string why = code == kNewerFile ? std::string("is a newer game's")
                                                   : std::string("is damaged (") + sqlite3_errstr(code) + ")";
        if (!SetAside("history-broken", why)) return false;
        if (OpenFile(false, busyMs) == SQLITE_OK) return true;
        Log::Warning("[History] No history this run: " + Path() + " cannot be made.");
        Close();
        return false;
    }
    // Held by someone else, no room, a folder that cannot be written: the file
    // is not ours to move. What it holds is read if it can be, and this run's
    // games wait for a later save point.
    const std::string why = sqlite3_errstr(code);
    std::error_code ec;
    if (fs::exists(Path(), ec) && OpenFile(true, busyMs) == SQLITE_OK) {
        if (!waitingLogged)
            Log::Warning("[History] " + Path() + " cannot be written now (" + why +
                     "); it is read as it stands and left as it is, and this run's games are written once it can be.");
        return true;
    }
    lastError = code;
    if (!waitingLogged)
        Log::Warning("[History] " + Path() + " cannot be opened now (" + why +
                 "); it is left as it is, and this run's games are written once it can be.");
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

int SqliteHistory::OpenFile(bool forReading, int busyMs) {
    Close();
    auto fail = [&](int code) {
        lastError = code;
        Close();
        return code;
    };
    std::error_code ec;
    if (!forReading) fs::create_directories(folder, ec);
    int code = SQLITE_OK;
    if (forReading) {
        code = sqlite3_open_v2(Path().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    } else {
        code = sqlite3_open_v2(Path().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    }
    if (code != SQLITE_OK) return fail(code);
    // Another program reading the file (a backup, a look at it by hand) holds
    // it only for a moment: SQLite tries again for a while before giving up.
    sqlite3_busy_timeout(db, std::max(0, int(busyMs * busyScale)));
    readOnly = forReading;
    if (!forReading) {
        Statement wal(db, kJournalMode);
        if (!wal) return fail(sqlite3_errcode(db));
        if (sqlite3_step(wal.stmt) != SQLITE_ROW) return fail(sqlite3_errcode(db));
        sqlite3_exec(db, kJournalTuning, nullptr, nullptr, nullptr);
    }
    auto check = [&]() -> int {
        Statement quick(db, "PRAGMA quick_check");
        if (!quick) return sqlite3_errcode(db);
        const int step = sqlite3_step(quick.stmt);
        if (step != SQLITE_ROW) return sqlite3_errcode(db);
        const unsigned char* verdict = sqlite3_column_text(quick.stmt, 0);
        return verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    };
    code = check();
    const int primary = code & 0xff;
    if (forReading && code != SQLITE_OK && !Damaged(code) && primary != SQLITE_BUSY && primary != SQLITE_LOCKED) {
        // A WAL file read where its shared-memory index cannot be made (a
        // folder that cannot be written): read as a file nobody changes. Never
        // for a file another program holds, which may be changing.
        Close();
        if (sqlite3_open_v2((UriPath(Path()) + "?immutable=1").c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            return fail(sqlite3_errcode(db));
        readOnly = true;
        code = check();
    }
    if (code != SQLITE_OK) return fail(code);
    if (const int migrated = Migrate(); migrated != SQLITE_OK) return fail(migrated);
    if (forReading) return SQLITE_OK;
    sqlite3_prepare_v2(db,
                       "INSERT INTO answers(at, scene, level, word, correct, seconds) VALUES(?1, ?2, ?3, ?4, ?5, ?6)",
                       -1, &insertAnswer, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO games(started, ended, scene, score) VALUES(?1, ?2, ?3, ?4)", -1, &insertGame,
                       nullptr);
    if (!insertAnswer || !insertGame) return fail(sqlite3_errcode(db));
    return SQLITE_OK;
}

int SqliteHistory::Migrate() {
    {
        Statement version(db, "PRAGMA user_version");
        if (!version || sqlite3_step(version.stmt) != SQLITE_ROW) return sqlite3_errcode(db);
        foundVersion = sqlite3_column_int(version.stmt, 0);
    }
    if (foundVersion > kSchemaVersion) {
        // A newer game wrote it; it is not ours to change. Set aside, not lost.
        Log::Warning("[History] " + Path() + " is version " + std::to_string(foundVersion) + ", newer than this game's " +
                     std::to_string(kSchemaVersion) + ".");
        return kNewerFile;
    }
    if (readOnly) return SQLITE_OK;  // brought up to date once it can be written
    for (int v = foundVersion; v < kSchemaVersion; ++v) {
        const std::string step = std::string("BEGIN IMMEDIATE;") + kMigrations[v] +
                                 "PRAGMA user_version=" + std::to_string(v + 1) + ";COMMIT;";
        char* error = nullptr;
        if (sqlite3_exec(db, step.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const int code = sqlite3_errcode(db);
            Log::Warning("[History] Could not bring " + Path() + " to version " + std::to_string(v + 1) + ": " +
                         (error ? error : "?"));
            sqlite3_free(error);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return code == SQLITE_OK ? SQLITE_ERROR : code;
        }
        if (v > 0 || foundVersion > 0) Log::Info("[History] " + Path() + " now at version " + std::to_string(v + 1));
    }
    return SQLITE_OK;
}

void SqliteHistory::Close() {
    sqlite3_finalize(insertAnswer);
    sqlite3_finalize(insertGame);
    insertAnswer = insertGame = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    readOnly = false;
}

bool SqliteHistory::SetAside(const std::string& prefix, const std::string& why) {
    // The connection must be gone before the rename, or it would go on using the moved file.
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
    // A backup was asked for, so it is only information; other prefixes mean trouble. The text
    // must match the prefix StartOver() passes.
    if (prefix == "history-backup") Log::Info(line);
    else Log::Warning(line);
    return true;
}

void SqliteHistory::RecordAnswer(const AnswerRecord& answer) {
    queue.push_back({now(), answer});
    // A full queue is written without waiting for its game; while the file
    // cannot be written, that is tried again only at each further queue's worth.
    if (queue.size() % kMaxQueued == 0) Flush();
    KeepWithinBounds();
}

void SqliteHistory::RecordGame(const GameRecord& game) {
    games.push_back({now(), game});
    Write();
    KeepWithinBounds();
}

void SqliteHistory::Flush() {
    if (!queue.empty() || !games.empty()) Write();
}

void SqliteHistory::KeepWithinBounds() {
    const size_t answersOver = queue.size() > kMaxWaitingAnswers ? queue.size() - kMaxWaitingAnswers : 0;
    const size_t gamesOver = games.size() > kMaxWaitingGames ? games.size() - kMaxWaitingGames : 0;
    if (answersOver == 0 && gamesOver == 0) return;
    queue.erase(queue.begin(), queue.begin() + std::ptrdiff_t(answersOver));
    games.erase(games.begin(), games.begin() + std::ptrdiff_t(gamesOver));
    Log::Warning("[History] " + Path() + " has not been writable for a long while; the oldest " +
                 std::to_string(gamesOver) + " game(s) and " + std::to_string(answersOver) +
                 " answer(s) waiting for it are let go.");
}

bool SqliteHistory::Write() {
    // A file that could not be written at the last try is opened again: the
    // other program may be done, the disk may have room again.
    const bool opened = (db && !readOnly) || Open(kWriteBusyMs);
    if (!opened) {
        if (lastError == SQLITE_OK) lastError = SQLITE_CANTOPEN;
    } else if (readOnly) {
        lastError = SQLITE_READONLY;
    } else if (WriteOnce()) {
        if (waitingLogged) Log::Info("[History] " + Path() + " can be written again; what waited is written.");
        waitingLogged = false;
        return true;
    }
    const int code = lastError;
    if (opened && Damaged(code)) {
        // The file went bad under us: set it aside and keep this game in a new one.
        if (SetAside("history-broken", std::string("failed (") + sqlite3_errstr(code) + ")") &&
            OpenFile(false, kWriteBusyMs) == SQLITE_OK && WriteOnce())
            return true;
    }
    if (!waitingLogged)
        Log::Warning(std::string("[History] Could not write now (") + sqlite3_errstr(code) + "); " +
                     std::to_string(games.size()) + " game(s) and " + std::to_string(queue.size()) +
                     " answer(s) wait for the next save point.");
    waitingLogged = true;
    return false;
}

bool SqliteHistory::WriteOnce() {
    if (!db || readOnly) return false;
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
    for (size_t i = 0; ok && i < games.size(); ++i) {
        const EndedGame& g = games[i];
        sqlite3_stmt* s = insertGame;
        sqlite3_reset(s);
        sqlite3_bind_double(s, 1, g.at - g.game.seconds);
        sqlite3_bind_double(s, 2, g.at);
        sqlite3_bind_text(s, 3, g.game.scene.c_str(), int(g.game.scene.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(s, 4, double(g.game.score));
        ok = sqlite3_step(s) == SQLITE_DONE;
    }
    if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        queue.clear();
        games.clear();
        return true;
    }
    // The failed step's error, not the rollback's, tells the caller what went wrong.
    lastError = sqlite3_errcode(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// One entry per scene, the most recently played first. Two games of a scene with scores 3 and 7,
// lasting 60 and 30 seconds, give a best score of 7, 2 games and 90 seconds.
std::vector<SceneProgress> SqliteHistory::Progress() {
    Flush();
    std::vector<SceneProgress> out;
    // Tested after Flush(), because a failed write can close the database.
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

// Flushes first so that answers still waiting are counted. Equal counts go by word: with "cat" and
// "bat" missed 3 times, "dog" once and a limit of 2, the result is "bat", "cat".
std::vector<MissedWord> SqliteHistory::MostMissed(int limit) {
    Flush();
    std::vector<MissedWord> out;
    // SQLite takes a negative LIMIT as no limit, so such values are stopped here.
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
        Open(kOpenBusyMs);
        return false;
    }
    // What could not be written before belongs to the history set aside.
    queue.clear();
    games.clear();
    return Open(kOpenBusyMs);
}

bool SqliteHistory::Restore(const std::string& backupName) {
    // Only a backup of this folder, by its plain name.
    if (backupName.rfind("history-backup-", 0) != 0 || backupName.find('/') != std::string::npos ||
        backupName.find('\\') != std::string::npos || backupName.find("..") != std::string::npos)
        return false;
    const fs::path backup = fs::path(folder) / backupName;
    std::error_code ec;
    if (!fs::is_regular_file(backup, ec)) return false;
    Flush();
    if (!SetAside("history-before-restore", "is kept from before a backup was brought back")) {
        Open(kOpenBusyMs);
        return false;
    }
    // A copy: the backup stays, so it can be brought back again.
    fs::copy_file(backup, Path(), fs::copy_options::overwrite_existing, ec);
    if (ec)
        Log::Warning("[History] " + backupName + " could not be brought back: " + ec.message());
    else
        Log::Info("[History] " + backupName + " is the history again.");
    return Open(kOpenBusyMs) && !ec;
}

}  // namespace nadi
