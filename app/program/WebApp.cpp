/*
 * Runs the game inside a web page: it sets up the canvas, builds the services, loads the first
 * scene and starts the frame loop. Start does all this in a fixed order, since the harness takes
 * over the services and the scenes must be registered before one is chosen. Afterwards the page
 * reaches the game through Control, which runs one text command, and Back, which goes to the frame
 * loop. In control mode the harness keeps its simulated clock instead of a steady one.
 */
#include "app/program/WebApp.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <random>
#include <sstream>

#include "app/SceneRegistry.h"
#include "app/program/ControlMode.h"
#include "app/program/ProfileFolders.h"
#include "app/scenes/WhoPlaysScene.h"
#include "platform/ads/NoAds.h"
#include "platform/core/Catalogue.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/espeak/PinyinTable.h"
#include "platform/espeak/TableReadings.h"
#include "platform/fakes/Harness.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlCapture.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/AssetResources.h"
#include "platform/services/DiskStorage.h"
#include "platform/services/RecordedVoiceSpeech.h"
#include "platform/services/VoiceRecordings.h"
#include "platform/web/FetchDownload.h"
#include "platform/web/WebFonts.h"
#include "platform/web/WebFrameLoop.h"
#include "platform/web/WebSpeech.h"
#include "shell/ChildProfiles.h"
#include "shell/SettingsKeys.h"

