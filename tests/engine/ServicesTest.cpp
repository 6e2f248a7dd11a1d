/*
 * Runs the settings, storage, asset and WAV services on small inputs built inside each test.
 * File-based tests make a TempDir first, plant files in it, then build the service on that folder;
 * one settings test uses MemoryStorage, whose files are a map the test can fill and inspect. A
 * restart is imitated by building a second FileSettings over the same storage. Where a warning
 * matters, LogCapture starts before the service does, since loading is what logs it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/fakes/Fakes.h"
#include "platform/services/AssetResources.h"
#include "platform/services/DiskStorage.h"
#include "platform/services/FileSettings.h"
#include "platform/services/WavFile.h"

using namespace nadi;
namespace fs = std::filesystem;

namespace {
// The process id keeps test programs running side by side apart, and the object's address keeps
// folders alive at the same time apart. Declare it before the services that use it: locals are
// destroyed in reverse order, so the folder then goes last.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("nadi-test-" + std::to_string(::getpid()) + "-" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};
}  // namespace

TEST(Settings, KeptAcrossRestartsWithAwkwardKeys) {
    TempDir dir;
    auto storage = std::make_shared<DiskStorage>(dir.path.string());
    {
        // This scope ends before the second FileSettings is built, so the values read below come
        // from the storage and not from this object.
        FileSettings s(storage);
        s.SetFloat("Nadi_Game1HighScore", 1400);
        // A line in the file is value, tab, key, so a raw tab or newline in a key would split it.
        // 0.1 has no exact binary form, so the exact comparison below also checks that the written
        // digits give back the same float.
        s.SetFloat("odd\tkey\nwith\\escapes", 0.1f);
        s.SetString("AdUnitBanner", "ca-app-pub-test");
    }
    FileSettings again(storage);
    EXPECT_EQ(again.GetFloat("Nadi_Game1HighScore"), 1400);
    EXPECT_EQ(again.GetFloat("odd\tkey\nwith\\escapes"), 0.1f);
    EXPECT_EQ(again.GetFloat("missing", 7), 7);
    EXPECT_FALSE(again.Find("missing"));
    EXPECT_EQ(again.GetString("AdUnitBanner", "x"), "ca-app-pub-test");
    // No temporary file is left behind.
    int files = 0;
    for (auto& e : fs::directory_iterator(dir.path)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

namespace {
// Binary mode leaves line endings as they are on disk, which the search for '\r' below depends on.
// A file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST(Settings, AHandEditedFileKeepsEveryReadableLine) {
    struct Case {
        const char* what;
        std::string file;
        bool keptAside;
    };
    // The byte-order mark is a literal of its own because a hex escape swallows the hex digits
    // after it: \xBF1400 would be one escape. 1e99 is well-formed but beyond a float's range of
    // about 3.4e38, so that line is dropped like the garbage one.
    const Case cases[] = {
        {"Windows line endings", "# nadi settings\r\n1400\tNadi_Game1HighScore\r\n1\tSoundVolume\r\n", false},
        {"a byte-order mark", "\xEF\xBB\xBF" "1400\tNadi_Game1HighScore\n1\tSoundVolume\n", false},
        {"a bad line among good ones", "1400\tNadi_Game1HighScore\ngarbage line\n1\tSoundVolume\n1e99\tHuge\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        { std::ofstream(dir.path / "settings.txt", std::ios::binary) << c.file; }
        LogCapture log;
        auto storage = std::make_shared<DiskStorage>(dir.path.string());
        {
            FileSettings s(storage);
            EXPECT_EQ(s.GetFloat("Nadi_Game1HighScore", 0), 1400);
            EXPECT_EQ(s.GetFloat("SoundVolume", 0), 1);
            EXPECT_FALSE(s.Find("Huge"));
            EXPECT_EQ(fs::exists(dir.path / "settings.txt.broken-1"), c.keptAside);
            EXPECT_EQ(log.Contains(LogLevel::Warning, "(line 2)"), c.keptAside);
            if (c.keptAside) {
                EXPECT_EQ(ReadAll(dir.path / "settings.txt.broken-1"), c.file);
            }
            // Changing a value makes the file be written anew, so the checks below see the
            // writer's own output, without the '\r' or the mark that came in.
            s.SetFloat("Nadi_Game2HighScore", 300);
        }
        const std::string written = ReadAll(dir.path / "settings.txt");
        EXPECT_EQ(written.find('\r'), written.npos);
        EXPECT_EQ(written.find("\xEF\xBB\xBF"), written.npos);
        FileSettings again(storage);
        EXPECT_EQ(again.GetFloat("Nadi_Game1HighScore", 0), 1400);
        EXPECT_EQ(again.GetFloat("Nadi_Game2HighScore", 0), 300);
    }
}

TEST(Settings, AnOversizedFileIsNotReadAndIsKeptAside) {
    TempDir dir;
    {
        std::ofstream out(dir.path / "settings.txt", std::ios::binary);
        // The first line is valid and takes 25 bytes, so the file is 26 bytes over the limit. Not
        // finding that key shows the file was skipped whole, not cut off at the limit.
        out << "1400\tNadi_Game1HighScore\n" << std::string(FileSettings::kMaxFileBytes, '#') << "\n";
    }
    LogCapture log;
    FileSettings s(std::make_shared<DiskStorage>(dir.path.string()));
    EXPECT_FALSE(s.Find("Nadi_Game1HighScore"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "more than a settings file can be"));
    EXPECT_TRUE(fs::exists(dir.path / "settings.txt.broken-1"));
    s.SetFloat("SoundVolume", 1);
    EXPECT_EQ(s.GetFloat("SoundVolume", 0), 1);
}

TEST(Settings, TheNumberOfKeysIsCappedWithRoomLeftForTheGame) {
    auto storage = std::make_shared<MemoryStorage>();
    std::string file;
    for (size_t i = 0; i < FileSettings::kMaxKeys + 10; ++i) file += "1\tKey" + std::to_string(i) + "\n";
    file += "7\tKey0\n";  // a later value for a key already kept still counts
    storage->files["settings.txt"] = file;
    LogCapture log;
    FileSettings s(storage);
    EXPECT_EQ(s.GetFloat("Key0", 0), 7);
    // Keys are kept in file order, so the last one read has index kMaxKeysRead - 1. Of kMaxKeys +
    // 10 different keys, kRoomForTheGame + 10 are left out; the repeated Key0 is not among them.
    EXPECT_TRUE(s.Find("Key" + std::to_string(FileSettings::kMaxKeysRead - 1)));
    EXPECT_FALSE(s.Find("Key" + std::to_string(FileSettings::kMaxKeysRead)));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             std::to_string(FileSettings::kRoomForTheGame + 10) + " of them are left out"));
    EXPECT_EQ(storage->files.count("settings.txt.broken-1"), 1u);

    // The game's own score still goes in, and survives a restart.
    s.SetFloat("Nadi_Game1HighScore", 1400);
    EXPECT_EQ(FileSettings(storage).GetFloat("Nadi_Game1HighScore", 0), 1400);
    // The hard cap holds all the same.
    for (size_t i = 1; i < FileSettings::kRoomForTheGame; ++i) s.SetFloat("Game" + std::to_string(i), 1);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "is not stored"));
    s.SetFloat("One too many", 1);
    EXPECT_FALSE(s.Find("One too many"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not stored"));
    s.SetFloat("Key1", 5);  // a key already there can still change
    // A full file the game wrote itself reads back whole.
    FileSettings reread(storage);
    // The storage now holds kMaxKeys keys, more than kMaxKeysRead, so the smaller limit must not
    // cut down a file the game wrote.
    EXPECT_EQ(reread.GetFloat("Key1", 0), 5);
    EXPECT_EQ(reread.GetFloat("Nadi_Game1HighScore", 0), 1400);
    EXPECT_TRUE(reread.Find("Game" + std::to_string(FileSettings::kRoomForTheGame - 1)));
}

TEST(Storage, RefusesNamesThatLeaveTheFolderAndWritesAtomically) {
    TempDir dir;
    DiskStorage storage(dir.path.string());
    // Anything with a slash is refused, even a/b, which would stay inside the folder; so are the
    // empty name and one with a line break.
    for (const char* bad : {"../x", "/etc/passwd", "a/b", "..", "", "a\nb"}) {
        EXPECT_FALSE(storage.WriteText(bad, "x")) << bad;
        EXPECT_FALSE(storage.ReadText(bad)) << bad;
    }
    EXPECT_TRUE(storage.WriteText("save_data.json", "{\"a\":1}"));
    EXPECT_EQ(*storage.ReadText("save_data.json"), "{\"a\":1}");
    EXPECT_TRUE(storage.WriteText("save_data.json", "{}"));
    EXPECT_EQ(*storage.ReadText("save_data.json"), "{}");
    // The returned name is relative to the folder, so it can be passed straight back to Exists.
    auto aside = storage.MoveAside("save_data.json");
    ASSERT_TRUE(aside);
    EXPECT_FALSE(storage.Exists("save_data.json"));
    EXPECT_TRUE(storage.Exists(*aside));
}

TEST(Resources, PathsStayInsideTheAssetFolder) {
    TempDir dir;
    fs::create_directories(dir.path / "assets" / "Images");
    { std::ofstream(dir.path / "assets" / "Images" / "蘋果.svg") << "<svg xmlns='x' viewBox='0 0 36 36'></svg>"; }
    { std::ofstream(dir.path / "secret.png") << "x"; }
    AssetResources res((dir.path / "assets").string());
    Picture apple = res.LoadPicture("Images/蘋果");
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->name, "蘋果");
    // The svg states no width, so 36 comes from the third number of its viewBox.
    EXPECT_EQ(apple->width, 36);
    EXPECT_EQ(res.LoadPicture("Images/蘋果").get(), apple.get());  // cached
    const std::string outside = (dir.path / "secret").string();
    // The first three lead to secret.png, which exists, so a failure means the path was refused
    // and not that the file was missing. The last two point at the real apple picture but are
    // refused for their spelling.
    for (const std::string& bad : {std::string("../secret"), std::string("Images/../../secret"), outside,
                                   std::string("Images//蘋果"), std::string("./Images/蘋果")})
        EXPECT_FALSE(res.LoadPicture(bad)) << bad;
    EXPECT_FALSE(res.ReadText("../secret.png"));
    EXPECT_FALSE(res.LoadPicture("Images/香蕉"));
}

// A family's folder lies over the shipped one: its files win path by path, a
// png of theirs over a shipped svg of the same name too; the rest still comes
// from the shipped folder, and the overlay is kept inside itself.
TEST(Resources, TheFamilysFolderComesBeforeTheShippedOne) {
    TempDir dir;
    const fs::path shipped = dir.path / "share", family = dir.path / "data" / "assets";
    for (const fs::path& root : {shipped, family}) fs::create_directories(root / "Images");
    { std::ofstream(shipped / "levels.tsv") << "shipped"; }
    { std::ofstream(shipped / "tarvo.txt") << "shipped words"; }
    { std::ofstream(family / "levels.tsv") << "the family's"; }
    { std::ofstream(shipped / "Images" / "貓.svg") << "<svg viewBox='0 0 36 36'></svg>"; }
    { std::ofstream(family / "Images" / "貓.png") << "png"; }
    { std::ofstream(family / "Images" / "奶奶.png") << "png"; }
    { std::ofstream(dir.path / "data" / "secret.txt") << "x"; }
    AssetResources res(shipped.string(), family.string());
    EXPECT_EQ(res.ReadText("levels.tsv"), "the family's");
    EXPECT_EQ(res.ReadText("tarvo.txt"), "shipped words");
    ASSERT_TRUE(res.LoadPicture("Images/貓"));
    EXPECT_EQ(res.LoadPicture("Images/貓")->filePath, (family / "Images" / "貓.png").string());
    EXPECT_TRUE(res.LoadPicture("Images/奶奶"));
    // data/secret.txt lies just above the family's folder, so this path would find it if the
    // overlay could be left.
    EXPECT_FALSE(res.ReadText("../secret.txt"));
    // Without a folder of the family's (none made yet), the shipped one alone.
    AssetResources none(shipped.string(), (dir.path / "nobody" / "assets").string());
    EXPECT_EQ(none.ReadText("levels.tsv"), "shipped");
}

TEST(Resources, WavDecodingMixesToMonoAndRejectsGarbage) {
    // 16-bit stereo, 2 frames: (1000, 3000), (-2000, 0).
    std::string wav = "RIFF";
    // WAV numbers are little-endian: the lowest byte goes first, whatever the machine's own order.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav.push_back(char((v >> (8 * i)) & 0xff)); };
    auto u16 = [&](uint16_t v) { wav.push_back(char(v & 0xff)); wav.push_back(char(v >> 8)); };
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk, 8 for
    // the data header and 8 of samples make 44.
    u32(36 + 8);
    wav += "WAVEfmt ";
    // Format chunk of 16 bytes: PCM, 2 channels, 8000 frames a second, 32000 bytes a second, 4
    // bytes a frame, 16 bits a sample.
    u32(16); u16(1); u16(2); u32(8000); u32(8000 * 4); u16(4); u16(16);
    wav += "data";
    u32(8); u16(1000); u16(3000); u16(uint16_t(-2000)); u16(0);
    auto clip = DecodeWav(wav, "t");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate, 8000);
    ASSERT_EQ(clip->samples.size(), 2u);
    EXPECT_EQ(clip->samples[0], 2000);  // the channels' mean
    EXPECT_EQ(clip->samples[1], -1000);
    // The RIFF and WAVE tags are right here, but no format or data chunk follows.
    EXPECT_FALSE(DecodeWav("RIFFxxxxWAVEjunk", "t"));
    EXPECT_FALSE(DecodeWav("", "t"));
}
