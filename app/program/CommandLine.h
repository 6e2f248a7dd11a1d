#pragma once
// The program's options. Parsing is separate from acting on them so that the
// whole table of good and bad command lines can be tested without a process.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nadi {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool listScenes = false;
    bool fullscreen = false;
    bool mute = false;
    bool control = false;
    bool logFrames = false;  // the window logs its frame rate and frame costs once a second
    bool verbose = false;    // information lines on stderr too, not only warnings and errors
    std::string scene;       // empty: the default start scene
    std::optional<std::uint32_t> seed;
    std::string dataDir;  // empty: the default data folder
    std::string screenshot;
    double after = 0;                       // seconds simulated before the screenshot
    int windowWidth = 0, windowHeight = 0;  // 0: the start scene's own size
    bool afterGiven = false;
    std::string questionsUrl;  // the quiz's question list for this run (http or https)
    // "none" (the default): no ad ever shows; "simulated": the simulated ad
    // network, to see the games' ad paths at work.
    std::string ads = "none";

    // `args` without the program name.
    static struct CommandLineResult Parse(const std::vector<std::string>& args);

    // $XDG_DATA_HOME/nadi when that is set to an absolute folder, else
    // ~/.local/share/nadi. `getenv` is a parameter so that tests can set a scene.
    static std::string DefaultDataDir(const std::function<const char*(const char*)>& getenv);
    // The languages the environment asks for, in gettext's order: LANGUAGE's
    // list, then the first of LC_ALL, LC_MESSAGES and LANG that is set.
    static std::vector<std::string> WantedLanguages(const std::function<const char*(const char*)>& getenv);

    static std::string Usage();
};

struct CommandLineResult {
    std::optional<CommandLine> options;
    std::string error;  // one line, without the program name, when options is empty
};

}  // namespace nadi
