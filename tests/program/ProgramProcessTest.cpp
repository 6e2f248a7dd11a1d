// The built program, run as a process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace nadi {
namespace {

namespace fs = std::filesystem;

// A status of -1 means the shell could not be started or did not exit normally. Tests expect 0, 1
// or 2, so that default can never pass for a real result.
struct Ran {
    int status = -1;
    std::string output;
};

// `environment` is put before the command, as a shell reads it ("NAME='value' ...").
Ran RunProgram(const std::string& arguments, const std::string& environment = "") {
    // The -u drops a NADI_ASSETS inherited from the caller, while one given in `environment` still
    // counts because env applies assignments after its options. `arguments` reaches the shell
    // unquoted, so callers can add redirections but must quote their own paths.
    const std::string command = "env -u NADI_ASSETS " + environment + " '" + NADI_BINARY + "' " + arguments;
    Ran r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
    // Output is read to its end before this call, so a talkative program cannot block on a full
    // pipe. pclose gives a wait status, not an exit code, hence the unpacking.
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

class ProgramProcess : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the path, so it is emptied before and after each.
        folder = fs::temp_directory_path() / ("nadi-program-test-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(ProgramProcess, ControlModeDrivesTheDemoAndWritesAScreenshot) {
    const fs::path script = folder / "script.txt";
    const fs::path picture = folder / "demo.png";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program reads it. The `scene` after `quit` must go unanswered: six commands, six
    // "ok" lines.
    std::ofstream(script) << "tap Board/Grid/Word#3\n"
                             "drag Balloon Board/Chosen\n"
                             "dump Board/Chosen\n"
                             "screenshot "
                          << picture.string()
                          << "\n"
                             "setpref Nadi_DemoHighScore 7.5\n"
                             "quit\n"
                             "scene\n";
    const Ran r = RunProgram("--control --scene Nadi_Demo --seed 1 --data-dir '" +
                             (folder / "data").string() + "' < '" + script.string() + "' 2>/dev/null");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output,
              "ok\n"
              "ok\n"
              "Board/Chosen active=1 visible=1 components=Text text=\"葡萄\" "
              "colour=0.1764706,0.2,0.2901961,1 rect=540,520,600,70\nok\n"
              "ok\n"
              "ok\n"
              "ok\n");
    std::ifstream png(picture, std::ios::binary);
    char magic[8] = {};
    // The buffer starts zeroed, so a missing or short file fails the comparison below.
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic, 8), "\x89PNG\r\n\x1a\n");
    // The setting reached the data folder.
    std::stringstream settings;
    // A missing settings file adds nothing to the stream, and the search below then fails.
    settings << std::ifstream(folder / "data" / "settings.txt").rdbuf();
    EXPECT_NE(settings.str().find("Nadi_DemoHighScore"), std::string::npos);
}

TEST_F(ProgramProcess, BadOptionsExitWithStatusTwoAndOneLine) {
    for (const char* args : {"--bogus", "--seed nope", "--scene Nadi_Nowhere", "--after 3"}) {
        // The order of redirections matters: stderr goes to the pipe first, then stdout is
        // dropped. Swapped, both would be lost.
        const Ran r = RunProgram(std::string(args) + " 2>&1 >/dev/null");
        EXPECT_EQ(r.status, 2) << args;
        // This must come before the newline check: for empty output, npos equals size() - 1 after
        // wrapping, and that check would pass.
        ASSERT_FALSE(r.output.empty()) << args;
        // The first newline has to be the last character, so "nadi: x\n", 8 long, needs it at
        // index 7.
        EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << args << ": " << r.output;
        EXPECT_EQ(r.output.rfind("nadi: ", 0), 0u) << args;
    }
}

