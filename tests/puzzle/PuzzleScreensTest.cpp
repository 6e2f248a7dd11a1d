// The puzzle's pages as a player meets them: sliding between the main and the
// game page, the continue panel, the end-of-board popup, the top bar, the
// option buttons, and the banner and interstitial of the ads controller.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "PuzzleScene.h"
#include "platform/services/ISettings.h"
#include "platform/services/InputState.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/SettingsKeys.h"
#include "tarvo/AdsController.h"
#include "tarvo/CategoryListItem.h"
#include "tarvo/CharacterGrid.h"
#include "tarvo/CharacterGridItem.h"
#include "tarvo/OptionButton.h"
#include "tarvo/Popup.h"
#include "tarvo/TopBar.h"
#include "tarvo/UIScreen.h"
#include "tarvo/WordList.h"
#include "tarvo/WordListItem.h"

namespace nadi {
namespace {

using namespace nadi::testing;

float X(Node* n) {
    return n->rect.anchoredPosition.x;
}
float Y(Node* n) {
    return n->rect.anchoredPosition.y;
}
std::string TextOf(Node* n) {
    return n->Get<Text>()->text;
}

// Being made, or already there (the worker may be done within the frames of a tap), and nothing found yet.
bool ANewBoardStarted(const TarvoController& c) {
    return c.FoundWords.empty() &&
           (c.ActiveBoardState == BoardState::Generating || c.ActiveBoardState == BoardState::BoardActive);
}

// A host without worker threads (a browser page) makes the board in the
// frames themselves: no worker is asked for, and the board comes all the same.
TEST(PuzzlePages, WithoutWorkerThreadsTheBoardIsMadeInTheFrames) {
    PuzzleScene p;
    p.h->Run().workerThreads = false;
    p.Load();
    p.At(std::string(kMain) + "CategoryScroll/CategoryList/CategoryListItem#0")->Get<CategoryListItem>()->OnClicked();
    EXPECT_NE(p.h->Find("BoardCreatorWebGl"), nullptr);
    EXPECT_EQ(p.h->Find("AsyncTask"), nullptr);
    for (int frame = 0; frame < 60 * 60 && p.Controller().ActiveBoardState != BoardState::BoardActive; ++frame)
        p.h.Step();
    ASSERT_EQ(p.Controller().ActiveBoardState, BoardState::BoardActive);
    EXPECT_EQ(TextOf(p.At("TopBar/GameContent/WordsFound")), "已尋得: 0/5");
}

TEST(PuzzlePages, PagesSlideSayWhoSwitchedAndASecondSwitchWaitsForTheFirst) {
    PuzzleScene p;
    p.Load();
    UIScreenController& screens = p.Screens();
    Node* main = p.At("Pages/MainScreen");
    Node* game = p.At("Pages/GameScreen");
    std::vector<std::tuple<std::string, std::string, bool>> switches;
    screens.OnSwitchingScreens.Subscribe(screens,
                                         [&](const std::string& from, const std::string& to, bool overlay) {
                                             switches.emplace_back(from, to, overlay);
                                         });
    EXPECT_EQ(screens.CurrentScreenId(), "main");
    EXPECT_EQ(X(main), 0);
    EXPECT_EQ(X(game), 1080);
    // Something outside the interface that belongs to the game page slides with it.
    Node* cloud = p.h->SceneRoot().AddChild("Cloud");
    cloud->SetWorldPosition({1080, 500});
    game->Get<UIScreen>()->worldObjects = {cloud};

    screens.Show("game");
    EXPECT_TRUE(screens.isAnimating);
    screens.Show("main", true);  // ignored while the game page slides in
    EXPECT_EQ(screens.CurrentScreenId(), "game");
    p.Wait(0.5);
    EXPECT_FALSE(screens.isAnimating);
    EXPECT_FLOAT_EQ(X(game), 0);
    EXPECT_FLOAT_EQ(X(main), -1080);  // out to the left going forward
    EXPECT_FLOAT_EQ(cloud->WorldPosition().x, 0);
    EXPECT_FLOAT_EQ(cloud->WorldPosition().y, 500);
    EXPECT_EQ(p.Controller().shownScreenId, "game");

    screens.Show("main", true);  // back: main comes in from the left, game leaves to the right
    p.Wait(0.2);
    EXPECT_LT(X(main), 0);
    EXPECT_GT(X(game), 0);
    p.Wait(0.3);
    EXPECT_FLOAT_EQ(X(main), 0);
    EXPECT_FLOAT_EQ(X(game), 1080);

    screens.Show("game", false, true, true);  // an overlay leaves the page beneath in place
    p.Wait(0.5);
    EXPECT_FLOAT_EQ(X(main), 0);
    EXPECT_FLOAT_EQ(X(game), 0);
    bool hidden = false;
    screens.HideOverlay("game", [&] { hidden = true; });
    p.Wait(0.5);
    EXPECT_TRUE(hidden);
    EXPECT_FLOAT_EQ(X(game), 1080);

    screens.Show("nowhere");
    EXPECT_TRUE(
        p.h.log.Contains(LogLevel::Error, "[UIScreenController] No UIScreen exists with the id nowhere"));
    using Switch = std::tuple<std::string, std::string, bool>;
    EXPECT_EQ(switches, (std::vector<Switch>{
                            {"main", "game", false}, {"game", "main", false}, {"main", "game", true}}));
}

TEST(PuzzlePages, ACategoryTappedDuringASlideStartsButThePageStays) {
    PuzzleScene p;
    p.Load();
    p.Screens().Show("game", false, false);
    p.Screens().Show("main", true);  // sliding back in
    // What a tap on a category does, while the main page is still on its way.
    p.At(std::string(kMain) + "CategoryScroll/CategoryList/CategoryListItem#2")
        ->Get<CategoryListItem>()
        ->OnClicked();
    EXPECT_TRUE(ANewBoardStarted(p.Controller()));
    EXPECT_EQ(p.Controller().ActiveCategory()->categoryName, "蔬菜");
    p.Wait(0.5);
    EXPECT_EQ(p.Screens().CurrentScreenId(), "main");
}

TEST(PuzzleMainPage, EntriesRiseAndFadeInOneAfterAnother) {
    PuzzleScene p;
    p.Load();
    const auto ui = [&](int i) {
        return p.At(std::string(kMain) + "CategoryScroll/CategoryList/CategoryListItem#" + std::to_string(i) +
                    "/ItemUI");
    };
    const auto alpha = [&](int i) { return ui(i)->Get<FadeGroup>()->alpha; };
    EXPECT_FLOAT_EQ(Y(ui(0)), CategoryListItem::animStartY);
    EXPECT_FLOAT_EQ(ui(0)->rect.localScale.x, CategoryListItem::animStartScale);
    EXPECT_FLOAT_EQ(alpha(0), 0);
    p.Wait(0.3);  // the first has begun (after 0.2 s), the last (after 0.2 + 0.05 x 8 s) has not
    EXPECT_GT(alpha(0), 0);
    EXPECT_FLOAT_EQ(alpha(8), 0);
    p.Wait(0.8);
    for (int i : {0, 8}) {
        EXPECT_FLOAT_EQ(Y(ui(i)), 0) << i;
        EXPECT_FLOAT_EQ(ui(i)->rect.localScale.y, 1) << i;
        EXPECT_FLOAT_EQ(alpha(i), 1) << i;
    }
    FadeGroup& mode = *p.At(std::string(kMain) + "ModeButtons/OptionButton#2")->Get<FadeGroup>();
    EXPECT_FLOAT_EQ(mode.alpha, 1);
}

TEST(PuzzleMainPage, TheContinuePanelShowsOnlyForABoardInPlayAndContinuingRestoresIt) {
    {
        PuzzleScene fresh;
        fresh.Load();
        EXPECT_FALSE(fresh.At(std::string(kMain) + "ContinuePanel")->ActiveSelf());
        EXPECT_FALSE(fresh.At(std::string(kMain) + "ContinueHeader")->ActiveSelf());
    }
    PuzzleScene p(TimedGameInPlay(125));
    p.Load();
    p.h.Step();  // the restore runs at the end of the first frames
    const std::string panel = std::string(kMain) + "ContinuePanel/";
    EXPECT_TRUE(p.At(panel.substr(0, panel.size() - 1))->ActiveSelf());
    EXPECT_EQ(TextOf(p.At(panel + "Category")), "動物");
    EXPECT_EQ(p.At(panel + "Icon")->Get<Image>()->PictureName(), "獅子");
    EXPECT_EQ(TextOf(p.At(panel + "WordsFound")), "已尋得: 1/2");
    EXPECT_EQ(TextOf(p.At(panel + "TimeLeft")), "限時: 2:05");
    p.Wait(0.7);
    EXPECT_FLOAT_EQ(p.At(panel.substr(0, panel.size() - 1))->Get<FadeGroup>()->alpha, 1);

    ASSERT_TRUE(p.h.Tap(panel + "ContinueButton"));
    p.Wait(0.5);
    EXPECT_EQ(p.Screens().CurrentScreenId(), "game");
    CharacterGrid& grid = *p.At(std::string(kGame) + "Grid")->Get<CharacterGrid>();
    EXPECT_EQ(grid.characterItems.size(), 6u);
    EXPECT_EQ(grid.highlights.size(), 1u);  // the found word's capsule
    WordList& list = *p.At(std::string(kGame) + "WordListPanel")->Get<WordList>();
    EXPECT_TRUE(list.wordListItems.at(u"老虎")->FoundIndicator()->ActiveSelf());
    EXPECT_FALSE(list.wordListItems.at(u"兔子")->FoundIndicator()->ActiveSelf());
    EXPECT_EQ(TextOf(p.At("TopBar/GameContent/WordsFound")), "已尋得: 1/2");
    EXPECT_EQ(TextOf(p.At("TopBar/GameContent/CategoryName")), "動物");
    EXPECT_LT(p.Controller().TimeLeft, 125.f);  // the countdown runs again on the game page
    EXPECT_GT(p.Controller().TimeLeft, 124.f);
}

// On a timed board nothing else moves: the loop sleeps until the next whole
// second, and the frame it wakes for (with the one after) shows it.
TEST(PuzzleTopBar, TheClockWakesTheLoopOnceASecondAndKeepsExactTime) {
    PuzzleScene p(TimedGameInPlay(125.25f));
    p.Load();
    p.h.Step();
    ASSERT_TRUE(p.h.Tap(std::string(kMain) + "ContinuePanel/ContinueButton"));
    p.Wait(1.0);  // the page slides in
    ASSERT_EQ(p.Screens().CurrentScreenId(), "game");
    TarvoController& c = p.Controller();
    const float start = c.TimeLeft;
    Node* label = p.At("TopBar/GameContent/TimeLeft");
    int steps = 0;
    double stepped = 0;
    while (stepped < 5.0) {
        const double due = p.h->SecondsUntilDue();
        ASSERT_LE(due, 1.01) << "the clock must wake the loop";
        const float dt = due > Harness::kFrame ? float(due) : Harness::kFrame;
        p.h.Step(dt);
        stepped += dt;
        ++steps;
        if (p.h->SecondsUntilDue() > Harness::kFrame) {  // asleep from here: the label is up to date
            EXPECT_EQ(TextOf(label), TopBar::FormatTime(c.TimeLeftInSeconds())) << "at " << stepped;
        }
    }
    EXPECT_LT(steps, 5 * 4);
    EXPECT_NEAR(c.TimeLeft, start - stepped, 1e-3);
}

TEST(PuzzleTopBar, TimesAreMinutesAndTwoDigitSeconds) {
    for (const auto& [seconds, text] :
         std::vector<std::pair<long, std::string>>{{125, "2:05"}, {59, "0:59"}, {600, "10:00"}, {0, "0:00"}})
        EXPECT_EQ(TopBar::FormatTime(seconds), text) << seconds;
}

TEST(PuzzleTopBar, EachPageHasItsOwnBarAndItsButtonsLeadOut) {
    PuzzleScene p;
    p.Load();
    Node* back = p.At("TopBar/BackButton");
    Node* main = p.At("TopBar/MainContent");
    Node* game = p.At("TopBar/GameContent");
    EXPECT_EQ(X(back), -150);
    EXPECT_EQ(Y(main), 0);
    EXPECT_EQ(X(game), 1200);

    // What a tap on the first category does, without the frames in which the board may already arrive.
    p.At(std::string(kMain) + "CategoryScroll/CategoryList/CategoryListItem#0")
        ->Get<CategoryListItem>()
        ->OnClicked();
    EXPECT_EQ(TextOf(p.At("TopBar/GameContent/WordsFound")), "準備字謎中…");
    EXPECT_TRUE(p.At(std::string(kGame) + "Loading")->ActiveSelf());
    p.Wait(0.5);
    EXPECT_FLOAT_EQ(X(back), 48);
    EXPECT_FLOAT_EQ(Y(main), 300);
    EXPECT_FLOAT_EQ(X(game), 0);
    ASSERT_TRUE(p.StepUntil([&] { return p.Controller().ActiveBoardState == BoardState::BoardActive; }));
    EXPECT_FALSE(p.At(std::string(kGame) + "Loading")->ActiveSelf());
    EXPECT_EQ(TextOf(p.At("TopBar/GameContent/WordsFound")), "已尋得: 0/5");
    EXPECT_FALSE(p.At("TopBar/GameContent/TimeLeft")->ActiveSelf());  // the free mode has no clock

    ASSERT_TRUE(p.h.Tap("TopBar/BackButton"));
    p.Wait(0.5);
    EXPECT_EQ(p.Screens().CurrentScreenId(), "main");
    EXPECT_FLOAT_EQ(X(back), -150);
    EXPECT_FLOAT_EQ(Y(main), 0);
    EXPECT_FLOAT_EQ(X(game), 1200);
    // The board left behind can be continued.
    EXPECT_TRUE(p.At(std::string(kMain) + "ContinuePanel")->ActiveSelf());

    // The back key leads the same way: from the game page to the main page, and from there out.
    p.Screens().Show("game", false, false);
    p.h.PressAndRelease("Escape");
    p.Wait(0.5);
    EXPECT_EQ(p.Screens().CurrentScreenId(), "main");

    const std::string menu = p.h->HasScene("KipMenu") ? "KipMenu" : "Nadi_StartMenu";
    ASSERT_TRUE(p.h.Tap("TopBar/MainContent/MainMenuButton"));
    p.h.Step();
    // The game's own menu scene comes later; until then the way out is the start menu.
    EXPECT_EQ(p.h->ActiveSceneName(), menu);
    PuzzleScene keyed;
    keyed.Load();
    keyed.h.PressAndRelease("Escape");
    keyed.h.Step();
    EXPECT_EQ(keyed.h->ActiveSceneName(), menu);
}

TEST(PuzzleGamePage, TheEndOfBoardPopupSaysWhetherEveryWordWasFoundOrTheTimeRanOut) {
    PuzzleScene done(TimedGameInPlay(100));
    done.Load();
    done.h.Step();
    done.Screens().Show("game", false, false);  // a page out of sight takes no taps
    Popup& popup = *done.At(std::string(kGame) + "CompletePopup")->Get<Popup>();
    EXPECT_FALSE(popup.IsDisplayed);
    ASSERT_TRUE(done.Controller().OnWordSelected({2, 0}, {1, 0}));  // 兔子, read upwards
    EXPECT_TRUE(popup.IsDisplayed);
    EXPECT_EQ(TextOf(done.At(std::string(kGame) + "CompletePopup/Card/Title")), "全部找到了!");
    done.Wait(0.4);  // popped open
    // A new game of the same category hides the popup while the board is made.
    ASSERT_TRUE(done.h.Tap(std::string(kGame) + "CompletePopup/Card/NewGameButton"));
    EXPECT_FALSE(popup.IsDisplayed);
    EXPECT_TRUE(ANewBoardStarted(done.Controller()));
    EXPECT_EQ(done.Controller().ActiveCategory()->categoryName, "動物");

    PuzzleScene late(TimedGameInPlay(1));
    late.Load();
    late.h.Step();
    late.Screens().Show("game", false, false);
    late.Wait(1.5);
    EXPECT_EQ(late.Controller().ActiveBoardState, BoardState::TimesUp);
    Popup& timesUp = *late.At(std::string(kGame) + "CompletePopup")->Get<Popup>();
    EXPECT_TRUE(timesUp.IsDisplayed);
    EXPECT_EQ(TextOf(late.At(std::string(kGame) + "CompletePopup/Card/Title")), "時間到!");
    late.Wait(0.5);
    ASSERT_TRUE(late.h.Tap(std::string(kGame) + "CompletePopup/Card/MainMenuButton"));
    late.Wait(0.5);
    EXPECT_EQ(late.Screens().CurrentScreenId(), "main");
}

// The mouse and a finger both drag across the grid; the found word gets its
// capsule and its mark, and tapping a word in the list says it.
TEST(PuzzleGamePage, MouseAndTouchDragsFindWordsAndTappingAWordSaysIt) {
    PuzzleScene p(TimedGameInPlay(100));
    p.Load();
    p.h.Step();
    p.Controller().FoundWords.clear();  // both words still to find
    p.Screens().Show("game", false, false);
    p.Wait(0.5);
    CharacterGrid& grid = *p.At(std::string(kGame) + "Grid")->Get<CharacterGrid>();
    const std::size_t before = grid.highlights.size();
    const auto centre = [&](int r, int c) { return grid.characterItems[r][c]->GetNode().WorldCenter(); };

    InputState& input = p.h->Input();
    input.MouseButton(0, true, centre(0, 0));
    p.h.Step();
    for (int i = 1; i <= 4; ++i) {
        const Vec2 at = Vec2::Lerp(centre(0, 0), centre(0, 1), float(i) / 4);
        input.MouseMove(at, at - centre(0, 0));
        p.h.Step();
    }
    input.MouseButton(0, false, centre(0, 1));
    p.h.Step();
    EXPECT_EQ(p.Controller().FoundWords.count(u"老虎"), 1u);

    p.h.Drag(centre(2, 0), centre(1, 0));  // a finger, upwards
    EXPECT_EQ(p.Controller().FoundWords.count(u"兔子"), 1u);
    EXPECT_EQ(grid.highlights.size(), before + 2);
    WordList& list = *p.At(std::string(kGame) + "WordListPanel")->Get<WordList>();
    EXPECT_TRUE(list.wordListItems.at(u"兔子")->FoundIndicator()->ActiveSelf());

    // The board is done and its popup covers the list; with it closed, a word can be tapped.
    p.At(std::string(kGame) + "CompletePopup")->Get<Popup>()->SetDisplay(false, false);
    ASSERT_TRUE(p.h.Tap(&list.wordListItems.at(u"老虎")->GetNode()));
    // The popup said its title as it opened, for a child who cannot read it.
    EXPECT_EQ(p.h.speech->Queued(), (std::vector<std::string>{"全部找到了!", "老虎"}));
    // In the zh-TW voice, set up by the scene itself; the word's own speech stops first.
    const std::vector<std::string>& calls = p.h.speech->calls;
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), "init zh-TW");
    EXPECT_EQ(calls[calls.size() - 2], "stop");
}

