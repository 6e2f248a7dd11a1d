#include "app/kit/PuzzleKit.h"

#include "app/kit/MenuKit.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/StackLayout.h"
#include "tarvo/CategoryListItem.h"
#include "tarvo/CharacterGrid.h"
#include "tarvo/OptionButton.h"
#include "tarvo/Popup.h"
#include "tarvo/TarvoController.h"
#include "tarvo/TopBar.h"
#include "tarvo/UIGameScreen.h"
#include "tarvo/UIScreenMain.h"
#include "tarvo/WordList.h"
#include "tarvo/WordListFit.h"
#include "tarvo/WordListItem.h"
#include "tarvo/WordListLayoutGroup.h"

namespace nadi::kit::puzzle {

namespace {

constexpr Color kBar = Color::Bytes(0x3D, 0x8B, 0xF2);
constexpr Color kBarButton = Color::Bytes(0x1F, 0x5F, 0xC0);
constexpr Color kCard = palette::Cream;
constexpr Color kChosen = palette::Sun;
constexpr Color kUnchosen = Color::Bytes(0xFF, 0xFF, 0xFF);

// A node anchored at the top centre of its parent, `top` units down.
Node* Top(Node& parent, std::string name, float top, Vec2 size) {
    // The pivot is the top edge, so a node ends at top + height: a caption at 326 with a height of
    // 70 ends at 396.
    return Place(parent, std::move(name), {0.5f, 1}, {0, -top}, size, {0.5f, 1});
}

Text* Caption(Node& parent, std::string name, std::string text, float top, float fontSize = 52) {
    Node* n = Top(parent, std::move(name), top, {1000, 70});
    Text* t = AddText(*n, std::move(text), fontSize, palette::Ink, Alignment::MiddleLeft);
    t->Edit().bold = true;
    return t;
}

Node* IconButton(Node& parent, std::string name, std::string_view icon, Vec2 anchor, Vec2 position,
                 std::function<void()> onClick) {
    // With an empty label MakeButton centres the icon and gives it 0.6 of the side, about 47 of
    // the 78 units.
    return MakeButton(parent, std::move(name), "", anchor, position, {78, 78}, kBarButton, std::move(onClick),
                      icon);
}

// The template of a mode or difficulty button: a rounded box with a label.
Node* OptionTemplate(Node& parent) {
    Node* n = Place(parent, "OptionButton", {0.5f, 0.5f}, {0, 0}, {310, 110});
    n->Hide();
    Image* bg = AddPanel(*n, Color::White());
    (void)bg;
    auto* fade = n->AddComponent<FadeGroup>();
    auto* button = n->AddComponent<OptionButton>();
    button->bkgNormalColor = kUnchosen;
    button->bkgSelectedColor = kChosen;
    button->textNormalColor = palette::Ink;
    button->textSelectedColor = palette::Ink;
    button->textHighlightedColor = palette::Ocean;
    button->textPressedColor = palette::Berry;
    button->textDisabledColor = palette::Locked;
    button->canvasGroup = fade;
    // Up to three small marks on the left, the word in the room beside them.
    constexpr float kMark = 34;
    Node* marks = Place(*n, "Marks", {0, 0.5f}, {14 + kMark * 1.5f + 4, 0}, {kMark * 3 + 8, kMark});
    for (int i = 0; i < 3; ++i) {
        Node* mark = Place(*marks, "Mark" + std::to_string(i), {0, 0.5f},
                           {kMark * 0.5f + float(i) * (kMark + 4), 0}, {kMark, kMark});
        Decoration(*mark, {}, palette::Ink);
        mark->Hide();
    }
    button->uiMarks = marks;
    Node* label = Fill(*n, "Text", 8);
    label->EditRect().Stretch(14 + kMark * 3 + 16, 8, 8, 8);
    Text* text = AddText(*label, "", 50, palette::Ink);
    text->Edit().bold = true;
    button->uiText = text;
    return n;
}

// The template of a category entry: its icon above its name, rising into place.
Node* CategoryTemplate(Node& parent) {
    Node* n = Place(parent, "CategoryListItem", {0.5f, 0.5f}, {0, 0}, {310, 270});
    n->Hide();
    AddImage(*n, {}, Color(1, 1, 1, 0));  // takes the tap over the whole cell
    n->AddComponent<Button>();
    auto* item = n->AddComponent<CategoryListItem>();
    // What the child sees lives in its own node with its own fade group, so it can move and fade
    // while the tap area and the grid cell stay put.
    Node* ui = Fill(*n, "ItemUI");
    auto* fade = ui->AddComponent<FadeGroup>();
    AddPanel(*ui, Color::White())->raycastTarget = false;
    // The icon takes 20 to 190 from the top and the name 192 to 258 of the 270 units, so only 2
    // units part them. A larger icon or name needs a taller cell.
    Node* icon = Place(*ui, "Icon", {0.5f, 1}, {0, -20}, {170, 170}, {0.5f, 1});
    Image* picture = Decoration(*icon, {});
    Node* name = Place(*ui, "Name", {0.5f, 0}, {0, 12}, {300, 66}, {0.5f, 0});
    Text* text = AddText(*name, "", 46, palette::Ink);
    text->Edit().bold = true;
    item->itemUI = ui;
    item->itemCanvasGroup = fade;
    item->categoryIconImage = picture;
    item->categoryNameText = text;
    return n;
}

// The template of a word entry: its picture, the word, and a star once found.
Node* WordTemplate(Node& parent, std::string name, Vec2 size, float fontSize) {
    Node* item = Place(parent, std::move(name), {0.5f, 0.5f}, {0, 0}, size);
    item->Hide();
    AddPanel(*item, Color::White());
    auto* entry = item->AddComponent<WordListItem>();
    const float side = size.y - 16;
    Node* picture = Place(*item, "Picture", {0, 0.5f}, {8 + side * 0.5f, 0}, {side, side});
    Decoration(*picture, {});
    // The star of a found word stands in a column of its own at the right end,
    // clear of the word and of the 注音 beside its last character.
    const float star = size.y * 0.45f;
    Node* word = Place(*item, "Word", {0, 0.5f}, {side + 16, 0}, {size.x - side - 24 - star - 6, size.y - 8},
                       {0, 0.5f});
    entry->wordText = AddText(*word, "", fontSize, palette::Ink, Alignment::MiddleLeft);
    entry->wordText->Edit().zhuyin = entry->wordText->Edit().keepWhole = true;
    Node* found = Place(*item, "Found", {1, 1}, {-6, -6}, {star, star}, {1, 1});
    AddImage(*found, "UI/star", palette::Sun)->raycastTarget = false;
    entry->foundIndicator = found;
    return item;
}

}  // namespace

Node* Page(Node& parent, std::string name) {
    // Held by its bottom edge: 1920 - 90 = 1830 units tall, it ends just where the bar begins.
    // Pages made here share the same place, so only one should be visible at a time.
    return Place(parent, std::move(name), {0.5f, 0}, {0, 0},
                 {kReferenceSize.x, kReferenceSize.y - kTopBarHeight}, {0.5f, 0});
}

TopBar* TopBarNode(Node& root) {
    Node* bar = Place(root, "TopBar", {0.5f, 1}, {0, 0}, {kReferenceSize.x, kTopBarHeight}, {0.5f, 1});
    AddImage(*bar, {}, kBar);
    auto* topBar = bar->AddComponent<TopBar>();
    const Handle<TopBar> self(topBar);
    const auto call = [self](void (TopBar::*fn)()) {
        return [self, fn] {
            if (TopBar* t = self.Get()) (t->*fn)();
        };
    };

    Node* main = Fill(*bar, "MainContent");
    IconButton(*main, "MainMenuButton", "UI/home", {0, 0.5f}, {48, 0},
               call(&TopBar::OnMainMenuButtonClicked));
    Node* title = Fill(*main, "Title");
    AddText(*title, "尋字遊戲", 54, Color::White())->Edit().bold = true;

    Node* game = Fill(*bar, "GameContent");
    Node* icon = Place(*game, "CategoryIcon", {0, 0.5f}, {140, 0}, {72, 72});
    Image* iconImage = Decoration(*icon, {});
    Node* name = Place(*game, "CategoryName", {0, 0.5f}, {190, 0}, {300, 80}, {0, 0.5f});
    Text* nameText = AddText(*name, "", 48, Color::White(), Alignment::MiddleLeft);
    nameText->Edit().bold = true;
    // Left of the sound switch, which stays at the end of the bar.
    Node* found = Place(*game, "WordsFound", {1, 0.5f}, {-270, 0}, {300, 80}, {1, 0.5f});
    Text* foundText = AddText(*found, "", 44, Color::White(), Alignment::MiddleRight);
    Node* time = Place(*game, "TimeLeft", {1, 0.5f}, {-120, 0}, {140, 80}, {1, 0.5f});
    Text* timeText = AddText(*time, "", 48, Color::White(), Alignment::MiddleRight);
    timeText->Edit().bold = true;

    // The sound switch of every scene, on both pages. Its click goes through the
    // bar, which toggles the switches on it.
    Node* sound = SoundSwitch(*bar, "MusicButton", {1, 0.5f}, {-48, 0}, 78);
    Button* soundButton = sound->Get<Button>();
    soundButton->RemoveAllListeners();
    soundButton->AddListener(call(&TopBar::OnMusicButtonClicked));

    // Last, so it draws over the other areas when it slides in.
    Node* back =
        IconButton(*bar, "BackButton", "UI/back", {0, 0.5f}, {-150, 0}, call(&TopBar::OnBackButtonClicked));
    // Each area keeps its buttons from the keys while it is out of sight.
    for (Node* area : {back, main, game}) area->AddComponent<FadeGroup>();

    topBar->backButton = back;
    topBar->musicButton = sound;
    topBar->mainScreenContent = main;
    topBar->gameScreenContent = game;
    topBar->categoryIconImage = iconImage;
    topBar->categoryNameText = nameText;
    topBar->wordsFoundText = foundText;
    topBar->timeLeftText = timeText;
    return topBar;
}

void FillMainPage(Node& page, UIScreenMain& screen) {
    const Handle<UIScreenMain> self(&screen);
    // The page's content area is 1700 units tall; everything hangs from its top.
    Node* header = Top(page, "ContinueHeader", 24, {1000, 64});
    AddText(*header, "繼續上一局", 48, palette::Ink, Alignment::MiddleLeft)->Edit().bold = true;
    // The header is a sibling of this panel, not part of it, so hiding the panel leaves the header
    // standing. That is why the screen gets both.
    Node* panel = Top(page, "ContinuePanel", 96, {1000, 200});
    auto* panelFade = panel->AddComponent<FadeGroup>();
    AddPanel(*panel, Color::White());
    Node* icon = Place(*panel, "Icon", {0, 0.5f}, {100, 0}, {160, 160});
    Image* iconImage = Decoration(*icon, {});
    // The three lines stack from the panel's top at 20 to 90, 96 to 146 and 146 to 196 of its 200
    // units. They end at 620 across, clear of the button, which starts at 680.
    Node* name = Place(*panel, "Category", {0, 1}, {200, -20}, {420, 70}, {0, 1});
    Text* nameText = AddText(*name, "", 50, palette::Ink, Alignment::MiddleLeft);
    nameText->Edit().bold = true;
    Node* found = Place(*panel, "WordsFound", {0, 1}, {200, -96}, {420, 50}, {0, 1});
    Text* foundText = AddText(*found, "", 40, palette::Ink, Alignment::MiddleLeft);
    Node* time = Place(*panel, "TimeLeft", {0, 1}, {200, -146}, {420, 50}, {0, 1});
    Text* timeText = AddText(*time, "", 40, palette::Ink, Alignment::MiddleLeft);
    Node* continueButton =
        MakeButton(*panel, "ContinueButton", "繼續", {1, 0.5f}, {-170, 0}, {300, 130}, palette::Grass, [self] {
            if (UIScreenMain* s = self.Get()) s->OnContinueButtonClicked();
        });

    // In each of the three sections the caption takes 70 units and the content starts 4 below it:
    // 326 + 74 = 400, 536 + 74 = 610, 746 + 74 = 820. The category window then ends at 1680,
    // inside the 1700 units of the content area.
    Caption(page, "ModeLabel", "模式", 326);
    Node* modes = Top(page, "ModeButtons", 400, {1000, 110});
    auto* modeRow = modes->AddComponent<HorizontalLayout>();
    modeRow->spacing = 35;
    modeRow->controlCrossSize = false;
    Caption(page, "DifficultyLabel", "難度", 536);
    Node* difficulties = Top(page, "DifficultyButtons", 610, {1000, 110});
    auto* difficultyRow = difficulties->AddComponent<HorizontalLayout>();
    difficultyRow->spacing = 35;
    difficultyRow->controlCrossSize = false;
    Caption(page, "CategoryLabel", "類別", 746);
    // The list scrolls inside its window; the page puts it back at the top when shown.
    Node* scroll = Top(page, "CategoryScroll", 820, {1000, 860});
    Node* categories = Top(*scroll, "CategoryList", 0, {1000, 860});
    auto* grid = categories->AddComponent<GridLayout>();
    // Three columns fill the width, 3 x 310 + 2 x 35 = 1000, and three rows fill the window, 3 x
    // 270 + 2 x 25 = 860. A tenth category is the first to need a fourth row and so to go past the
    // window.
    grid->cellSize = {310, 270};
    grid->spacing = {35, 25};
    grid->constraint = GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 3;

    // The templates live in the page's tree but under a hidden node, so they are not seen among
    // the real entries.
    Node* templates = page.AddChild("Templates");
    templates->Hide();

    // The screen gets its parts by pointer, not by node name, so a part that is replaced above has
    // to be assigned here again.
    screen.continueHeader = header;
    screen.continueContent = panel;
    screen.continueButton = continueButton;
    screen.continueItemCanvasGroup = panelFade;
    screen.continueIconImage = iconImage;
    screen.continueCategoryText = nameText;
    screen.continueWordsFoundText = foundText;
    screen.continueTimeLeftText = timeText;
    screen.modeButtonContainer = modes;
    screen.difficultyButtonContainer = difficulties;
    screen.categoryListContainer = categories;
    screen.optionButtonPrefab = OptionTemplate(*templates);
    screen.categoryListItemPrefab = CategoryTemplate(*templates);
}

void FillGamePage(Node& page, UIGameScreen& screen, TarvoController& controller) {
    const Handle<UIGameScreen> self(&screen);
    // The grid: a square of 1040 at the top of the 1700-unit content area. Its
    // largest board (10 x 10) gives cells of about 100 units, a third of that
    // in pixels on a 360 x 640 phone: still a fingertip, and letters of 20 pixels.
    Node* gridNode = Top(page, "Grid", 16, {1040, 1040});
    AddPanel(*gridNode, Color::White());  // also takes the presses of the drag
    auto* grid = gridNode->AddComponent<CharacterGrid>();
    grid->maxCellSize = 160;
    grid->spacing = {8, 8};
    grid->padding = {16, 16, 16, 16};
    grid->letterFontSize = 96;
    grid->letterColor = palette::Ink;
    grid->highlightSprite = LoadPicture(page, "UI/capsule");
    grid->highlightExtraSize = 4;
    grid->highlightAlpha = 0.55f;
    grid->highlightType = HighlightType::Custom;
    grid->customColors = {palette::Sun,   palette::Grass, palette::Berry,
                          palette::Ocean, palette::Grape, palette::Sky};

    Node* listPanel = Top(page, "WordListPanel", 1076, {1040, 610});
    auto* fade = listPanel->AddComponent<FadeGroup>();
    Node* container = Place(*listPanel, "WordListContainer", {0, 1}, {16, 0}, {1008, 0}, {0, 1});
    auto* layout = container->AddComponent<WordListLayoutGroup>();
    layout->spacing = 16;
    layout->rows = 3;
    container->AddComponent<WordListFit>();
    Node* sequential = Place(*listPanel, "SequentialContainer", {0.5f, 1}, {0, -40}, {640, 180}, {0.5f, 1});
    Node* templates = page.AddChild("WordTemplates");
    templates->Hide();
    auto* list = listPanel->AddComponent<WordList>();
    list->wordListContainer = container;
    list->wordListItemPrefab = WordTemplate(*templates, "WordListItem", {320, 100}, 44);
    list->wordListCanvasGroup = fade;
    list->sequentialContainer = sequential;
    list->sequentialItemPrefab = WordTemplate(*templates, "SequentialItem", {600, 170}, 72);
    controller.characterGrid = grid;
    controller.wordList = list;

    Node* loading = Top(page, "Loading", 460, {900, 120});
    AddPanel(*loading, Color(1, 1, 1, 0.9f));
    Node* loadingText = Fill(*loading, "Text", 8);
    AddText(*loadingText, "正在準備字謎…", 56, palette::Ink);

    // The end-of-board panel over the whole page.
    Node* popupNode = Fill(page, "CompletePopup");
    auto* popupFade = popupNode->AddComponent<FadeGroup>();
    AddImage(*popupNode, {}, palette::Shade);
    auto* popup = popupNode->AddComponent<Popup>();
    Node* card = Place(*popupNode, "Card", {0.5f, 0.5f}, {0, 100}, {860, 720});
    AddPanel(*card, kCard);
    // Three stars over a board with every word found.
    Node* stars = Place(*card, "Stars", {0.5f, 1}, {0, -70}, {460, 110});
    for (int i = -1; i <= 1; ++i)
        Decoration(*Place(*stars, "Star", {0.5f, 0.5f}, {float(i) * 150, i == 0 ? 8.0f : -6.0f}, {110, 110}),
                   "UI/star");
    Node* title = Place(*card, "Title", {0.5f, 1}, {0, -150}, {800, 140}, {0.5f, 1});
    Text* titleText = AddText(*title, "", 96, palette::Berry);
    titleText->Edit().bold = true;
    Node* newGame = MakeButton(
        *card, "NewGameButton", "再玩一次", {0.5f, 0}, {0, 250}, {560, 130}, palette::Grass,
        [self] {
            if (UIGameScreen* s = self.Get()) s->OnNewGameButtonClicked();
        },
        "UI/restart");
    Node* menu = MakeButton(
        *card, "MainMenuButton", "回主選單", {0.5f, 0}, {0, 90}, {560, 130}, palette::Sun,
        [self] {
            if (UIGameScreen* s = self.Get()) s->OnMainMenuButtonClicked();
        },
        "UI/home");
    // The word beside its picture, clear of it.
    for (Node* button : {newGame, menu}) button->Child("Text")->EditRect().Stretch(130 * 0.6f + 20, 4, 12, 4);
    // While it is up the keys stay on its two buttons, starting on the new game.
    popupNode->AddComponent<FocusScope>()->firstSelected = newGame;
    popup->uiContainer = card;
    popup->canvasGroup = popupFade;

    screen.loadingObject = loading;
    screen.completePopup = popup;
    screen.completeObjectText = titleText;
    screen.completeStars = stars;
    screen.completedColor = palette::Grass;
    screen.timesUpColor = palette::Berry;
}

}  // namespace nadi::kit::puzzle
