// The history file: what a game leaves in it, what the progress page reads
// back, how it is brought up to date, and what happens to a file that is
// broken, locked or from a newer game.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/history/SqliteHistory.h"
#include "tests/history/TempFolder.h"

using namespace nadi;
using nadi::test::TempFolder;

namespace {

constexpr double kChristmas = 1798243200;  // 2026-12-26 00:00:00 UTC

// Reads the schema version through a separate read-only connection, so it sees what is in the file
// and cannot create a missing one. Returns -1 when the query gives no row.
int UserVersion(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &q, nullptr);
    const int v = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : -1;
    // The statement has to go first, as sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(q);
    sqlite3_close(db);
    return v;
}

// Counts rows as another connection sees them. A missing table gives -1, which keeps it apart from
// an empty one. The table name is joined into the SQL because SQLite cannot bind names, so pass
// only fixed names.
int Rows(const std::string& file, const char* table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, (std::string("SELECT COUNT(*) FROM ") + table).c_str(), -1, &q, nullptr);
    const int n = q && sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : -1;
    sqlite3_finalize(q);
    sqlite3_close(db);
    return n;
}

}  // namespace

TEST(SqliteHistory, AnswersWaitForTheirGameAndTheProgressPageReadsThemBack) {
    TempFolder dir;
    double now = kChristmas;
    // The clock captures now by reference, so the test can move time forward later.
    SqliteHistory history(dir.str(), [&] { return now; });
    ASSERT_TRUE(history.IsOpen());
    history.RecordAnswer({"Nadi_Game1", 0, "蘋果", false, 1.5f});
    history.RecordAnswer({"Nadi_Game1", 0, "蘋果", true, 0.5f});
    history.RecordAnswer({"Nadi_Game1", 1, "香蕉", false, 2});
    EXPECT_EQ(Rows(history.Path(), "answers"), 0);  // nothing written mid-game
    // Recording the game also writes the three answers that were waiting for it.
    history.RecordGame({"Nadi_Game1", 40, 300});
    EXPECT_EQ(Rows(history.Path(), "answers"), 3);
    now += 3600;
    history.RecordAnswer({"Nadi_Game3", 1, "蘋果", false, 1});
    history.RecordGame({"Nadi_Game3", 20, 0});
    // This game has the same time as the Nadi_Game3 one before it, yet its scene must come first
    // in the progress list.
    history.RecordGame({"Nadi_Game1", 30, 800});

    const auto progress = history.Progress();
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0].scene, "Nadi_Game1");  // the most recent first
    EXPECT_EQ(progress[0].gamesPlayed, 2);
    // The best score is the larger of 300 and 800, and the time played is the sum 40 + 30 = 70.
    EXPECT_FLOAT_EQ(progress[0].bestScore, 800);
    EXPECT_DOUBLE_EQ(progress[0].secondsPlayed, 70);
    EXPECT_DOUBLE_EQ(progress[0].lastPlayed, kChristmas + 3600);
    EXPECT_EQ(progress[1].scene, "Nadi_Game3");

    const auto missed = history.MostMissed(5);
    // Only wrong answers count, added up across scenes: 蘋果 has one miss in each of two games and
    // its right answer adds nothing, while 香蕉 has one.
    ASSERT_EQ(missed.size(), 2u);
    EXPECT_EQ(missed[0].word, "蘋果");
    EXPECT_EQ(missed[0].misses, 2);
    EXPECT_EQ(missed[1].word, "香蕉");
    EXPECT_EQ(history.MostMissed(1).size(), 1u);
}

TEST(SqliteHistory, WordsAreStoredAsTheyAreNeverAsSql) {
    TempFolder dir;
    // Pasted into a statement, this text would close the string and drop the table. It has to come
    // back unchanged as an ordinary word.
    const std::string word = "x'); DROP TABLE answers; --";
    {
        SqliteHistory history(dir.str());
        history.RecordAnswer({"Nadi_Game1", 0, word, false, 1});
        history.RecordGame({"Nadi_Game1'--", 1, 1});
    }
    // Reading through a new object shows that the table and both odd strings survived in the file.
    SqliteHistory again(dir.str());
    ASSERT_EQ(again.MostMissed(3).size(), 1u);
    EXPECT_EQ(again.MostMissed(3)[0].word, word);
    EXPECT_EQ(again.Progress().at(0).scene, "Nadi_Game1'--");
}

TEST(SqliteHistory, AnswersLeftWaitingAreWrittenWhenTheGameCloses) {
    TempFolder dir;
    {
        SqliteHistory history(dir.str());
        // No game follows, so the answer is still queued when the object is destroyed, and the
        // destructor has to write it.
        history.RecordAnswer({"Nadi_Game2", 0, "球", false, 1});
    }
    EXPECT_EQ(Rows((dir.path / SqliteHistory::kFileName).string(), "answers"), 1);
}