namespace nadi {

namespace {

// The flag is set before the hooks run, so code called from them already finds the page ready.
// Each hook is optional, and the event is skipped where there is no document.
EM_JS(void, nadi_page_ready, (), {
    Module.ready = true;
    if (Module.nadiTrapBack) Module.nadiTrapBack();
    if (typeof document !== 'undefined') document.dispatchEvent(new Event('nadi-ready', {bubbles: true}));
    if (Module.onReady) Module.onReady();
});

EM_JS(void, nadi_page_ended, (), { Module.nadiEnded = true; });

}  // namespace

// Members are destroyed in reverse order, so the order matters: control mode goes before the log
// and harness it refers to, the loop before the input, harness and renderer, and the profile
// folders last, as the engine's profiles call back into them.
struct WebApp::Parts {
    std::shared_ptr<ProfileFolders> profiles;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<Harness> harness;
    std::unique_ptr<SdlInput> input;
    std::unique_ptr<WebFrameLoop> loop;
    std::unique_ptr<LogCapture> log;
    std::unique_ptr<ControlMode> control;
};

WebApp::WebApp(CommandLine o) : options(std::move(o)), parts(std::make_unique<Parts>()) {}
WebApp::~WebApp() = default;

// Returns 0 once the loop is started and 1 when the canvas, the renderer or the fonts fail. After
// such a failure `control` is still null, which Control answers with an error.
int WebApp::Start() {
    const std::string assets = kAssetFolder;
    Catalogue::LoadFile(assets + "/i18n/zh_TW.tsv");
    // The page's own canvas, drawn through WebGL. Its size is the page's:
    // the canvas fills it, and SDL follows the size the page gives it.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    WindowOptions window;
    window.icon.clear();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("[App] No canvas to draw on: ") + SDL_GetError());
        return 1;
    }
    parts->renderer = SdlRenderer::CreateWindowed(window, assets, WebFonts::Finder(kFontFolder));
    if (!parts->renderer) return 1;
    if (const std::string fontError = parts->renderer->FontError(); !fontError.empty()) {
        Log::Error("[App] " + fontError);
        return 1;
    }

    Services s;
    s.run.questionsUrl = options.questionsUrl;
    s.run.workerThreads = false;
    parts->profiles = std::make_shared<ProfileFolders>(kDataFolder);
    // These three are the forwarding objects, so everything built on them below keeps working when
    // another child is chosen.
    s.storage = parts->profiles->Storage();
    s.settings = parts->profiles->Settings();
    s.history = parts->profiles->History();
    s.resources = std::make_shared<AssetResources>(assets);
    s.host = std::make_shared<SdlHost>(true);
    auto audio = std::make_shared<SdlAudio>();
    audio->SetMuted(options.mute);
    s.audio = audio;
    // A page driven by control commands keeps simulated time, as --control does.
    if (!options.control) s.clock = std::make_shared<SteadyClock>();
    s.voices = std::make_shared<VoiceRecordings>(
        std::vector<std::shared_ptr<IStorage>>{std::make_shared<DiskStorage>(std::string(kDataFolder) + "/voice")});
    s.voices->FollowChild(s.storage);
    s.speech = std::make_shared<RecordedVoiceSpeech>(std::make_shared<WebSpeech>(s.audio), s.audio, s.voices);
    s.capture = std::make_shared<SdlCapture>();
    // The lambda holds its own pointer to the settings and reads the key on each call, so a change
    // takes effect without building the readings anew. With nothing stored the default of 1 means
    // on.
    s.readings = std::make_shared<TableReadings>(
        assets + "/pronunciation.tsv", PinyinTable::FindUnihan(assets),
        [settings = s.settings] { return settings->GetFloat(keys::kShowZhuyin, 1) != 0; });
    s.download = std::make_shared<FetchDownload>();
    s.ads = std::make_shared<NoAds>();

    // The log before the services, so that control mode's `log` reads their lines too.
    parts->log = std::make_unique<LogCapture>();
    // Tests whether a seed was given, not its value, so a seed of 0 counts as given.
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    // `s` is moved from here on; whatever needs a service later gets it from the engine.
    parts->harness = std::make_unique<Harness>(std::move(s), seed);
    Engine& engine = parts->harness->engine();
    RegisterAllScenes(engine);
    if (auto* host = dynamic_cast<SdlHost*>(&engine.Host())) host->Attach(&engine.Input());
    // Has to come before ChildProfiles::Of below, which looks for the profiles on this engine.
    parts->profiles->Install(engine);
    std::string start = options.scene;
    // An unknown scene name is no failure: it is logged, and the start menu is used, or the demo
    // scene if there is no menu.
    if (start.empty() || !engine.HasScene(start)) {
        if (!start.empty()) Log::Warning("[App] No such scene: " + start + "; starting at the menu");
        start = engine.HasScene("Nadi_StartMenu") ? "Nadi_StartMenu" : "Nadi_Demo";
    }
    const ChildProfiles* children = ChildProfiles::Of(engine);
    // The question comes only with more than one child and no scene named in the options. Even a
    // misspelt name suppresses it, because this looks at the option and not at the corrected
    // `start`.
    const bool ask = options.scene.empty() && children && children->Children().size() > 1 && engine.HasScene(kWhoPlaysScene);
    engine.LoadSceneNow(ask ? kWhoPlaysScene : start);
    engine.SetRenderer(parts->renderer.get());

    SdlRenderer& renderer = *parts->renderer;
    parts->input = std::make_unique<SdlInput>(engine, renderer.Window(), [&renderer](Vec2 p) { return renderer.WindowToScene(p); });
    // No screenshot function is passed, so that command answers that screenshots are not
    // available.
    parts->control = std::make_unique<ControlMode>(*parts->harness, *parts->log);
    Harness* harness = parts->harness.get();
    // Frames advance through the harness here too, so the loop and the control commands step the
    // same game.
    parts->loop = std::make_unique<WebFrameLoop>(engine, renderer, *parts->input, std::make_shared<SteadyClock>(),
                                                 [harness](float dt) { harness->Step(dt); });
    // In control mode the page is told it is ready only after this first frame, so its first
    // command finds the nodes in place. Otherwise the announcement is handed to the loop as a
    // callback.
    if (options.control) {
        harness->Step();  // as --control shows it: started and laid out
        nadi_page_ready();
    }
    parts->loop->Start(options.control ? std::function<void()>{} : std::function<void()>{[] { nadi_page_ready(); }},
                       !options.control);
    return 0;
}

std::string WebApp::Control(std::string_view line) {
    if (!parts->control) return "error: the game has not started\n";
    std::ostringstream out;
    parts->control->Execute(line, out);
    // Once the session is over Execute writes nothing, so later calls return an empty text and
    // merely set the page's flag again.
    if (parts->control->Ended()) nadi_page_ended();
    return out.str();
}

void WebApp::Back() {
    // The page may call this before Start has made the loop; then nothing happens.
    if (parts->loop) parts->loop->Back();
}

}  // namespace nadi
