// The quiz scenes. "Nadi_Quiz" asks questions of every category, for one to
// four players who take turns; "Nadi_QuizWheel" spins a wheel of the
// categories and plays them one after another. Both read their questions from
// assets/quiz/questions.xml, the same document a web address may serve.
//
// Layout, in the 1280 x 720 reference space: a top bar (menu, pause, timer,
// bonus, sound), the players row under the bonus, the numbered progress
// tabs, then the question with its picture on the left and four answer cards
// on the right. The bottom strip is left free for the banner.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/SceneRegistry.h"
#include "app/kit/GameKit.h"
#include "app/kit/MenuKit.h"
#include "app/kit/SceneKit.h"
#include "platform/core/Catalogue.h"
#include "platform/core/Log.h"
#include "platform/services/IResources.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/DrawnAsOne.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Slider.h"
#include "platform/xml/Xml.h"
#include "shell/AdmobController.h"
#include "shell/ButtonSound.h"
#include "shell/FocusSelection.h"
#include "shell/MusicKeeper.h"
#include "shell/SceneNavigation.h"
#include "shell/SoundSwitch.h"
#include "shell/Speaking.h"
#include "zar/Category.h"
#include "zar/ChosenCategoryLabel.h"
#include "zar/AnswerColourSwatch.h"
#include "zar/FollowupAfterAnswer.h"
#include "zar/LockPlayUnderScreens.h"
#include "zar/PauseOnCancel.h"
#include "zar/PictureWordLayout.h"
#include "zar/SpeakQuestion.h"
#include "zar/WheelFromWeb.h"
#include "zar/ZarCategoryReader.h"
#include "zar/ZarAnimateColors.h"
#include "zar/ZarAnimateUI.h"
#include "zar/ZarCategorySelector.h"
#include "zar/ZarGameController.h"
#include "zar/ZarPause.h"
#include "zar/ZarXmlReader.h"