TEST(SqliteHistory, ANewFolderAndTodaysFoldersGetTheCurrentSchemaAndKeepTheirFiles) {
    // Today's data folder: settings and a puzzle save, no history yet.
    TempFolder today;
    today.Write("settings.txt", "SoundVolume=1\nNadi_Game1HighScore=1500\n");
    today.Write("save_data.json", "{\"SelectedModeIndex\":0}");
    TempFolder empty;
    TempFolder emptyFile;  // an empty file is a database of version 0
    emptyFile.Write(SqliteHistory::kFileName, "");
    // All three folders start without a schema, so they must take the same path from version 0 to
    // the current one.
    for (const TempFolder* dir : {&today, &empty, &emptyFile}) {
        SCOPED_TRACE(dir->str());
        {
            SqliteHistory history(dir->str());
            ASSERT_TRUE(history.IsOpen());
            // FoundVersion tells what the file held before it was brought up to date, so it stays
            // 0 here although the tables now exist.
            EXPECT_EQ(history.FoundVersion(), 0);
            history.RecordGame({"Nadi_Game1", 5, 100});
        }
        const std::string file = (dir->path / SqliteHistory::kFileName).string();
        EXPECT_EQ(UserVersion(file), SqliteHistory::kSchemaVersion);
        EXPECT_EQ(Rows(file, "games"), 1);
        // A missing or empty file is a normal start and must not be set aside as broken.
        EXPECT_TRUE(dir->Starting("history-broken").empty());
        // Opened again it is already current and keeps its rows.
        SqliteHistory again(dir->str());
        EXPECT_EQ(again.FoundVersion(), SqliteHistory::kSchemaVersion);
        EXPECT_EQ(again.Progress().size(), 1u);
    }
    // The history must leave the other files in the folder untouched, byte for byte.
    EXPECT_EQ(today.Read("settings.txt"), "SoundVolume=1\nNadi_Game1HighScore=1500\n");
    EXPECT_EQ(today.Read("save_data.json"), "{\"SelectedModeIndex\":0}");
}

// Each kind of unusable file must lead to the same result: the old file is renamed with the date,
// a warning names it, and a fresh history takes the game.
TEST(SqliteHistory, ABrokenLockedOrNewerFileIsSetAsideWithTheDateAndPlayGoesOn) {
    enum class Kind { Garbage, Truncated, Locked, Newer };
    for (Kind kind : {Kind::Garbage, Kind::Truncated, Kind::Locked, Kind::Newer}) {
        SCOPED_TRACE(int(kind));
        TempFolder dir;
        const std::string file = (dir.path / SqliteHistory::kFileName).string();
        sqlite3* holder = nullptr;
        // 5000 letters without an SQLite header, so the file is no database at all.
        if (kind == Kind::Garbage) dir.Write(SqliteHistory::kFileName, std::string(5000, 'x'));
        if (kind == Kind::Truncated) {
            { SqliteHistory first(dir.str()); first.RecordGame({"Nadi_Game1", 5, 100}); }
            std::filesystem::resize_file(file, 1500);  // the header says more pages than there are
        }
        // Both kinds begin as a valid database with version 99. Locked then keeps its connection
        // open inside an exclusive transaction, while Newer closes it so that the version is the
        // only obstacle.
        if (kind == Kind::Locked || kind == Kind::Newer) {
            sqlite3_open(file.c_str(), &holder);
            sqlite3_exec(holder, "CREATE TABLE t(x); PRAGMA user_version=99;", nullptr, nullptr, nullptr);
            if (kind == Kind::Locked)
                sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO t VALUES(1);", nullptr,
                             nullptr, nullptr);
            else {
                sqlite3_close(holder);
                holder = nullptr;
            }
        }
        LogCapture log;
        {
            SqliteHistory history(dir.str(), [] { return kChristmas; });
            // Opening must succeed in spite of the old file, because a fresh one takes its place.
            ASSERT_TRUE(history.IsOpen());
            history.RecordGame({"Nadi_Game1", 5, 100});
            EXPECT_EQ(history.Progress().size(), 1u);
        }
        // The name comes from the injected clock, midnight on 26 December 2026, so the test can
        // look for an exact prefix.
        const auto aside = dir.Starting("history-broken-20261226-000000");
        ASSERT_EQ(aside.size(), 1u);
        // The length is checked first because size() - 7 is unsigned and would wrap round on a
        // shorter name.
        EXPECT_TRUE(aside[0].size() > 7 && aside[0].substr(aside[0].size() - 7) == ".sqlite");
        EXPECT_TRUE(log.Contains(LogLevel::Warning, aside[0]));
        if (kind == Kind::Garbage) {
            EXPECT_EQ(dir.Read(aside[0]), std::string(5000, 'x'));  // kept, not lost
        }
        if (kind == Kind::Newer) {
            // The version is still 99, so the newer file was moved without being converted.
            EXPECT_EQ(UserVersion((dir.path / aside[0]).string()), 99);
        }
        EXPECT_EQ(UserVersion(file), SqliteHistory::kSchemaVersion);
        // The lock is held until here, through opening, recording and reading. The other kinds
        // have no connection left to close.
        if (holder) sqlite3_close(holder);
    }
}

TEST(SqliteHistory, StartingOverKeepsTheOldHistoryAsADatedBackup) {
    TempFolder dir;
    SqliteHistory history(dir.str(), [] { return kChristmas; });
    history.RecordAnswer({"Nadi_Game1", 0, "蘋果", false, 1});
    history.RecordGame({"Nadi_Game1", 5, 100});
    // StartOver works on the open history: the same object then answers with empty lists, and the
    // old rows move to the backup.
    ASSERT_TRUE(history.StartOver());
    EXPECT_TRUE(history.Progress().empty());
    EXPECT_TRUE(history.MostMissed(5).empty());
    const auto backups = dir.Starting("history-backup-20261226");
    ASSERT_EQ(backups.size(), 1u);
    // The backup is a complete database that can be opened by itself, with both the game and its
    // answer.
    EXPECT_EQ(Rows((dir.path / backups[0]).string(), "games"), 1);
    EXPECT_EQ(Rows((dir.path / backups[0]).string(), "answers"), 1);
}
