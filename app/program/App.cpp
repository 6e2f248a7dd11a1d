#include "app/program/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>

#include "app/SceneRegistry.h"
#include "app/program/ControlMode.h"
#include "app/program/LoggingSpeech.h"
#include "app/program/ProfileFolders.h"
#include "app/scenes/WhoPlaysScene.h"
#include "platform/core/Catalogue.h"
#include "platform/core/Log.h"
#include "platform/fakes/Harness.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlCapture.h"
#include "platform/sdl/SdlFrameLoop.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/AssetResources.h"
#include "platform/services/DiskStorage.h"
#include "platform/services/FileSettings.h"
#include "platform/services/RecordedVoiceSpeech.h"
#include "platform/services/VoiceRecordings.h"
#include "shell/SettingsKeys.h"

#include "platform/ads/NoAds.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/download/CurlDownload.h"
#include "platform/espeak/EspeakEngine.h"
#include "platform/espeak/EspeakSpeech.h"
#include "platform/espeak/TableReadings.h"

namespace nadi {

namespace {
std::chrono::steady_clock::time_point& ProcessStart() {
    static std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return start;
}

// The scenes by name and the levels of the table in the asset folder.
std::optional<SceneEntry> FindScene(std::string_view name, const std::string& overlay = {}) {
    AssetResources assets(App::AssetFolder(), overlay);
    for (auto& s : AllScenes(assets))
        if (name == s.name) return s;
    return std::nullopt;
}

}  // namespace

void App::MarkProcessStart() {
    (void)ProcessStart();
}

std::pair<int, int> App::FitWindow(int width, int height, int screenWidth, int screenHeight) {
    if (width <= 0 || height <= 0 || screenWidth <= 0 || screenHeight <= 0) return {width, height};
    // Nine tenths of the screen at most, the scene's shape kept, never enlarged.
    const double scale = std::min({1.0, 0.9 * screenWidth / width, 0.9 * screenHeight / height});
    return {std::max(1, int(std::lround(width * scale))), std::max(1, int(std::lround(height * scale)))};
}

void App::LogFirstFrame() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                          ProcessStart());
    Log::Info("[App] First frame after " + std::to_string(ms.count()) + " ms");
}

std::string App::AssetProblem(const std::string& folder) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(folder) / "levels.tsv", ec)) return {};
    const char* env = std::getenv("NADI_ASSETS");
    if (env && env[0] != '\0')
        return "The game's pictures and words are not in '" + folder +
               "' (NADI_ASSETS): set NADI_ASSETS to the folder that holds levels.tsv, or unset it.";
    return "The game's pictures and words are not in '" + folder +
           "': reinstall the Debian package nadi, or set NADI_ASSETS to the folder that holds levels.tsv.";
}

namespace {
// A message box does not wrap its text: lines of about 60 characters, broken
// at spaces, so that the whole message fits on a small screen.
std::string WrapForBox(const std::string& text) {
    constexpr std::size_t kWidth = 60;
    std::string out;
    std::size_t lineStart = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        if (out.size() > lineStart && out.size() - lineStart + 1 + (end - pos) > kWidth) {
            out += '\n';
            lineStart = out.size();
        } else if (out.size() > lineStart) {
            out += ' ';
        }
        out.append(text, pos, end - pos);
        pos = end + 1;
    }
    return out;
}
}  // namespace

int App::StartFailure(const std::string& message, SDL_Window* window, bool logged) const {
    if (!logged) std::cerr << "nadi: " << message << "\n";
    // Someone who started the game from the menu sees no terminal; a script
    // without a window reads stderr and must never wait on a box.
    if (window || (!options.control && options.screenshot.empty())) {
        // Started, SDL's video picks the display's own box (X11 or Wayland);
        // without it SDL would try zenity first and give up with it.
        const bool startedVideo = !SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "nadi", WrapForBox(message).c_str(), window) != 0)
            Log::Warning(std::string("[App] No message box: ") + SDL_GetError());
        if (startedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return 1;
}

std::string App::DefaultStartScene() {
    return FindScene("Nadi_StartMenu") ? "Nadi_StartMenu" : "Nadi_Demo";
}

