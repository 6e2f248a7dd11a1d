// A save file far larger than any save the game writes (a runaway tool, a
// disk error, a sparse file of gigabytes) is never read whole: it is set
// aside under another name, the puzzle starts fresh, and the next start
// finds a good file again.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/DiskStorage.h"
#include "tarvo/SaveFile.h"
#include "tests/tarvo/TarvoFixture.h"

using namespace nadi;
namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path;
    Folder() {
        std::string templ = (fs::temp_directory_path() / "nadi-oversized-XXXXXX").string();
        path = ::mkdtemp(templ.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A file of that size that takes no room on the disk.
void MakeSparse(const fs::path& file, off_t size) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

TEST(OversizedSave, AGiganticSaveIsSetAsideUnreadAndThePuzzleStartsFresh) {
    Folder folder;
    const fs::path save = folder.path / SaveFile::FileName;
    const off_t huge = off_t(3) << 30;
    MakeSparse(save, huge);

    Services services;
    services.storage = std::make_shared<DiskStorage>(folder.path.string());
    Harness h(services);
    nadi::testing::TarvoScene s = nadi::testing::LoadTarvoScene(h);
    EXPECT_TRUE(h.log.Contains(LogLevel::Warning, "The save file is not used because it is 3221225472 bytes"));
    EXPECT_EQ(s.controller->ActiveBoardState, BoardState::None);
    EXPECT_FALSE(s.controller->ActiveBoard);
    const fs::path aside = folder.path / "save_data.json.broken-1";
    ASSERT_TRUE(fs::exists(aside)) << "kept under another name";
    EXPECT_EQ(fs::file_size(aside), std::uintmax_t(huge));

    // Leaving the puzzle writes a proper save, which the next start reads.
    h->LoadFixture("Elsewhere", [](Node&) {});
    ASSERT_TRUE(fs::exists(save));
    EXPECT_LT(fs::file_size(save), SaveFile::kMaxFileBytes);
    Harness again(services);
    nadi::testing::LoadTarvoScene(again);
    EXPECT_FALSE(again.log.Contains(LogLevel::Warning, "save file"));
    EXPECT_FALSE(fs::exists(folder.path / "save_data.json.broken-2"));
}

TEST(OversizedSave, TheLimitLiesBetweenTheLargestSaveAndTheFirstTooLarge) {
    Folder folder;
    DiskStorage storage(folder.path.string());
    std::string problem;
    // Just at the limit is read (and then judged on its contents)...
    MakeSparse(folder.path / SaveFile::FileName, off_t(SaveFile::kMaxFileBytes));
    EXPECT_TRUE(SaveFile::ReadText(storage, problem)) << problem;
    // ...one byte more is not read at all.
    MakeSparse(folder.path / SaveFile::FileName, off_t(SaveFile::kMaxFileBytes) + 1);
    EXPECT_FALSE(SaveFile::ReadText(storage, problem));
    EXPECT_NE(problem.find("more than a save file can be"), std::string::npos) << problem;
}

}  // namespace
