// The hidden-words puzzle, "Nadi_Puzzle": a main page to choose a mode, a
// difficulty and a category (or to continue the board left unfinished), and
// a game page with the letter grid and the words to find. Laid out for a tall
// screen; a wide window shows it with bars at the sides.
//
// Its content is in assets/tarvo/ (see the README there).
#include "app/SceneRegistry.h"
#include "app/kit/MenuKit.h"
#include "app/kit/PuzzleContent.h"
#include "app/kit/PuzzleKit.h"
#include "platform/services/IAds.h"
#include "platform/services/IResources.h"
#include "shell/AdmobController.h"
#include "tarvo/AdsController.h"
#include "tarvo/TarvoController.h"
#include "tarvo/UIGameScreen.h"
#include "tarvo/UIScreenController.h"
#include "tarvo/UIScreenMain.h"

namespace nadi {

namespace {

constexpr Color kPageColour = Color::Bytes(0xE8, 0xF4, 0xFD);
constexpr Color kBannerAreaColour = Color::Bytes(0xD5, 0xE6, 0xF5);

void BuildPuzzle(Node& root) {
    using namespace kit;
    Engine& engine = *root.GetEngine();
    const PuzzleContent content = PuzzleContent::Read(engine.Resources());

    Backdrop(root, kPageColour);
    // As in the menus: the music goes on (an earlier scene's copy is kept), and
    // the bar's sound switch has the sounds and the music to switch.
    MusicNode(root);
    SoundNode(root);
    // The arrows and the gamepad walk the buttons and the letters; each page puts
    // the focus where its play starts when it comes in.
    AddFocus(root);

    // The controller first: the pages read its lists when they are set up.
    Node* managers = root.AddChild("PuzzleManagers");
    managers->EditRect().sizeDelta = {0, 0};
    auto* controller = managers->AddComponent<TarvoController>();
    controller->modeInfos = content.modes;
    controller->difficultyInfos = content.difficulties;
    controller->categoryInfos = content.categories;
    if (!content.randomCharacters.empty()) controller->randomCharacters = content.randomCharacters;
    controller->numLevelStartBeforeAdShown = 3;
    auto* ads = managers->AddComponent<AdsController>();
    // Without an ad service that can ever fill, the pages keep no banner strip.
    const bool bannerRoom = engine.HasAds() && engine.Ads().MayFill();
    // The strip is the app's banner's, which stays at the bottom across scenes:
    // a banner of the puzzle's own would sit in the same place, over or under it.
    ads->enableAdMobBannerAds = false;
    ads->enableInterstitialAds = true;
    // The app's services (the ad SDK, the zh-TW voice that speaks a tapped word) also
    // when the game is started straight into the puzzle.
    managers->AddComponent<AdmobController>();
    auto* screens = managers->AddComponent<UIScreenController>();
    screens->animationSpeed = 400;

    Node* pages = Fill(root, "Pages");
    Node* mainPage = puzzle::Page(*pages, "MainScreen");
    auto* main = mainPage->AddComponent<UIScreenMain>();
    main->id = UIScreen::MainScreenId;
    Node* gamePage = puzzle::Page(*pages, "GameScreen");
    auto* game = gamePage->AddComponent<UIGameScreen>();
    game->id = UIScreen::GameScreenId;
    for (UIScreen* page : std::initializer_list<UIScreen*>{main, game}) {
        page->showBannerAd = bannerRoom;
        if (!bannerRoom) page->bannerHeight = 0;
        page->bannerPosition = BannerPosition::Bottom;  // the bar is at the top
        page->bannerPlacementColor = kBannerAreaColour;
    }
    puzzle::FillMainPage(*mainPage, *main);
    puzzle::FillGamePage(*gamePage, *game, *controller);
    screens->uiScreens = {main, game};

    puzzle::TopBarNode(root);
}

}  // namespace

NADI_SCENE("Nadi_Puzzle", BuildPuzzle, kit::puzzle::kReferenceSize);

}  // namespace nadi
