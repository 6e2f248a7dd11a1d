// The program in a browser page. The page's script has set up the data
// folder and the command line (from the address) before this runs.
#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "app/program/CommandLine.h"
#include "app/program/WebApp.h"
#include "platform/core/Log.h"

namespace {
// Lives as long as the page: main() is left while the game goes on.
nadi::WebApp* app = nullptr;
}  // namespace

extern "C" {
// Module.control(line) from the page's script.
EMSCRIPTEN_KEEPALIVE const char* nadi_control(const char* line) {
    static std::string answer;
    answer = app ? app->Control(line ? line : "") : std::string("error: the game has not started\n");
    return answer.c_str();
}

// The browser's back button.
EMSCRIPTEN_KEEPALIVE void nadi_back() {
    if (app) app->Back();
}
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = nadi::CommandLine::Parse(args);
    if (!parsed.options) {
        // A bad link should still open the game.
        nadi::Log::Warning("[App] The page's address is not understood (" + parsed.error +
                           "); starting as usual");
        parsed = nadi::CommandLine::Parse({});
    }
    nadi::CommandLine options = *parsed.options;
    // The page's folders are fixed; a picture or a window size means nothing here.
    options.dataDir = nadi::WebApp::kDataFolder;
    options.screenshot.clear();
    const bool verbose = options.verbose || options.logFrames;
    nadi::Log::SetPrintLevel(verbose ? nadi::LogLevel::Info : nadi::LogLevel::Warning);
    app = new nadi::WebApp(options);
    return app->Start();
}