std::string App::AssetFolder() {
    if (const char* env = std::getenv("NADI_ASSETS"); env && env[0] != '\0') return env;
    // The assets are in <prefix>/share/nadi beside <prefix>/bin/nadi, wherever
    // the prefix is; a build tree is laid out the same (build/share/nadi
    // beside build/app/nadi). Nothing of where it was built is kept.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "share/nadi";
    return (exe.parent_path().parent_path() / "share" / "nadi").string();
}

App::App(CommandLine o) : options(std::move(o)) {
    dataDir = options.dataDir.empty()
                  ? CommandLine::DefaultDataDir([](const char* n) { return std::getenv(n); })
                  : options.dataDir;
    assetDir = AssetFolder();
    // What a parent changes or adds lives with the family's data, over the
    // shipped assets, where an upgrade of the game does not reach.
    overlayDir = dataDir + "/assets";
}

std::string App::AssetFile(const std::string& path) const {
    const std::string file = AssetResources(assetDir, overlayDir).FileOf(path);
    return file.empty() ? assetDir + "/" + path : file;
}

std::string App::StartScene() const {
    return options.scene.empty() ? DefaultStartScene() : options.scene;
}

std::uint32_t App::Seed() const {
    return options.seed ? *options.seed : std::random_device{}();
}

Services App::MakeServices(bool headless) const {
    Services s;
    s.run.questionsUrl = options.questionsUrl;
    Log::Info("[App] Assets from " + assetDir);
    if (std::error_code ec; std::filesystem::is_directory(overlayDir, ec))
        Log::Info("[App] The family's own assets from " + overlayDir + " come first");
    // Each child's files in a folder of their own; the first child's is the data folder.
    profiles = std::make_shared<ProfileFolders>(dataDir);
    s.storage = profiles->Storage();
    s.settings = profiles->Settings();
    s.history = profiles->History();
    s.resources = std::make_shared<AssetResources>(assetDir, overlayDir);
    s.host = std::make_shared<SdlHost>(!headless);
    if (!headless) {
        auto audio = std::make_shared<SdlAudio>();
        audio->SetMuted(options.mute);
        s.audio = audio;
        s.clock = std::make_shared<SteadyClock>();
    }
    // Headless runs keep the logging voice: nobody hears it, and its log lines
    // are what a script checks.
    if (!headless)
        s.speech = std::make_shared<EspeakSpeech>(s.audio, AssetFile("pronunciation.tsv"),
                                                  PinyinTable::FindUnihan(assetDir));
    if (!s.speech) s.speech = std::make_shared<LoggingSpeech>();
    // A word the parent recorded is said in the parent's voice.
    s.voices = std::make_shared<VoiceRecordings>(
        std::vector<std::shared_ptr<IStorage>>{std::make_shared<DiskStorage>(dataDir + "/voice", "the parent's recordings are not kept")});
    s.voices->FollowChild(s.storage);  // a child with a folder of their own has their own voice/ first
    s.speech = std::make_shared<RecordedVoiceSpeech>(s.speech, s.audio, s.voices);
    if (!headless) s.capture = std::make_shared<SdlCapture>();
    // 注音 from the voice's own tables; the player's 顯示注音 switches it off
    // everywhere. The window does not wait for the character table; a
    // picture or a script, which has no later frame to show it in, does.
    auto readings = std::make_shared<TableReadings>(
        AssetFile("pronunciation.tsv"), PinyinTable::FindUnihan(assetDir),
        [settings = s.settings] { return settings->GetFloat(keys::kShowZhuyin, 1) != 0; });
    s.readings = readings;
    // On simulated time a frame may wait a little for the network, so that a
    // script's seconds leave real time for the transfer; the window never waits.
    s.download = std::make_shared<CurlDownload>(headless ? 20 : 0);
    // A family's desktop has no ad network: nothing fills unless the
    // simulated one is asked for.
    if (options.ads == "simulated")
        s.ads = std::make_shared<SimulatedAds>();
    else
        s.ads = std::make_shared<NoAds>();
    return s;
}

namespace {
// The simulated ad network draws its panels and banners as kept nodes, so it
// needs the engine it serves.
void AttachAds(Engine& engine) {
    if (!engine.HasAds()) return;
    if (auto* sim = dynamic_cast<SimulatedAds*>(&engine.Ads())) sim->SetEngine(&engine);
}
}  // namespace

