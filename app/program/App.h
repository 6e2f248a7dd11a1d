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
#include "platform/services/FolderLock.h"

struct SDL_Window;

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
    // Why the game cannot start from this asset folder (naming what to set
    // or install), or empty when its level table is there.
    static std::string AssetProblem(const std::string& folder);
    // Marks the process start, for the time to the first frame.
    static void MarkProcessStart();
    // The window for a scene of width x height on a screen of that usable size.
    static std::pair<int, int> FitWindow(int width, int height, int screenWidth, int screenHeight);

private:
    int RunWindow();
    // Says why the game cannot start, on stderr (unless the log has already
    // said it there) and, where a person started it, in a message box; gives
    // the exit status.
    int StartFailure(const std::string& message, SDL_Window* window = nullptr, bool logged = false) const;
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
    // Takes the data folder for this run; false when another copy of the
    // game has it (said on stderr, and in a message box when a window would
    // open), and then nothing may be written.
    bool LockDataFolder(bool windowed);

    CommandLine options;
    // Made with the services: the children's folders behind storage, settings and history.
    mutable std::shared_ptr<class ProfileFolders> profiles;
    std::string dataDir;
    std::string assetDir;
    std::string overlayDir;  // the family's own assets, over the shipped ones
    // An asset file: the family's copy if there is one, else the shipped one.
    std::string AssetFile(const std::string& path) const;
    std::unique_ptr<FolderLock> folderLock;
};

}  // namespace nadi