// On a 360 x 640 phone one unit is a third of a pixel: the largest board must
// still give cells of a fingertip (32 px) and letters of 18 px.
TEST(PuzzleGamePage, TheLargestBoardKeepsFingerSizedCellsAndReadableLetters) {
    PuzzleScene p;
    p.Load();
    TarvoController& c = p.Controller();
    int largest = 0;
    for (int i = 0; i < int(c.difficultyInfos.size()); ++i)
        if (c.difficultyInfos[i].boardRowSize * c.difficultyInfos[i].boardColumnSize >
            c.difficultyInfos[largest].boardRowSize * c.difficultyInfos[largest].boardColumnSize)
            largest = i;
    c.SetSelectedDifficulty(largest);
    c.StartCategory(0);
    ASSERT_TRUE(p.StepUntil([&] { return c.ActiveBoardState == BoardState::BoardActive; }));
    p.h.Step();
    const CharacterGrid& grid = *p.At(std::string(kGame) + "Grid")->Get<CharacterGrid>();
    constexpr float unitsPerPixel = 1920.f / 640.f;
    EXPECT_GE(grid.currentCellSize / unitsPerPixel, 32.f);
    EXPECT_GE(float(grid.letterFontSize) * grid.currentScale / unitsPerPixel, 18.f);
}