int App::Run() {
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "nadi " << NADI_VERSION << " (" << NADI_RELEASE_DATE << ")\n";
        return 0;
    }
    // What the child reads: the catalogue of shown texts, before any scene is built.
    // Chosen by name: a catalogue for the family's language if the assets have one.
    const std::string catalogue =
        Catalogue::FileFor(CommandLine::WantedLanguages([](const char* n) { return std::getenv(n); }),
                           [this](const std::string& file) {
                               return !AssetResources(assetDir, overlayDir).FileOf(file).empty();
                           });
    Catalogue::LoadFile(AssetFile(catalogue));
    if (options.listScenes) {
        std::vector<std::string> names;
        AssetResources assets(assetDir, overlayDir);
        for (const auto& s : AllScenes(assets))
            if (s.listed) names.emplace_back(s.name);
        std::sort(names.begin(), names.end());
        for (const auto& n : names) std::cout << n << "\n";
        return 0;
    }
    // An empty menu or blank buttons would tell a parent nothing; say what to install.
    if (!options.control) {
        if (const std::string problem = AssetProblem(assetDir); !problem.empty())
            return StartFailure(problem);
    }
    if (!FindScene(StartScene(), overlayDir)) {
        std::cerr << "nadi: no such scene: " << StartScene() << " (see --list-scenes)\n";
        return 2;
    }
    // Before anything opens the folder: opening it clears temp files, which
    // must never be another copy's writes under way.
    const bool windowed = !options.control && options.screenshot.empty();
    if (!LockDataFolder(windowed)) return 1;
    if (options.control) return RunControl(std::cin, std::cout);
    if (!options.screenshot.empty()) return RunScreenshot();
    return RunWindow();
}

bool App::LockDataFolder(bool windowed) {
    folderLock = std::make_unique<FolderLock>(dataDir);
    switch (folderLock->Result()) {
        case FolderLock::Outcome::Held:
            if (!folderLock->Problem().empty()) Log::Warning("[App] " + folderLock->Problem() + ".");
            return true;
        case FolderLock::Outcome::Unavailable:
            // The game still plays; the level menu says that progress is not kept.
            Log::Warning("[App] " + folderLock->Problem() + "; playing on without a lock.");
            return true;
        case FolderLock::Outcome::HeldElsewhere:
            break;
    }
    std::cerr << "nadi: 遊戲已經開著了 (" << folderLock->Problem()
              << "); this copy closes without changing anything.\n";
    if (windowed) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "nadi", "遊戲已經開著了。", nullptr);
    return false;
}

void App::SetUp(Engine& engine) const {
    AttachAds(engine);
    RegisterAllScenes(engine);
    if (auto* host = dynamic_cast<SdlHost*>(&engine.Host())) host->Attach(&engine.Input());
    if (profiles) profiles->Install(engine);
    // With more than one child the game first asks who plays.
    const ChildProfiles* children = ChildProfiles::Of(engine);
    const bool ask = options.scene.empty() && children && children->Children().size() > 1 &&
                     engine.HasScene(kWhoPlaysScene);
    engine.LoadSceneNow(ask ? kWhoPlaysScene : StartScene());
}

namespace {
// A picture has no later frame in which the character table's readings could
// still appear, so it waits for them.
void WaitForReadings(const Engine& engine) {
    if (auto* readings = dynamic_cast<const TableReadings*>(engine.Readings())) readings->WaitUntilLoaded();
}
}  // namespace

int App::RunControl(std::istream& in, std::ostream& out) {
    LogCapture log;  // before the services, so that their warnings are read back too
    Log::SetPrintLevel(LogLevel::Warning);
    Harness harness(MakeServices(true), Seed());
    SetUp(harness.engine());
    harness.Step();  // the scene as it first appears: started and laid out

    std::unique_ptr<SdlRenderer> renderer;
    Vec2 rendererSize;
    auto screenshot = [&](Engine& engine, const std::string& file, std::string& error) {
        const Vec2 size = options.windowWidth > 0
                              ? Vec2{float(options.windowWidth), float(options.windowHeight)}
                              : engine.ReferenceSize();
        if (!renderer || !(size == rendererSize)) {
            renderer = SdlRenderer::CreateOffscreen(int(size.x), int(size.y), assetDir);
            rendererSize = size;
        }
        if (!renderer) {
            error = std::string("no renderer: ") + SDL_GetError();
            return false;
        }
        WaitForReadings(engine);
        renderer->Render(engine);
        if (!renderer->SavePng(file)) {
            error = "could not write " + file;
            return false;
        }
        return true;
    };
    ControlMode control(harness, log, screenshot);
    const int status = control.Run(in, out);
    harness->SetRenderer(nullptr);
    return status;
}