namespace nadi {

namespace {

using namespace kit;

constexpr const char* kQuestionFile = "quiz/questions.xml";
constexpr int kAnswerButtons = 4;
constexpr int kPlayerSlots = 4;
constexpr float kSlot = 200;  // layout units per player slot in the players row

// The game's own document, parsed as a downloaded one is: a file on disk
// may have been edited by anyone.
std::shared_ptr<const XmlDocument> ReadQuestionFile(Engine& engine) {
    const std::optional<std::string> text = engine.Resources().ReadText(kQuestionFile);
    if (!text) {
        Log::Error(std::string("[Quiz] The question file ") + kQuestionFile + " is missing; the quiz has no questions.");
        return nullptr;
    }
    std::string why;
    auto doc = ZarXmlReader::Parse(*text, &why);
    if (!doc) Log::Error(std::string("[Quiz] ") + kQuestionFile + ": " + why);
    return doc;
}

ZarXmlReadOptions ReadOptions() {
    ZarXmlReadOptions o;
    o.answerButtons = kAnswerButtons;
    return o;
}

void PlayClickOn(Node& button) {
    auto* s = button.AddComponent<ZarPlaySound>();
    s->sound = LoadClip(button, "Sounds/click");
    s->playOnStart = false;
    Handle<ZarPlaySound> h(s);
    button.Get<Button>()->AddListener([h] {
        if (ZarPlaySound* p = h.Get()) p->PlaySound();
    });
}

ZarLoadLevel* Navigation(Node& button, std::string scene) {
    auto* nav = button.AddComponent<ZarLoadLevel>();
    nav->levelName = std::move(scene);
    nav->soundLoad = LoadClip(button, "Sounds/load");
    nav->loadDelay = 0.4f;
    return nav;
}

// A button with its icon on the left and its word in the room beside it.
Node* WordIconButton(Node& parent, std::string name, std::string word, Vec2 position, Vec2 size, Color colour,
                     std::string_view icon) {
    Node* button = MakeButton(parent, std::move(name), std::move(word), {0.5f, 0.5f}, position, size, colour, {}, icon);
    if (Node* text = button->Child("Text"))
        text->EditRect().Stretch(std::min(size.x, size.y) * 0.6f + 20, 4, 12, 4);
    return button;
}

Node* RoundButton(Node& parent, std::string name, Vec2 anchor, Vec2 position, float side, std::string_view icon,
                  Color colour) {
    return MakeButton(parent, std::move(name), {}, anchor, position, {side, side}, colour, {}, icon);
}

// A full-screen panel: a dimmed backdrop, a card, and the content placed
// directly under the panel, where the quiz looks its labels up.
Node* Panel(Node& root, std::string name, Vec2 cardSize) {
    Node* screen = Screen(root, std::move(name), cardSize);
    screen->EditRect().Stretch(0, 90, 0, 0);  // above the banner strip
    return screen;
}

// ---------------------------------------------------------------- the play area

// "TimerIcon": a stopwatch, the bar "Bar" that empties as the time runs out,
// and the seconds "Text"; it pulses when the time is up.
Node* QuizTimer(Node& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    Node* timer = Stopwatch(parent, anchor, position, size);
    timer->Child("Text")->Get<Text>()->SetText("");  // the quiz writes its own seconds
    return timer;
}

void TopBar(Node& root, ZarGameController& quiz, Node& pauseCanvas, ZarPause& pause) {
    Node* home = RoundButton(root, "ButtonHome", {0, 1}, {60, -56}, 84, "UI/home", palette::Sky);
    OnClickCall(*home, *Navigation(*home, "Nadi_StartMenu"), "LoadLevel");

    Node* pauseButton = RoundButton(root, "ButtonPause", {0, 1}, {156, -56}, 84, "UI/pause", palette::Sun);
    Handle<Node> canvas(&pauseCanvas);
    Handle<ZarPause> pauser(&pause);
    pauseButton->Get<Button>()->AddListener([canvas, pauser] {
        if (ZarPause* p = pauser.Get()) p->Pause();
        if (Node* c = canvas.Get()) c->Show();
    });

    quiz.displays.timerIcon = QuizTimer(root, {0, 1}, {375, -56}, {270, 80});

    Node* bonusNode = Place(root, "BonusObject", {0.5f, 1}, {0, -56}, {220, 80});
    AddPanel(*bonusNode, palette::Cream);
    Node* star = Place(*bonusNode, "Star", {0, 0.5f}, {44, 0}, {60, 60});
    AddImage(*star, "UI/star")->Edit().preserveAspect = true;
    Node* bonusText = Place(*bonusNode, "Text", {0.5f, 0.5f}, {30, 0}, {140, 70});
    AddText(*bonusText, "", 44, palette::Ink)->Edit().bold = true;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "BonusGrow";
    clip->Track(AnimProperty::Scale, {{0, 1}, {0.25f, 1.2f}});
    bonusNode->AddComponent<Animation>()->AddClip(clip);
    quiz.config.bonusObject = bonusNode;

    // The sound switch: the quiz's one-shots play on the controller's node,
    // the music on the kept music node.
    Node* back = Place(root, "SoundSwitchBack", {1, 1}, {-60, -56}, {84, 84});
    AddImage(*back, "UI/circle", palette::Ocean)->raycastTarget = false;
    Node* sw = Place(*back, "SoundSwitch", {0.5f, 0.5f}, {0, 0}, {56, 56});
    Image* icon = AddImage(*sw, "UI/sound_on");
    icon->Edit().preserveAspect = true;
    sw->AddComponent<Button>();
    auto* effects = sw->AddComponent<ZarToggleSound>();
    effects->iconOn = icon->picture;
    effects->iconOff = LoadPicture(*sw, "UI/sound_off");
    auto* music = sw->AddComponent<ToggleMusic>();
    music->soundObjectTag = "Music";
    music->iconOn = effects->iconOn;
    music->iconOff = effects->iconOff;
    OnClickCall(*sw, *effects, "ToggleSound");
    OnClickCall(*sw, *music, "ToggleSound");
}

void PlayersRow(Node& root, ZarGameController& quiz) {
    // Slot i's centre is kSlot * i + kSlot / 2 from the row's left edge, so
    // the row at x = -kSlot * i - kSlot / 2 puts player i under the bonus.
    Node* row = Place(root, "PlayersObject", {0.5f, 1}, {-kSlot * 0.5f, -132}, {kSlot * kPlayerSlots, 76}, {0, 0.5f});
    const char* names[kPlayerSlots] = {"玩家一", "玩家二", "玩家三", "玩家四"};
    const Color colours[kPlayerSlots] = {palette::Berry, palette::Ocean, Color::Bytes(0x2E, 0x9E, 0x48), palette::Grape};
    quiz.config.players.clear();
    for (int i = 0; i < kPlayerSlots; ++i) {
        Node* slot = Place(*row, "Player" + std::to_string(i + 1), {0, 0.5f}, {kSlot * float(i) + kSlot * 0.5f, 0},
                           {kSlot - 12, 76});
        AddPanel(*slot, palette::Cream)->raycastTarget = false;
        Node* name = Place(*slot, "Name", {0, 1}, {66, -20}, {120, 36});
        AddText(*name, names[i], 28, colours[i])->Edit().bold = true;
        Node* score = Place(*slot, "Score", {1, 1}, {-40, -20}, {72, 36});
        AddText(*score, "0", 30, palette::Ink)->Edit().bold = true;
        Node* lives = Place(*slot, "Lives", {0, 0}, {14, 18}, {150, 18}, {0, 0.5f});
        Image* bar = AddImage(*lives, {}, palette::Berry);
        bar->raycastTarget = false;
        Player p;
        p.name = names[i];
        p.color = colours[i];
        p.nameText = name;
        p.scoreText = score;
        p.livesBar = bar;
        quiz.config.players.push_back(p);
    }
}

void ProgressRow(Node& root) {
    Node* progress = Place(root, "ProgressObject", {0.5f, 1}, {26, -192}, {800, 36}, {0, 0.5f});
    auto* grid = progress->AddComponent<GridLayout>();
    grid->cellSize = {52, 36};
    grid->constraint = GridLayout::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    Node* tab = progress->AddChild("Tab");
    AddPanel(*tab, Color(1, 1, 1, 0.9f));
    Node* number = Fill(*tab, "Text", 2);
    AddText(*number, "", 24, palette::Ink);
    // After the tabs: how far the game has come ("3/10").
    Node* text = progress->AddChild("Text");
    AddText(*text, "", 24, palette::Ink)->Edit().bold = true;
}

void QuestionPanel(Node& root, ZarGameController& quiz) {
    Node* panel = Place(root, "QuestionObject", {0, 0}, {330, 300}, {600, 400});
    AddPanel(*panel, palette::Cream);
    // A tap on the picture opens it large; the panel itself never dims.
    panel->AddComponent<Button>()->colors.disabled = Color::White();
    OnClickCall(*panel, quiz, "ShowLargerImage");
    auto pop = clips::Pop("QuestionPop", 0.4f);
    Animation* anim = panel->AddComponent<Animation>();
    anim->AddClip(pop);
    anim->defaultClip = "QuestionPop";

    Node* text = Place(*panel, "Text", {0.5f, 1}, {0, -46}, {570, 80});
    Text* question = AddText(*text, "", 44, palette::Ink);
    question->Edit().bold = true;
    question->Edit().zhuyin = true;
    // A tap on the question says it again (a tap on the picture opens it large).
    question->raycastTarget = true;
    text->AddComponent<Button>()->colors.disabled = Color::White();
    // Large enough to tell what it is on a 640 x 360 window (130 pixels there).
    Node* picture = Place(*panel, "Image", {0.5f, 0.5f}, {0, -12}, {260, 260});
    Decoration(*picture, {});
    Node* followup = Place(*panel, "Followup", {0, 0}, {200, 36}, {380, 60});
    AddText(*followup, "", 28, palette::Ocean);
    Node* video = Place(*panel, "Video", {0.5f, 0.5f}, {0, 0}, {10, 10});
    video->Hide();
    // Its arrow tells a child who cannot read the word what it does.
    Node* next = MakeButton(*panel, "ButtonContinue", "下一題", {1, 0}, {-110, 42}, {200, 70}, palette::Grass,
                            {}, "UI/next");
    next->Child("Text")->EditRect().Stretch(70 * 0.6f + 14, 4, 8, 4);
    OnClickCall(*next, quiz, "SkipQuestion");
    PlayClickOn(*next);
    Node* share = MakeButton(*panel, "ButtonShare", "分享", {0, 0}, {80, 40}, {120, 60}, palette::Sky);
    share->Hide();

    // The question text moves to the middle when there is no picture.
    auto* layout = panel->AddComponent<PictureWordLayout>();
    layout->withPictureFont = 44;
    layout->withoutPictureFont = 60;
    layout->wordOnTop = true;
    layout->wordStripHeight = 70;
    panel->AddComponent<FollowupAfterAnswer>();
    auto* speaker = panel->AddComponent<SpeakQuestion>();
    speaker->quiz = &quiz;
    Handle<SpeakQuestion> say(speaker);
    text->Get<Button>()->AddListener([say] {
        if (SpeakQuestion* s = say.Get()) s->SayChild("Text");
    });
    quiz.config.questionObject = panel;
}

// The question panel keeps its text at the top; only the answer cards swap
// their word between a strip under the picture and the whole card.
void AnswerCards(Node& root, ZarGameController& quiz) {
    const Color colours[kAnswerButtons] = {palette::Sun, Color::Bytes(0xD4, 0xC2, 0xF7), Color::Bytes(0xFF, 0xB3, 0xC7),
                                           Color::Bytes(0xB8, 0xE9, 0x86)};
    for (int i = 0; i < kAnswerButtons; ++i) {
        const float x = 640 + 152 + float(i % 2) * 310;
        const float y = 405 - float(i / 2) * 208;
        Node* card = MakeButton(root, "Answer" + std::to_string(i), "", {0, 0}, {x, y}, {296, 194}, colours[i]);
        Node* picture = Place(*card, "Image", {0.5f, 1}, {0, -70}, {124, 124});
        Decoration(*picture, {});
        Node* word = Fill(*card, "Text", 8);
        AddText(*word, "", 48, palette::Ink)->Edit().bold = true;
        word->Get<Text>()->Edit().zhuyin = word->Get<Text>()->Edit().keepWhole = true;
        card->AddComponent<PictureWordLayout>();
        // A colour the answer names shows as a dot of it in the top corner.
        auto* swatch = card->AddComponent<AnswerColourSwatch>();
        swatch->word = word->Get<Text>();
        for (int d = 0; d < 2; ++d) {
            Node* dot = Place(*card, "Colour" + std::to_string(d), {0, 1}, {36 + float(d) * 50, -36}, {44, 44});
            Decoration(*dot, "UI/circle", palette::Ink);
            Decoration(*Fill(*dot, "Fill", 4), "UI/circle");
            dot->Hide();
            swatch->dots.emplace_back(dot);
        }
        // Its own small speaker says the answer's word, for a child who cannot read it.
        Node* speak = RoundButton(*card, "Speak", {1, 1}, {-32, -32}, 54, "UI/sound_on", palette::Ocean);
        speak->Get<Button>()->keyStop = false;  // the keys hear the word as they land on the card
        Handle<Node> cardWord(word);
        speak->Get<Button>()->AddListener([cardWord] {
            if (Node* w = cardWord.Get())
                if (Text* t = w->Get<Text>()) SpeakQuestion::Say(*w->GetEngine(), t->text);
        });
        Handle<ZarGameController> h(&quiz);
        card->Get<Button>()->AddListener([h, i] {
            if (ZarGameController* q = h.Get()) q->ChooseAnswer(i);
        });
        quiz.config.answerObjects.push_back(card);
    }
    quiz.config.animationShow = clips::Pop("AnswerShow", 0.3f);
    quiz.config.animationHide = clips::ShrinkAway("AnswerHide", 0.35f);
    quiz.config.animationCorrect = clips::Pulse("AnswerCorrect", 0.6f);
    quiz.config.animationWrong = clips::Shake("AnswerWrong", 0.4f);
    quiz.config.animationQuestion = quiz.config.questionObject->Get<Animation>()->clips.front();
}

// ---------------------------------------------------------------- screens

Node* PauseCanvas(Node& root, ZarPause& pause) {
    Node* screen = Panel(root, "PauseCanvas", {560, 420});
    Node* card = screen->Child("Card");
    auto* intro = card->AddComponent<ZarAnimateUI>();
    intro->introAnimation = clips::Pop("PauseIntro", 0.35f);
    card->AddComponent<Animation>();
    Label(*screen, "TextTitle", "暫停", {0.5f, 0.5f}, {0, 120}, {500, 90}, 64, palette::Ocean)
        ->Get<Text>()
        ->Edit()
        .bold = true;
    Node* resume = MakeButton(*screen, "ButtonResume", "繼續", {0.5f, 0.5f}, {0, 10}, {300, 88}, palette::Grass);
    Handle<ZarPause> pauser(&pause);
    Handle<Node> self(screen);
    resume->Get<Button>()->AddListener([pauser, self] {
        if (ZarPause* p = pauser.Get()) p->Resume();
        if (Node* s = self.Get()) s->Hide();
    });
    PlayClickOn(*resume);
    Node* again = MakeButton(*screen, "ButtonRestart", "再玩一次", {0.5f, 0.5f}, {-150, -110}, {270, 84}, palette::Sun);
    OnClickCall(*again, *Navigation(*again, {}), "RestartLevel");
    Node* menu = MakeButton(*screen, "ButtonMenu", "主選單", {0.5f, 0.5f}, {150, -110}, {270, 84}, palette::Sky);
    OnClickCall(*menu, *Navigation(*menu, "Nadi_StartMenu"), "LoadLevel");
    screen->AddComponent<ZarSelectButton>()->selectedButton = resume;
    screen->Hide();
    return screen;
}

Node* EndButtons(Node& screen, ZarGameController& quiz, float y) {
    Node* again = WordIconButton(screen, "ButtonRestart", "再玩一次", {-150, y}, {270, 84}, palette::Grass, "UI/restart");
    OnClickCall(*again, quiz, "Restart");
    PlayClickOn(*again);
    Node* menu = WordIconButton(screen, "ButtonMenu", "主選單", {150, y}, {270, 84}, palette::Sky, "UI/home");
    OnClickCall(*menu, quiz, "MainMenu");
    PlayClickOn(*menu);
    return again;
}

Node* GameOverCanvas(Node& root, ZarGameController& quiz) {
    Node* screen = Panel(root, "GameOverCanvas", {640, 460});
    Label(*screen, "TextTitle", "遊戲結束", {0.5f, 0.5f}, {0, 150}, {600, 90}, 68, palette::Berry)
        ->Get<Text>()
        ->Edit()
        .bold = true;
    Node* scores = Place(*screen, "ScoreTexts", {0.5f, 0.5f}, {0, 30}, {600, 130});
    Label(*scores, "TextScore", "分數 0", {0.5f, 1}, {0, -30}, {600, 60}, 46);
    Label(*scores, "TextHighScore", "最高得分 0", {0.5f, 0}, {0, 30}, {600, 56}, 38);
    Node* first = EndButtons(*screen, quiz, -140);
    screen->AddComponent<ZarSelectButton>()->selectedButton = first;
    return screen;
}

// The results: the title, the score and best score, one row per player with
// a star for the winners, who won, and how many answers were right.
Node* VictoryCanvas(Node& root, ZarGameController& quiz, std::string name, bool withEndButtons) {
    Node* screen = Panel(root, std::move(name), {820, 620});
    Label(*screen, "TextTitle", "恭喜過關", {0.5f, 0.5f}, {0, 270}, {700, 80}, 64, palette::Grass)
        ->Get<Text>()
        ->Edit()
        .bold = true;
    Node* scores = Place(*screen, "ScoreTexts", {0.5f, 0.5f}, {0, 60}, {760, 330});
    Label(*scores, "TextScore", "分數 0", {0.5f, 1}, {-170, -24}, {380, 48}, 38);
    Label(*scores, "TextHighScore", "最高得分 0", {0.5f, 1}, {190, -24}, {380, 48}, 34);
    Node* table = Place(*scores, "Players", {0.5f, 1}, {0, -160}, {560, 200});
    for (int i = 0; i < kPlayerSlots; ++i) {
        Node* row = Place(*table, "Row" + std::to_string(i + 1), {0.5f, 1}, {0, -25 - 50.0f * float(i)}, {420, 46});
        AddText(*row, "", 34, palette::Ink, Alignment::MiddleLeft)->Edit().bold = true;
        Node* points = Place(*row, "Score", {1, 0.5f}, {-50, 0}, {120, 46});
        AddText(*points, "", 34, palette::Ink, Alignment::MiddleRight);
        Node* winner = Place(*row, "WinnerIcon", {0, 0.5f}, {-40, 0}, {42, 42});
        AddImage(*winner, "UI/star")->Edit().preserveAspect = true;
    }
    Label(*scores, "ProgressCaption", "答對", {0.5f, 0}, {-60, 14}, {120, 40}, 30);
    Label(*scores, "TextProgress", "", {0.5f, 0}, {40, 14}, {120, 40}, 30)->Get<Text>()->Edit().bold = true;
    Label(*screen, "TextResult", "", {0.5f, 0.5f}, {0, -140}, {760, 50}, 30, palette::Ocean);
    if (withEndButtons) {
        Node* first = EndButtons(*screen, quiz, -250);
        screen->AddComponent<ZarSelectButton>()->selectedButton = first;
    }
    return screen;
}

Node* LoadErrorCanvas(Node& root, ZarGameController& quiz) {
    Node* screen = Panel(root, "XmlLoadErrorCanvas", {760, 440});
    Label(*screen, "TextTitle", "題目下載不了", {0.5f, 0.5f}, {0, 140}, {700, 80}, 56, palette::Berry);
    // The quiz appends what went wrong.
    Label(*screen, "Text", "", {0.5f, 0.5f}, {0, 40}, {700, 80}, 34);
    Node* own = MakeButton(*screen, "ButtonOwnQuestions", "玩內建題目", {0.5f, 0.5f}, {-170, -120}, {320, 88},
                           palette::Grass);
    OnClickCall(*own, quiz, "PlayOwnQuestions");
    PlayClickOn(*own);
    Node* menu = WordIconButton(*screen, "ButtonMenu", "主選單", {170, -120}, {300, 88}, palette::Sky, "UI/home");
    OnClickCall(*menu, quiz, "MainMenu");
    screen->AddComponent<ZarSelectButton>()->selectedButton = own;
    return screen;
}

Node* LargerImageCanvas(Node& root) {
    Node* screen = Panel(root, "LargerImageCanvas", {620, 620});
    Node* picture = Place(*screen, "Image", {0.5f, 0.5f}, {0, 0}, {560, 560});
    Decoration(*picture, {});
    Node* video = Place(*screen, "Video", {0.5f, 0.5f}, {0, 0}, {10, 10});
    video->Hide();
    // A tap anywhere closes it.
    auto* close = screen->AddComponent<Button>();
    Handle<Node> self(screen);
    close->AddListener([self] {
        if (Node* s = self.Get()) s->Hide();
    });
    return screen;
}

// "NumberOfPlayers": a slider from 1 to 4 whose handle says how many play,
// with a minus and a plus button beside it for the keyboard and gamepad.
void PlayerCountSlider(Node& screen, ZarGameController& quiz) {
    Label(screen, "PlayersCaption", "幾個人一起玩？", {0.5f, 0.5f}, {0, 70}, {600, 56}, 40);
    Node* slider = Place(screen, "NumberOfPlayers", {0.5f, 0.5f}, {0, -16}, {440, 70});
    AddImage(*slider, "UI/capsule", Color(1, 1, 1, 0.6f))->Edit().type = Image::Type::Sliced;
    slider->Get<Image>()->SetSlices(20);
    auto* s = slider->AddComponent<Slider>();
    s->minValue = 1;
    s->maxValue = 4;
    s->wholeNumbers = true;
    s->SetValueWithoutNotify(float(quiz.config.numberOfPlayers));
    Node* area = Fill(*slider, "HandleSlideArea");
    area->EditRect().Stretch(80, 0, 80, 0);
    Node* handle = Place(*area, "Handle", {0, 0.5f}, {0, 0}, {170, 74});
    Image* knob = AddImage(*handle, "UI/capsule", palette::Sun);
    knob->Edit().type = Image::Type::Sliced;
    knob->SetSlices(20);
    Node* count = Fill(*handle, "Text", 4);
    AddText(*count, "", 28, palette::Ink)->Edit().bold = true;
    Handle<ZarGameController> h(&quiz);
    s->AddListener([h](float v) {
        if (ZarGameController* q = h.Get()) q->SetNumberOfPlayers(v);
    });
    Handle<Slider> hs(s);
    Node* fewer = MakeButton(screen, "ButtonFewer", "－", {0.5f, 0.5f}, {-290, -16}, {80, 80}, palette::Sky);
    fewer->Get<Button>()->AddListener([hs] {
        if (Slider* sl = hs.Get()) sl->SetValue(sl->Value() - 1);
    });
    Node* more = MakeButton(screen, "ButtonMore", "＋", {0.5f, 0.5f}, {290, -16}, {80, 80}, palette::Sky);
    more->Get<Button>()->AddListener([hs] {
        if (Slider* sl = hs.Get()) sl->SetValue(sl->Value() + 1);
    });
}

Node* StartCanvas(Node& root, ZarGameController& quiz) {
    Node* screen = Panel(root, "StartCanvas", {800, 520});
    Node* title = Label(*screen, "TextTitle", "知識問答", {0.5f, 0.5f}, {0, 180}, {700, 100}, 76, palette::Berry);
    title->Get<Text>()->Edit().bold = true;
    auto* colours = title->AddComponent<ZarAnimateColors>();
    colours->colorList = {palette::Berry, palette::Ocean, Color::Bytes(0x2E, 0x9E, 0x48), palette::Grape};
    colours->changeTime = 1.2f;
    colours->changeSpeed = 3;
    colours->restAfter = 1;  // a start card left waiting lets the window sleep
    PlayerCountSlider(*screen, quiz);
    Node* start = WordIconButton(*screen, "ButtonStart", "開始", {110, -150}, {300, 100}, palette::Grass, "UI/play");
    // A child who opened the quiz by mistake can leave before it starts.
    Node* menu = WordIconButton(*screen, "ButtonMenu", "主選單", {-200, -150}, {240, 100}, palette::Sun, "UI/home");
    OnClickCall(*menu, *Navigation(*menu, quiz.config.mainMenuLevelName), "LoadLevel");
    PlayClickOn(*menu);
    // The start button only starts the game (through the quiz's navigation);
    // its screen goes away with it.
    OnClickCall(*start, *Navigation(*start, {}), "StartGame");
    Handle<Node> self(screen);
    start->Get<Button>()->AddListener([self] {
        if (Node* s = self.Get()) s->Hide();
    });
    PlayClickOn(*start);
    screen->AddComponent<ZarSelectButton>()->selectedButton = start;
    return screen;
}

// ---------------------------------------------------------------- the scenes

// The menu's tune plays on into the quiz (the quiz's own keeper removes this
// copy when an older one is alive), or starts here when the quiz is opened directly.
void QuizMusic(Node& root) {
    Node* n = root.AddChild("Music");
    n->tag = "Music";
    n->EditRect().sizeDelta = {0, 0};
    n->AddComponent<ZarGlobalMusic>();
    auto* source = n->AddComponent<AudioSource>();
    source->clip = LoadClip(*n, "Sounds/music");
    source->loop = true;
    source->playOnAwake = true;
}

ZarGameController& BuildQuizFrame(Node& root) {
    Backdrop(root, palette::Sky);
    QuizMusic(root);
    AddFocus(root);
    Node* services = root.AddChild("Admob");
    services->EditRect().sizeDelta = {0, 0};
    services->AddComponent<AdmobController>();

    // The controller's node is also its sound source.
    Node* controllerNode = root.AddChild("GameController");
    controllerNode->EditRect().sizeDelta = {0, 0};
    controllerNode->tag = "GameController";
    controllerNode->AddComponent<AudioSource>();
    auto* quiz = controllerNode->AddComponent<ZarGameController>();
    quiz->config.numberOfPlayers = 1;
    quiz->config.questionsPerGroup = 3;
    quiz->config.questionLimit = 10;
    quiz->config.soundQuestion = LoadClip(root, "Sounds/select");
    quiz->config.soundCorrect = LoadClip(root, "Sounds/correct");
    quiz->config.soundWrong = LoadClip(root, "Sounds/wrong");
    quiz->config.soundTimeUp = LoadClip(root, "Sounds/time_up");
    quiz->config.soundGameOver = LoadClip(root, "Sounds/game_over");
    quiz->config.soundVictory = LoadClip(root, "Sounds/victory");
    auto* pause = controllerNode->AddComponent<ZarPause>();
    pause->pauseOnStart = false;

    // Everything of the game itself; each piece gets a group that the screens switch off.
    const int firstPlayPiece = root.ChildCount();
    PlayersRow(root, *quiz);
    ProgressRow(root);
    QuestionPanel(root, *quiz);
    AnswerCards(root, *quiz);
    Node* pauseCanvas = PauseCanvas(root, *pause);
    TopBar(root, *quiz, *pauseCanvas, *pause);
    pauseCanvas->SetAsLastSibling();
    auto* lock = controllerNode->AddComponent<LockPlayUnderScreens>();
    for (int i = firstPlayPiece; i < root.ChildCount(); ++i)
        if (Node* piece = root.ChildAt(i); piece != pauseCanvas) lock->play.push_back(piece->AddComponent<FadeGroup>());
    quiz->config.largerImageCanvas = LargerImageCanvas(root);
    quiz->screens.gameOverCanvas = GameOverCanvas(root, *quiz);
    quiz->config.xmlLoadErrorCanvas = LoadErrorCanvas(root, *quiz);
    auto* cancel = controllerNode->AddComponent<PauseOnCancel>();
    cancel->pause = pause;
    cancel->pauseCanvas = pauseCanvas;
    return *quiz;
}

// The screens over which Escape does not open the pause screen, and which
// (with the pause screen) switch the game's controls off.
void GuardPause(ZarGameController& quiz, std::vector<Handle<Node>> screens) {
    auto* cancel = quiz.GetNode().Get<PauseOnCancel>();
    if (!cancel) return;
    cancel->otherScreens = screens;
    screens.push_back(cancel->pauseCanvas);
    if (auto* lock = quiz.GetNode().Get<LockPlayUnderScreens>()) lock->screens = std::move(screens);
}

void BuildQuiz(Node& root) {
    ZarGameController& quiz = BuildQuizFrame(root);
    if (auto doc = ReadQuestionFile(*root.GetEngine())) {
        ZarXmlReadResult r = ZarXmlReader::ReadIn(doc, doc->root, &root.GetEngine()->Resources(), ReadOptions());
        quiz.config.questions = r.questions;
    }
    quiz.screens.victoryCanvas = VictoryCanvas(root, quiz, "VictoryCanvas", true);
    quiz.config.startCanvas = StartCanvas(root, quiz);
    quiz.GetNode().Get<PauseOnCancel>()->leaveScreens = {quiz.config.startCanvas};
    GuardPause(quiz, {quiz.config.startCanvas, quiz.screens.victoryCanvas, quiz.screens.gameOverCanvas, quiz.config.xmlLoadErrorCanvas,
                      quiz.config.largerImageCanvas});
}

constexpr float kWheelRadius = 225;

// The slice's name halfway along it and the pointer over its middle, for a
// wheel of `categoryCount` slices.
void ShapeWheel(Node& wheelRoot, int categoryCount) {
    const int n = std::max(1, categoryCount);
    const float halfDegrees = float(360 / n) * 0.5f;
    const float half = halfDegrees * 3.14159265f / 180.0f;
    if (Node* name = wheelRoot.Find("WheelHolder/Wheel/Category/Text")) {
        name->EditRect().anchoredPosition = {-std::sin(half) * kWheelRadius * 0.5f,
                                             std::cos(half) * kWheelRadius * 0.5f};
        name->EditRect().rotation = halfDegrees;
    }
    if (Node* pointer = wheelRoot.Child("Pointer")) {
        pointer->EditRect().anchoredPosition = {-std::sin(half) * (kWheelRadius + 26),
                                                std::cos(half) * (kWheelRadius + 26)};
        pointer->EditRect().rotation = halfDegrees - 90;
    }
}

std::vector<Category*> ReadCategories(Engine& engine, const std::shared_ptr<const XmlDocument>& doc, Node& holder,
                                      const std::string& wholeName) {
    return ZarCategoryReader::Read(doc, holder, &engine.Resources(), ReadOptions(), wholeName, palette::Sun);
}

// The wheel of categories, under a pointer at the middle of the resting slice.
Node* WheelCanvas(Node& root, ZarGameController& quiz, int categoryCount) {
    Node* screen = Fill(root, "WheelCanvas");
    AddImage(*screen, {}, Color::Bytes(0x8E, 0xD1, 0xFC, 0xF4));
    Label(*screen, "TextTitle", "轉一轉，選類別", {0.5f, 1}, {0, -70}, {800, 80}, 56, palette::Ink)
        ->Get<Text>()
        ->Edit()
        .bold = true;
    const float radius = kWheelRadius;
    Node* wheelRoot = Place(*screen, "CategoryWheel", {0.5f, 0.5f}, {-170, -8}, {2 * radius, 2 * radius});
    // The spin: the holder turns several times and slows to a stop at 0, so
    // the wheel inside rests at the angle that puts the chosen slice under the pointer.
    auto spin = std::make_shared<AnimationClip>();
    spin->name = "Spin";
    spin->Track(AnimProperty::Rotation,
                {{0, -1080}, {0.6f, -620}, {1.2f, -280}, {1.8f, -90}, {2.4f, -15}, {2.8f, 0}}, "WheelHolder");
    auto* spinAnimation = wheelRoot->AddComponent<Animation>();
    spinAnimation->AddClip(spin);
    Node* holder = Fill(*wheelRoot, "WheelHolder");
    // While it spins the wheel is one picture turning, not every wedge, icon
    // and name turned on its own (the rim reaches 8 beyond the holder).
    holder->AddComponent<DrawnAsOne>()->margin = 12;
    Node* wheel = Fill(*holder, "Wheel");
    Node* base = Fill(*wheel, "Base", -8);
    AddImage(*base, "UI/circle", Color::White());
    // The slice template: a radially filled disc starting at the top and
    // running counter-clockwise, its name halfway along, its icon near the rim.
    Node* slice = Fill(*wheel, "Category");
    Node* fill = Fill(*slice, "Slice");
    Image* disc = AddImage(*fill, "UI/circle");
    disc->Edit().type = Image::Type::Filled;
    disc->Edit().fillMethod = Image::FillMethod::Radial360;
    disc->Edit().fillOrigin = 2;
    disc->Edit().fillClockwise = false;
    disc->raycastTarget = false;
    Node* name = Place(*slice, "Text", {0.5f, 0.5f}, {0, 0}, {180, 50});
    AddText(*name, "", 34, palette::Ink)->Edit().bold = true;
    Node* icon = Place(*slice, "Icon", {0.5f, 0.5f}, {0, radius * 0.8f}, {76, 76});
    Decoration(*icon, {});

    Node* pointer = Place(*wheelRoot, "Pointer", {0.5f, 0.5f}, {0, 0}, {64, 64});
    AddImage(*pointer, "UI/play", palette::Berry)->raycastTarget = false;
    ShapeWheel(*wheelRoot, categoryCount);

    auto* selector = screen->AddComponent<ZarCategorySelector>();
    selector->categoriesToVictory = 3;
    selector->soundVictory = quiz.config.soundVictory;

    Node* go = WordIconButton(*screen, "ButtonStart", "開始", {380, -30}, {300, 110}, palette::Grass, "UI/play");
    OnClickCall(*go, *selector, "StartGame");
    Handle<Node> self(screen);
    go->Get<Button>()->AddListener([self] {
        if (Node* s = self.Get()) s->Hide();
    });
    PlayClickOn(*go);
    // The way back before a category is chosen.
    Node* menu = WordIconButton(*screen, "ButtonMenu", "主選單", {380, -170}, {240, 100}, palette::Sun, "UI/home");
    OnClickCall(*menu, *Navigation(*menu, quiz.config.mainMenuLevelName), "LoadLevel");
    PlayClickOn(*menu);
    Label(*screen, "Hint", "轉好了就按開始", {0.5f, 0.5f}, {380, 70}, {360, 50}, 32, palette::Ink);
    Node* chosen = Label(*screen, "ChosenCategory", "", {0.5f, 0.5f}, {380, 170}, {420, 100}, 72, palette::Berry);
    chosen->Get<Text>()->Edit().bold = true;
    chosen->AddComponent<ChosenCategoryLabel>()->selector = selector;
    screen->AddComponent<ZarSelectButton>()->selectedButton = go;
    return screen;
}

void BuildQuizWheel(Node& root) {
    ZarGameController& quiz = BuildQuizFrame(root);
    quiz.config.questionLimit = 5;
    Engine& engine = *root.GetEngine();
    // The wheel reads a web document itself, for its slices; the quiz then
    // plays what the wheel hands it.
    quiz.config.takesRunWebAddress = false;
    std::vector<Category*> categories;
    Node* holder = root.AddChild("Categories");
    holder->EditRect().sizeDelta = {0, 0};
    if (auto doc = ReadQuestionFile(engine)) categories = ReadCategories(engine, doc, *holder, "題目");
    Node* wheelCanvas = WheelCanvas(root, quiz, int(categories.size()));
    auto* selector = wheelCanvas->Get<ZarCategorySelector>();
    for (Category* c : categories) selector->categories.push_back(c);
    if (selector->categoriesToVictory > int(categories.size())) selector->categoriesToVictory = int(categories.size());

    // Between categories: this category's result, then back to the wheel.
    Node* between = VictoryCanvas(root, quiz, "VictoryCanvas", false);
    Node* next = MakeButton(*between, "ButtonNext", "下一個類別", {0.5f, 0.5f}, {0, -250}, {360, 88}, palette::Grass);
    Handle<Node> b(between), w(wheelCanvas);
    next->Get<Button>()->AddListener([b, w] {
        if (Node* n = b.Get()) n->Hide();
        if (Node* n = w.Get()) n->Show();
    });
    PlayClickOn(*next);
    between->AddComponent<ZarSelectButton>()->selectedButton = next;
    quiz.screens.victoryCanvas = between;
    selector->victoryCanvas = VictoryCanvas(root, quiz, "WheelVictoryCanvas", true);
    selector->victoryCanvas->Hide();
    // The wheel is the quiz's start screen: the game waits for its button.
    quiz.config.startCanvas = wheelCanvas;
    quiz.GetNode().Get<PauseOnCancel>()->leaveScreens = {Handle<Node>(wheelCanvas)};
    wheelCanvas->SetAsLastSibling();
    quiz.config.xmlLoadErrorCanvas->SetAsLastSibling();  // a failed download shows over the wheel
    auto* web = wheelCanvas->AddComponent<WheelFromWeb>();
    web->quiz = &quiz;
    web->selector = selector;
    web->startButton = wheelCanvas->Child("ButtonStart");
    web->hint = wheelCanvas->Child("Hint");
    web->holder = holder;
    web->address = engine.Run().questionsUrl;
    web->readCategories = [&engine](const std::shared_ptr<const XmlDocument>& doc, Node& under) {
        return ReadCategories(engine, doc, under, Shown("網上的題目"));
    };
    web->shapeWheel = ShapeWheel;
    GuardPause(quiz, {wheelCanvas, between, selector->victoryCanvas, quiz.screens.gameOverCanvas,
                      quiz.config.xmlLoadErrorCanvas, quiz.config.largerImageCanvas});
}

}  // namespace

NADI_SCENE("Nadi_Quiz", BuildQuiz);
NADI_SCENE("Nadi_QuizWheel", BuildQuizWheel);

}  // namespace nadi
