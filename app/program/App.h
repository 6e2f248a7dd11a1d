#pragma once
// The program: wires the services, picks the start scene and runs one of the
// three ways the game can go: in a window, as a single screenshot, or in the
// control mode.
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>

#include "app/program/CommandLine.h"
#include "platform/core/Engine.h"

namespace nadi {

class App {
public:
    explicit App(CommandLine options);
    // Returns the exit status.
    int Run();
    int RunControl(std::istream& in, std::ostream& out);

    // "Nadi_StartMenu" when it is registered, else the demonstration scene.
    static std::string DefaultStartScene();
    // $NADI_ASSETS, else the folder built in.
    static std::string AssetFolder();
    // Marks the process start, for the time to the first frame.
    static void MarkProcessStart();
    // The window for a scene of width x height on a screen of that usable size.
    static std::pair<int, int> FitWindow(int width, int height, int screenWidth, int screenHeight);

private:
    int RunWindow();
    int RunScreenshot();
    // The services shared by every mode; `headless` leaves out the audio
    // device and the real clock (the harness brings silent audio and
    // simulated time) and keeps the browser closed.
    Services MakeServices(bool headless) const;
    std::string StartScene() const;
    std::uint32_t Seed() const;
    // What every mode does first: the scenes, the ads' engine, the host's
    // input, and the start scene loaded.
    void SetUp(Engine& engine) const;
    static void LogFirstFrame();

    CommandLine options;
    // Made with the services: the children's folders behind storage, settings and history.
    mutable std::shared_ptr<class ProfileFolders> profiles;
    std::string dataDir;
    std::string assetDir;
};

}  // namespace nadi