int App::RunScreenshot() {
    Harness harness(MakeServices(true), Seed());
    SetUp(harness.engine());
    // A given size is the picture's; otherwise the scene's own.
    const bool sized = options.windowWidth > 0;
    const Vec2 size =
        sized ? Vec2{float(options.windowWidth), float(options.windowHeight)} : harness->ReferenceSize();
    auto renderer = SdlRenderer::CreateOffscreen(int(size.x), int(size.y), assetDir);
    if (!renderer) {
        std::cerr << "nadi: cannot draw without a window: " << SDL_GetError() << "\n";
        return 1;
    }
    if (const std::string fontError = renderer->FontError(); !fontError.empty())
        return StartFailure(fontError, nullptr, true);
    // Simulated time, then the last frame drawn as it happens.
    const long long frames = std::max(1LL, std::llround(options.after * 60.0));
    for (long long i = 1; i < frames && !harness->QuitRequested(); ++i) harness.Step();
    if (!sized && !(harness->ReferenceSize() == size)) {  // the game moved on to a scene of another shape
        renderer = SdlRenderer::CreateOffscreen(int(harness->ReferenceSize().x),
                                                int(harness->ReferenceSize().y), assetDir);
        if (!renderer) return 1;
    }
    WaitForReadings(harness.engine());
    harness->SetRenderer(renderer.get());
    harness.Step();
    harness->SetRenderer(nullptr);
    LogFirstFrame();
    if (!renderer->SavePng(options.screenshot)) {
        std::cerr << "nadi: could not write " << options.screenshot << ": " << SDL_GetError() << "\n";
        return 1;
    }
    if (!harness->QuitRequested()) harness->Quit();
    return 0;
}

int App::RunWindow() {
    WindowOptions window;
    // The game's name as the title screen shows it, so the window and the menu entry say the same.
    window.title = Shown("娜迪") + " " + Shown("圖畫學字");
    if (const auto s = FindScene(StartScene(), overlayDir)) {
        window.width = int(s->referenceSize.x);
        window.height = int(s->referenceSize.y);
    }
    if (options.windowWidth > 0) {
        window.width = options.windowWidth;
        window.height = options.windowHeight;
    }
    window.fullscreen = options.fullscreen;
    auto noDisplay = [](const std::string& why) {
        std::cerr
            << "nadi: no display to open a window on (" << why << ").\n"
            << "Without a display, use --screenshot FILE --after SECONDS to draw the game into a picture,\n"
            << "or --control to drive it from standard input.\n";
        return 1;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return noDisplay(SDL_GetError());
    struct VideoGuard {
        ~VideoGuard() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    } videoGuard;
    // SDL falls back to drawing nowhere when it finds no display at all.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") return noDisplay("SDL video driver \"" + driver + "\"");
    // A tall scene (the puzzle is 1920 high) would open taller than most screens.
    if (SDL_Rect usable{}; options.windowWidth == 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const auto [w, h] = FitWindow(window.width, window.height, usable.w, usable.h);
        window.width = w;
        window.height = h;
    }
    auto renderer = SdlRenderer::CreateWindowed(window, assetDir);
    if (!renderer) return noDisplay(SDL_GetError());
    if (const std::string fontError = renderer->FontError(); !fontError.empty())
        return StartFailure(fontError, renderer->Window(), true);
    Services services = MakeServices(false);
    // espeak-ng sets the process's locale as it starts, and Xlib reads the
    // locale as it polls for events: started here, before the first poll,
    // nothing else runs yet, instead of on the voice's thread beside the loop.
    EspeakEngine::Shared().Start();
    auto clock = services.clock;
    Engine engine(std::move(services), Seed());
    SetUp(engine);
    engine.SetRenderer(renderer.get());
    SdlInput input(engine, renderer->Window(), [&](Vec2 p) { return renderer->WindowToScene(p); });
    SdlFrameLoop loop(engine, *renderer, input, clock, {.logFrames = options.logFrames});
    loop.Run(&LogFirstFrame);
    engine.SetRenderer(nullptr);
    return 0;
}

}  // namespace nadi
