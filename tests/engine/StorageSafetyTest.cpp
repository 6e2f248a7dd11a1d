// The data folder may sit somewhere others can write (a --data-dir in /tmp):
// the writer must never be steered into another file, and what a killed
// write left behind is cleared at the next start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/services/DiskStorage.h"

using namespace nadi;
namespace fs = std::filesystem;

namespace {
struct Folder {
    fs::path path;
    Folder() {
        path = fs::temp_directory_path() / ("nadi-safety-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(path);
        fs::create_directories(path / "data");
        std::ofstream(path / "victim.txt") << "precious";
    }
    ~Folder() { fs::remove_all(path); }
    fs::path Data() const { return path / "data"; }
    std::string Victim() const {
        std::ifstream in(path / "victim.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
}  // namespace

TEST(StorageSafety, PlantedLinksAreNeverWrittenThrough) {
    Folder f;
    // Links at every name the old writer would have used for its temp file,
    // and at the target itself.
    for (int pid : {::getpid(), ::getpid() + 1})
        fs::create_symlink(f.path / "victim.txt", f.Data() / ("settings.txt.tmp-" + std::to_string(pid)));
    fs::create_symlink(f.path / "victim.txt", f.Data() / "save_data.json");

    DiskStorage storage(f.Data().string());
    EXPECT_TRUE(storage.WriteText("settings.txt", "1\tSoundVolume\n"));
    EXPECT_TRUE(storage.WriteText("save_data.json", "{}"));

    EXPECT_EQ(f.Victim(), "precious");
    // The link at the target was replaced by a plain file, not followed.
    EXPECT_FALSE(fs::is_symlink(f.Data() / "save_data.json"));
    EXPECT_EQ(*storage.ReadText("save_data.json"), "{}");
    EXPECT_EQ(*storage.ReadText("settings.txt"), "1\tSoundVolume\n");
}

TEST(StorageSafety, OpeningTheFolderRemovesOnlyTheWritersStaleTempFiles) {
    Folder f;
    auto put = [&](const std::string& name) { std::ofstream(f.Data() / name) << "x"; };
    // Left by killed writes, old and new naming.
    put("settings.txt.tmp-12345");
    put("save_data.json.tmp-aB3xY9");
    // Not ours: kept.
    put("settings.txt");
    put("notes.tmp-draft!");
    put("photo.tmp-1234567890123");
    put(".tmp-123");
    fs::create_symlink(f.path / "victim.txt", f.Data() / "link.tmp-999");

    LogCapture log;
    DiskStorage storage(f.Data().string());

    EXPECT_FALSE(fs::exists(f.Data() / "settings.txt.tmp-12345"));
    EXPECT_FALSE(fs::exists(f.Data() / "save_data.json.tmp-aB3xY9"));
    for (const char* kept : {"settings.txt", "notes.tmp-draft!", "photo.tmp-1234567890123", ".tmp-123"})
        EXPECT_TRUE(fs::exists(f.Data() / kept)) << kept;
    EXPECT_TRUE(fs::is_symlink(f.Data() / "link.tmp-999"));
    EXPECT_EQ(f.Victim(), "precious");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Removed 2 unfinished temporary file"));
}

TEST(StorageSafety, AWriteLeavesNoTempFileAndKeepsReadableRights) {
    Folder f;
    DiskStorage storage(f.Data().string());
    ASSERT_TRUE(storage.WriteText("settings.txt", "a"));
    ASSERT_TRUE(storage.WriteText("settings.txt", "b"));
    int files = 0;
    for (auto& e : fs::directory_iterator(f.Data())) {
        ++files;
        EXPECT_FALSE(DiskStorage::IsTempFileName(e.path().filename().string()));
    }
    EXPECT_EQ(files, 1);
    const auto perms = fs::status(f.Data() / "settings.txt").permissions();
    EXPECT_NE(perms & fs::perms::owner_read, fs::perms::none);
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none);
}