TEST(PuzzleMainPage, OptionButtonsMarkTheChoiceAndTheirLabelsFollowTheButtonState) {
    PuzzleScene p;
    p.Load();
    const std::string row = std::string(kMain) + "DifficultyButtons/OptionButton#";
    ASSERT_TRUE(p.h.Tap(row + "2"));
    EXPECT_EQ(p.Controller().selectedDifficultyIndex, 2);
    for (int i = 0; i < 3; ++i) {
        OptionButton& b = *p.At(row + std::to_string(i))->Get<OptionButton>();
        EXPECT_EQ(b.IsSelected(), i == 2) << i;
        EXPECT_EQ(b.colors.normal, i == 2 ? b.bkgSelectedColor : b.bkgNormalColor) << i;
    }

    OptionButton& b = *p.At(row + "0")->Get<OptionButton>();
    b.textNormalColor = Color(1, 0, 0, 1);
    b.textSelectedColor = Color(0, 1, 0, 1);
    b.textPressedColor = Color(0, 0, 1, 1);
    b.textDisabledColor = Color(0.5f, 0.5f, 0.5f, 1);
    Text& label = *p.At(row + "0/Text")->Get<Text>();
    p.h.Step();
    EXPECT_EQ(label.color, b.textNormalColor);
    b.SetIsSelected(true);
    p.h.Step();
    EXPECT_EQ(label.color, b.textSelectedColor);
    p.h.PointerDown(b.GetNode().WorldCenter());
    p.h.Step();
    EXPECT_EQ(label.color, b.textPressedColor);
    p.h.PointerUp(Vec2{-500, -500});  // let go elsewhere: no click
    p.h.Step();
    b.interactable = false;
    p.h.Step();
    EXPECT_EQ(label.color, b.textDisabledColor);
}