// A parent who starts the game without its pictures or without a Chinese font
// must learn what to fix, not see an empty menu or blank buttons.
TEST_F(ProgramProcess, NoAssetsOrNoChineseFontStopsWithWhatToFix) {
    // A configuration that names no font folders leaves fontconfig with no fonts to find, whatever
    // the machine has installed.
    const fs::path noFonts = folder / "fonts.conf";
    std::ofstream(noFonts) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    struct Case {
        std::string environment;
        std::string fix;  // what the message names
    };
    const Case cases[] = {
        {"NADI_ASSETS='" + (folder / "nowhere").string() + "'", "set NADI_ASSETS"},
        {"NADI_ASSETS='" + folder.string() + "'", "levels.tsv"},  // a folder, but not the game's
        {"FONTCONFIG_FILE='" + noFonts.string() + "'", "fonts-noto-cjk"},
    };
    for (const Case& c : cases) {
        const fs::path picture = folder / "shot.png";
        const Ran r = RunProgram("--screenshot '" + picture.string() + "' --data-dir '" +
                                     (folder / "data").string() + "' 2>&1 >/dev/null",
                                 "SDL_VIDEODRIVER=dummy " + c.environment);
        // Status 1 sets a failed start apart from the 2 that bad options give.
        EXPECT_EQ(r.status, 1) << c.environment << ": " << r.output;
        EXPECT_NE(r.output.find(c.fix), std::string::npos) << c.environment << ": " << r.output;
        EXPECT_FALSE(fs::exists(picture)) << c.environment;
    }
}

TEST_F(ProgramProcess, InformationLinesOnlyWhenVerbose) {
    const std::string run = "--screenshot '" + (folder / "shot.png").string() + "' --data-dir '" +
                            (folder / "data").string() + "' 2>&1 >/dev/null";
    // Both runs differ only in --verbose, so the information line can come from nothing else.
    const Ran quiet = RunProgram(run, "SDL_VIDEODRIVER=dummy");
    const Ran verbose = RunProgram("--verbose " + run, "SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("nadi info:"), std::string::npos) << quiet.output;
    EXPECT_EQ(verbose.status, 0) << verbose.output;
    EXPECT_NE(verbose.output.find("nadi info: [App] Assets from"), std::string::npos) << verbose.output;
}

// A family's own assets, in the data folder, come before the shipped ones: a
// level table of theirs adds a level, and a catalogue of theirs, found by the
// desktop's language, gives the texts' forms. Without them, the shipped ones.
TEST_F(ProgramProcess, TheFamilysAssetsInTheDataFolderComeFirst) {
    const fs::path data = folder / "data";
    fs::create_directories(data / "assets" / "i18n");
    std::ofstream(data / "assets" / "levels.tsv")
        << "1\tNadi_Game1\t日常用品\tKip\n2\tNadi_Game2\t動物\tLum\n"
           "3\tNadi_Garden\t動物\tKip\n";
    const std::string dataDir = " --data-dir '" + data.string() + "'";
    const Ran listed = RunProgram("--list-scenes" + dataDir + " 2>/dev/null");
    EXPECT_NE(listed.output.find("Nadi_Garden\n"), std::string::npos) << listed.output;
    // The same listing with another data folder shows that the extra level comes from the family's
    // table.
    EXPECT_EQ(RunProgram("--list-scenes 2>/dev/null --data-dir '" + (folder / "other").string() + "'")
                  .output.find("Nadi_Garden"),
              std::string::npos);

    // A second data folder keeps the level table above out of the translation check.
    const fs::path translated = folder / "translated";
    fs::create_directories(translated / "assets" / "i18n");
    std::ofstream(translated / "assets" / "i18n" / "zh_CN.po") << "msgid \"娜迪\"\nmsgstr \"娜迪（简）\"\n";
    std::ofstream(folder / "script.txt") << "dump Title\n";
    const std::string dumpTitle = "--control --scene Nadi_StartMenu --data-dir '" + translated.string() +
                                  "' < '" + (folder / "script.txt").string() + "' 2>/dev/null";
    // Empty values count as unset, so LANG decides even if the caller's environment sets the
    // variables that outrank it.
    const Ran chinese = RunProgram(dumpTitle, "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=zh_CN.UTF-8");
    EXPECT_NE(chinese.output.find("text=\"娜迪（简）\""), std::string::npos) << chinese.output;
    // The same folder under LANG=C: the catalogue is present but must not be used.
    const Ran own = RunProgram(dumpTitle, "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C");
    EXPECT_NE(own.output.find("text=\"娜迪\""), std::string::npos) << own.output;
}

}  // namespace
}  // namespace nadi