TEST(PuzzleAds, AnInterstitialIsTriedAtTheFirstStartThenEveryThirdAndTheNextLoadsWhenOneCloses) {
    PuzzleScene p;
    p.h.ads->fillInterstitials = false;  // nothing loaded yet at the first start
    p.Load();
    TarvoController& c = p.Controller();
    ASSERT_EQ(p.h.ads->interstitials.size(), 1u);
    auto& ad = *p.h.ads->interstitials[0];
    EXPECT_EQ(ad.adUnitId, AdsController::kInterstitialDefault);
    c.StartCategory(0);
    EXPECT_FALSE(c.IsAdShowing);  // and the puzzle's clock does not wait for an ad
    EXPECT_EQ(ad.shows, 0);

    ad.loaded = true;
    std::vector<int> shownAt;
    for (int start = 1; start <= 7; ++start) {
        c.StartCategory(0);
        if (!c.IsAdShowing) continue;
        shownAt.push_back(start);
        const std::size_t requests = ad.requests.size();
        ad.onClosed();
        EXPECT_FALSE(c.IsAdShowing);
        EXPECT_EQ(ad.requests.size(), requests + 1);  // the next one is on its way
        ad.loaded = true;
    }
    EXPECT_EQ(shownAt, (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(ad.shows, 3);

    AdsController& ads = *AdsController::Instance(p.h.engine());
    ads.interstitialType = InterstitialType::VendorAds;
    EXPECT_FALSE(ads.ShowInterstitialAd({}));
    EXPECT_TRUE(
        p.h.log.Contains(LogLevel::Error, "[AdsController] The engine vendor's ad service is not enabled"));
}

// A banner of the puzzle's own, for a scene whose author gives it one.
FakeAds::Banner& PuzzleBanner(PuzzleScene& p) {
    std::vector<FakeAds::Banner*> ours;
    for (const auto& b : p.h.ads->banners)
        if (b->adUnitId == AdsController::kBannerDefault) ours.push_back(b.get());
    EXPECT_EQ(ours.size(), 1u);
    return *ours.at(0);
}

// In the game the banner is the app's own, kept across scenes, in the strip
// each page keeps under its content: one banner, never two in one place.
TEST(PuzzleAds, TheOneBannerIsTheAppsInTheStripThePagesKeep) {
    PuzzleScene p;
    p.Load();
    for (const char* page : {"game", "main"}) {
        SCOPED_TRACE(page);
        p.Screens().Show(page, std::string(page) == "main", false);
        ASSERT_EQ(p.h.ads->banners.size(), 1u);
        const FakeAds::Banner& banner = *p.h.ads->banners[0];
        EXPECT_EQ(banner.adUnitId, keys::kBannerUnitDefault);
        EXPECT_EQ(banner.position, AdPosition::Bottom);
        EXPECT_TRUE(banner.IsShown());
    }
    Node* area = p.At("Pages/MainScreen/ad_placement");
    EXPECT_FLOAT_EQ(area->Size().y, 130);
    EXPECT_FLOAT_EQ(area->WorldCenter().y, 65);  // at the bottom of the screen, where the banner goes
    EXPECT_FLOAT_EQ(p.At("Pages/MainScreen/screen_content")->Size().y, 1700);
}

TEST(PuzzleAds, APageThatWantsABannerShowsItAndOneThatDoesNotHidesIt) {
    PuzzleScene p;
    p.Load();
    AdsController::Instance(p.h.engine())->enableAdMobBannerAds = true;
    p.Screens().Show("game", false, false);
    auto& banner = PuzzleBanner(p);
    EXPECT_EQ(banner.position, AdPosition::Bottom);
    EXPECT_TRUE(banner.IsShown());  // shown as soon as it loaded, for the page that asked

    p.At("Pages/MainScreen")->Get<UIScreen>()->showBannerAd = false;
    p.Screens().Show("main", true, false);
    EXPECT_FALSE(banner.IsShown());
    p.Screens().Show("game", false, false);
    EXPECT_TRUE(banner.IsShown());
    EXPECT_EQ(&PuzzleBanner(p), &banner);  // the same banner again, not a new one

    // A banner that failed is asked for again by the next page that wants one.
    PuzzleScene empty;
    empty.h.ads->fillBanners = false;
    empty.Load();
    AdsController::Instance(empty.h.engine())->enableAdMobBannerAds = true;
    empty.Screens().Show("game", false, false);
    auto& failed = PuzzleBanner(empty);
    EXPECT_FALSE(failed.IsShown());
    empty.h.ads->fillBanners = true;
    empty.Screens().Show("main", true, false);
    EXPECT_EQ(failed.requests.size(), 2u);
    EXPECT_TRUE(failed.IsShown());

    p.h->LoadSceneNow("Nadi_StartMenu");  // leaving the puzzle takes its banner down
    EXPECT_TRUE(banner.destroyed);
}

}  // namespace
}  // namespace nadi

namespace nadi {
namespace {

using namespace nadi::testing;

// A saved clock below zero (time that ran out before the app closed, or an
// edited file) is no time left: the panel never reads "0:0-50".
TEST(PuzzleMainPage, ASavedTimeBelowZeroIsNoTimeLeft) {
    const struct {
        float saved;
        const char* shown;
        float kept;
    } cases[] = {
        {-50, "限時: 0:00", 0}, {-0.4f, "限時: 0:00", 0},     {-1e9f, "限時: 0:00", 0},
        {0, "限時: 0:00", 0},   {59.2f, "限時: 1:00", 59.2f},
    };
    for (const auto& k : cases) {
        PuzzleScene p(TimedGameInPlay(k.saved));
        p.Load();
        p.h.Step();
        EXPECT_EQ(TextOf(p.At(std::string(kMain) + "ContinuePanel/TimeLeft")), k.shown) << k.saved;
        EXPECT_FLOAT_EQ(p.Controller().TimeLeft, k.kept) << k.saved;
        // Continuing a board with no time left ends it at once.
        ASSERT_TRUE(p.h.Tap(std::string(kMain) + "ContinuePanel/ContinueButton"));
        p.Wait(0.1);
        EXPECT_EQ(p.Controller().ActiveBoardState, k.kept > 0 ? BoardState::BoardActive : BoardState::TimesUp)
            << k.saved;
        EXPECT_EQ(TextOf(p.At("TopBar/GameContent/TimeLeft")).find('-'), std::string::npos) << k.saved;
    }
}

}  // namespace
}  // namespace nadi

namespace nadi {
namespace {

using namespace nadi::testing;

// A board that ended (every word found, or the time up) and was left at its
// popup: whether the player went back to the main page or left the puzzle and
// came back, the next board has no popup over it and takes drags, and a board
// under a popup takes none.
TEST(PuzzleGamePage, APopupLeftOverFromAnEndedBoardNeverCoversTheNextOne) {
    const struct {
        BoardState end;
        bool leaveTheScene;
    } cases[] = {{BoardState::Completed, false},
                 {BoardState::TimesUp, false},
                 {BoardState::Completed, true},
                 {BoardState::TimesUp, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.end == BoardState::Completed ? "all found" : "time up") +
                     (k.leaveTheScene ? ", puzzle left and entered again" : ", back to the main page"));
        SaveFile::Contents save = TimedGameInPlay(k.end == BoardState::Completed ? 100 : 0.5f);
        if (k.leaveTheScene) save.activeBoardState = k.end;  // as the board was saved when left
        PuzzleScene p(save);
        p.h.ads->fillInterstitials = false;
        p.Load();
        p.h.Step();
        Popup& popup = *p.At(std::string(kGame) + "CompletePopup")->Get<Popup>();
        Node& card = *p.At(std::string(kGame) + "CompletePopup/Card");
        FadeGroup& shade = *p.At(std::string(kGame) + "CompletePopup")->Get<FadeGroup>();
        if (!k.leaveTheScene) {
            p.Screens().Show("game", false, false);
            if (k.end == BoardState::Completed) {
                ASSERT_TRUE(p.Controller().OnWordSelected({1, 0}, {2, 0}));
            }
            p.Wait(1);
            ASSERT_EQ(p.Controller().ActiveBoardState, k.end);
            ASSERT_TRUE(popup.IsDisplayed);
            // Under the popup the board takes no drag: the press lands on the popup.
            CharacterGrid& grid = *p.At(std::string(kGame) + "Grid")->Get<CharacterGrid>();
            p.h.PointerDown(grid.characterItems[0][0]->GetNode().WorldCenter());
            p.h.Step();
            EXPECT_FALSE(grid.isSelecting);
            p.h.PointerUp(grid.characterItems[0][1]->GetNode().WorldCenter());
            p.h.Step();
            ASSERT_TRUE(p.h.Tap(std::string(kGame) + "CompletePopup/Card/MainMenuButton"));
            p.Wait(0.5);
        }
        ASSERT_EQ(p.Screens().CurrentScreenId(), "main");
        if (k.leaveTheScene) {
            p.Wait(1);  // long enough for any pop of the panel to have finished
            EXPECT_FLOAT_EQ(shade.alpha, 0);
            EXPECT_FLOAT_EQ(card.rect.localScale.x, 0);
        }

        ASSERT_TRUE(p.h.Tap(std::string(kMain) + "CategoryScroll/CategoryList/CategoryListItem#0"));
        ASSERT_TRUE(p.StepUntil([&] { return p.Controller().ActiveBoardState == BoardState::BoardActive; }));
        p.Wait(1);
        EXPECT_FALSE(popup.IsDisplayed);
        EXPECT_FLOAT_EQ(shade.alpha, 0);
        EXPECT_FLOAT_EQ(card.rect.localScale.x, 0);
        EXPECT_FALSE(shade.blocksRaycasts);
        // The fresh board takes a drag: its first word is found.
        CharacterGrid& grid = *p.At(std::string(kGame) + "Grid")->Get<CharacterGrid>();
        const WordPlacement& w = p.Controller().ActiveBoard->wordPlacements.front();
        const int last = int(w.word.size()) - 1;
        p.h.Drag(grid.characterItems[w.startingPosition.row][w.startingPosition.col]->GetNode().WorldCenter(),
                 grid.characterItems[w.startingPosition.row + last * w.verticalDirection]
                                    [w.startingPosition.col + last * w.horizontalDirection]
                                        ->GetNode()
                                        .WorldCenter());
        EXPECT_EQ(p.Controller().FoundWords.count(w.word), 1u);
    }
}

// The bar's sound button is the sound switch of every scene: it stores
// "SoundVolume", silences the music and the one-shot sounds, dims its icon and
// stops the words being spoken; on the game page it is still there.
TEST(PuzzleTopBar, TheSoundButtonSwitchesTheSoundOfTheWholeGame) {
    PuzzleScene p(TimedGameInPlay(100));
    p.Load();
    p.h.Step();
    const std::string button = "TopBar/MusicButtonBack/MusicButton";
    Image& icon = *p.At(button)->Get<Image>();
    AudioSource& music = *p.h->FindWithTag("Music")->Get<AudioSource>();
    EXPECT_FLOAT_EQ(icon.color.a, 1);
    ASSERT_TRUE(p.h.Tap(button));
    EXPECT_FLOAT_EQ(p.h.settings->GetFloat("SoundVolume", -1), 0);
    EXPECT_FLOAT_EQ(icon.color.a, 0.5f);
    EXPECT_EQ(icon.PictureName(), "sound_off");
    EXPECT_FLOAT_EQ(music.volume, 0);
    EXPECT_FLOAT_EQ(p.h->FindWithTag("Sound")->Get<AudioSource>()->volume, 0);

    // On the game page: still in sight and in reach, and a tapped word is not spoken.
    ASSERT_TRUE(p.h.Tap(std::string(kMain) + "ContinuePanel/ContinueButton"));
    p.Wait(0.5);
    EXPECT_TRUE(p.At(button)->Get<Button>()->IsInteractable());
    WordList& list = *p.At(std::string(kGame) + "WordListPanel")->Get<WordList>();
    ASSERT_TRUE(p.h.Tap(&list.wordListItems.at(u"兔子")->GetNode()));
    EXPECT_TRUE(p.h.speech->Queued().empty());
    ASSERT_TRUE(p.h.Tap(button));
    EXPECT_FLOAT_EQ(p.h.settings->GetFloat("SoundVolume", -1), 1);
    EXPECT_FLOAT_EQ(music.volume, 1);
    ASSERT_TRUE(p.h.Tap(&list.wordListItems.at(u"兔子")->GetNode()));
    EXPECT_EQ(p.h.speech->Queued(), std::vector<std::string>{"兔子"});

    // The choice holds in the next scene, and the puzzle reads it back when entered again.
    p.h.settings->SetFloat("SoundVolume", 0);
    PuzzleScene again;
    again.h.settings->SetFloat("SoundVolume", 0);
    again.Load();
    EXPECT_FLOAT_EQ(again.At(button)->Get<Image>()->color.a, 0.5f);
}

// 慢慢玩 in the parents' corner gives a timed board half as much time again,
// and a board so begun and saved is taken back as it was.
TEST(PuzzleTopBar, RelaxedTimeGivesATimedBoardHalfAsMuchTimeAgain) {
    float started[2] = {0, 0};
    for (int relaxed = 0; relaxed <= 1; ++relaxed) {
        PuzzleScene p;
        p.h->Settings().SetFloat("RelaxedTime", float(relaxed));
        p.Load();
        ASSERT_TRUE(p.h.Tap(std::string(kMain) + "ModeButtons/OptionButton#1"));  // timed
        p.At(std::string(kMain) + "CategoryScroll/CategoryList/CategoryListItem#0")
            ->Get<CategoryListItem>()
            ->OnClicked();
        ASSERT_TRUE(p.StepUntil([&] { return p.Controller().ActiveBoardState == BoardState::BoardActive; }));
        ASSERT_TRUE(p.Controller().IsTimedMode());
        started[relaxed] = p.Controller().ActiveDifficulty()->timedModeStartTime;
        EXPECT_LE(p.Controller().TimeLeft, started[relaxed] * (relaxed ? 1.5f : 1.0f));
        EXPECT_GT(p.Controller().TimeLeft, started[relaxed] * (relaxed ? 1.5f : 1.0f) - 5);
    }
    EXPECT_EQ(started[0], started[1]);

    PuzzleScene p(TimedGameInPlay(started[0] * 1.5f));
    p.h->Settings().SetFloat("RelaxedTime", 1);
    p.Load();
    EXPECT_TRUE(p.At(std::string(kMain) + "ContinuePanel")->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(p.Controller().TimeLeft, started[0] * 1.5f);
}

}  // namespace
}  // namespace nadi
