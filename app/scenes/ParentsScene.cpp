// The parents' corner: a column of pages on the left (設定, 學習進度, 重新開始,
// and the recordings still to come), the page on the right, 返回 below. Every
// control is a button or a slider with − and ＋ beside it, so the corner works
// with a mouse, a finger, the keys and a gamepad alike.
#include "app/scenes/ParentsScene.h"

#include <cmath>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "app/kit/MenuKit.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/services/IHistory.h"
#include "platform/services/ISettings.h"
#include "platform/services/ISpeech.h"
#include "platform/services/IStorage.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/AdmobController.h"
#include "shell/ChildProfiles.h"
#include "shell/HandlingBack.h"
#include "shell/LevelTable.h"
#include "shell/ParentSettings.h"
#include "shell/SettingsKeys.h"

namespace nadi {

namespace {

using namespace kit;

constexpr const char* kMenuScene = "Nadi_StartMenu";
constexpr int kMissedShown = 6;
constexpr int kProgressRows = 8;

const char* const kPages[] = {"PageSettings", "PageProgress", "PageStartOver", "PageChildren"};

// The pictures a new child may take; the picture's word is the child's name on the screen.
const char* const kChildPictures[] = {"兔子", "熊貓", "貓", "狗", "猴子", "企鵝", "獅子", "無尾熊"};

struct OtherGame {
    const char* scene;
    const char* name;
};
constexpr OtherGame kOtherGames[] = {
    {"Nadi_Kip", "找一找"},          {"Nadi_Lum", "哪個不一樣"},     {"Nadi_DovPictures", "配一配"},
    {"Nadi_DovWords", "配一配（字）"}, {"Nadi_Vek", "猜猜看"},         {"Nadi_Quiz", "問答"},
    {"Nadi_QuizWheel", "轉盤問答"},   {"Nadi_Puzzle", "找字"},         {"Nadi_GameVertical", "直立找一找"},
};

std::string Stamp() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string DateOf(double secondsSince1970) {
    if (secondsSince1970 <= 0) return "—";
    const std::time_t t = std::time_t(secondsSince1970);
    std::tm local{};
    localtime_r(&t, &local);
    return std::to_string(local.tm_year + 1900) + "年" + std::to_string(local.tm_mon + 1) + "月" +
           std::to_string(local.tm_mday) + "日";
}

std::string MinutesOf(double seconds) {
    const long minutes = std::lround(seconds / 60);
    return minutes < 1 ? "不到1分鐘" : std::to_string(minutes) + "分鐘";
}

// Keeps a copy of a data-folder file under a dated name before it changes.
bool KeepBackup(IStorage& storage, const std::string& name, const std::string& backupName) {
    if (!storage.Exists(name)) return true;
    const auto text = storage.ReadText(name);
    return text && storage.WriteText(backupName, *text);
}

// The high-score keys of the settings file, read from its own lines
// ("value<TAB>key"), so a score of any scene goes.
std::vector<std::string> HighScoreKeys(IStorage& storage) {
    std::vector<std::string> keysFound;
    const auto text = storage.ReadText("settings.txt");
    if (!text) return keysFound;
    std::istringstream lines(*text);
    std::string line;
    const std::string suffix = keys::kHighScoreSuffix;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || line.rfind('=', 0) == 0) continue;
        const std::string key = line.substr(tab + 1);
        if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
            keysFound.push_back(key);
    }
    return keysFound;
}

// --- the settings page --------------------------------------------------------

void VolumeRow(Node& page, const char* name, const char* caption, const char* key, float y) {
    Engine& engine = *page.GetEngine();
    Label(page, std::string(name) + "Caption", caption, {0, 1}, {140, y}, {240, 60}, 34);
    Node* slider = Place(page, name, {0, 1}, {530, y}, {380, 56});
    AddImage(*slider, "UI/capsule", palette::Locked)->Edit().type = Image::Type::Sliced;
    slider->Get<Image>()->SetSlices(20);
    auto* s = slider->AddComponent<Slider>();
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    s->SetValueWithoutNotify(std::round(std::clamp(engine.Settings().GetFloat(key, 1), 0.0f, 1.0f) * 10));
    Node* area = Fill(*slider, "HandleSlideArea");
    area->EditRect().Stretch(30, 0, 30, 0);
    Node* handle = Place(*area, "Handle", {0, 0.5f}, {0, 0}, {60, 60});
    Image* knob = AddImage(*handle, "UI/capsule", palette::Sun);
    knob->Edit().type = Image::Type::Sliced;
    knob->SetSlices(20);
    Engine* e = &engine;
    const std::string k = key;
    // Heard as it moves: the level is applied at once, and a click plays at it.
    s->AddListener([e, k](float v) {
        e->Settings().SetFloat(k, v / 10);
        parents::ApplySoundLevels(*e);
        if (k == keys::kVoiceVolume) {
            e->Speech().Stop();
            e->Speech().Queue("你好");
        } else if (Node* sound = e->FindWithTag("Sound")) {
            if (auto* source = sound->Get<AudioSource>(); source && k == keys::kEffectsVolume)
                source->PlayOneShot(LoadClip(*sound, "Sounds/click"));
        }
    });
    Handle<Slider> hs(s);
    MakeButton(page, std::string(name) + "Less", "－", {0, 1}, {300, y}, {70, 70}, palette::Sky, [hs] {
        if (Slider* sl = hs.Get()) sl->SetValue(sl->Value() - 1);
    });
    MakeButton(page, std::string(name) + "More", "＋", {0, 1}, {760, y}, {70, 70}, palette::Sky, [hs] {
        if (Slider* sl = hs.Get()) sl->SetValue(sl->Value() + 1);
    });
}

// A setting that is on (1) or off (0), on one button that says which.
void SwitchRow(Node& page, const char* name, const char* caption, const char* key, float defaultValue,
               const char* onText, const char* offText, float y) {
    Engine* e = page.GetEngine();
    Label(page, std::string(name) + "Caption", caption, {0, 1}, {140, y}, {240, 60}, 34);
    const bool on = e->Settings().GetFloat(key, defaultValue) == 1;
    Node* button = MakeButton(page, name, on ? onText : offText, {0, 1}, {420, y}, {220, 70}, on ? palette::Grass : palette::Locked);
    Handle<Node> self(button);
    const std::string k = key, yes = onText, no = offText;
    button->Get<Button>()->AddListener([e, self, k, yes, no, defaultValue] {
        const bool nowOn = e->Settings().GetFloat(k, defaultValue) != 1;
        e->Settings().SetFloat(k, nowOn ? 1.0f : 0.0f);
        parents::ApplySoundLevels(*e);
        if (Node* b = self.Get()) {
            if (Node* t = b->Child("Text")) t->Get<Text>()->SetText(nowOn ? yes : no);
            if (Image* img = b->Get<Image>()) img->SetColor(nowOn ? palette::Grass : palette::Locked);
        }
    });
}

void SettingsPage(Node& page) {
    Label(page, "Heading", "聲音與文字", {0.5f, 1}, {0, -40}, {600, 60}, 44, palette::Ocean)
        ->Get<Text>()
        ->Edit()
        .bold = true;
    VolumeRow(page, "MusicVolume", "音樂", keys::kMusicVolume, -120);
    VolumeRow(page, "EffectsVolume", "音效", keys::kEffectsVolume, -200);
    VolumeRow(page, "VoiceVolume", "說話聲音", keys::kVoiceVolume, -280);
    SwitchRow(page, "ShowZhuyin", "顯示注音", keys::kShowZhuyin, 1, "顯示", "不顯示", -370);
    SwitchRow(page, "SlowSpeech", "說話速度", keys::kSlowSpeech, 0, "慢", "正常", -450);
    SwitchRow(page, "RelaxedTime", "慢慢玩", keys::kRelaxedTime, 0, "開（時間多一半）", "關", -530);
    // A browser without a Chinese voice says no words at all; the parent is told why.
    if (Engine* engine = page.GetEngine(); engine && !engine->Speech().HasVoice())
        Label(page, "NoVoice", "這個裝置沒有中文語音，遊戲裡的字不會念出來。", {0.5f, 1}, {0, -610}, {1000, 44}, 30,
              palette::Berry);
}

// --- the progress page --------------------------------------------------------

void ProgressPage(Node& page) {
    Engine& engine = *page.GetEngine();
    Label(page, "Heading", "學習進度", {0.5f, 1}, {0, -40}, {600, 60}, 44, palette::Ocean)
        ->Get<Text>()
        ->Edit()
        .bold = true;
    IHistory* history = engine.History();
    const std::vector<SceneProgress> rows = history ? history->Progress() : std::vector<SceneProgress>{};
    Node* table = Place(page, "Games", {0.5f, 1}, {0, -90}, {900, 34.0f * (kProgressRows + 1)}, {0.5f, 1});
    const char* headings[] = {"遊戲", "最高分", "玩了幾次", "玩了多久", "上次玩"};
    const float columns[] = {0, 300, 440, 590, 740};
    const float widths[] = {290, 130, 140, 140, 170};
    auto cell = [&](Node& row, int column, const std::string& text) {
        Node* n = Label(row, "Column" + std::to_string(column), text, {0, 0.5f}, {columns[column] + widths[column] * 0.5f, 0},
                        {widths[column], 32}, 26);
        n->Get<Text>()->Edit().alignment = column == 0 ? Alignment::MiddleLeft : Alignment::MiddleCenter;
    };
    Node* head = Place(*table, "Heading", {0, 1}, {450, -17}, {900, 34});
    for (int c = 0; c < 5; ++c) cell(*head, c, headings[c]);
    if (rows.empty()) Label(*table, "Empty", "還沒有玩過", {0.5f, 1}, {0, -70}, {600, 40}, 30);
    for (size_t i = 0; i < rows.size() && int(i) < kProgressRows; ++i) {
        const SceneProgress& p = rows[i];
        Node* row = Place(*table, "Row" + std::to_string(i), {0, 1}, {450, -17 - 34.0f * float(i + 1)}, {900, 34});
        const float best = std::max(p.bestScore, engine.Settings().GetFloat(keys::HighScore(p.scene), 0));
        cell(*row, 0, ProgressNameOf(engine, p.scene));
        cell(*row, 1, ShortestDecimal(best));
        cell(*row, 2, std::to_string(p.gamesPlayed) + "次");
        cell(*row, 3, MinutesOf(p.secondsPlayed));
        cell(*row, 4, DateOf(p.lastPlayed));
    }

    Label(page, "MissedHeading", "最常答錯的字（點一下聽聽看）", {0.5f, 1}, {0, -420}, {800, 44}, 30, palette::Berry);
    const std::vector<MissedWord> missed = history ? history->MostMissed(kMissedShown) : std::vector<MissedWord>{};
    Node* words = Place(page, "Missed", {0.5f, 1}, {0, -470}, {kMissedShown * 150.0f, 150}, {0.5f, 1});
    if (missed.empty()) Label(*words, "Empty", "沒有答錯的字", {0.5f, 1}, {0, -40}, {600, 40}, 28);
    Engine* e = &engine;
    for (size_t i = 0; i < missed.size(); ++i) {
        const MissedWord& m = missed[i];
        Node* tile = MakeButton(*words, "Word" + std::to_string(i), "", {0, 1}, {75 + 150.0f * float(i), -70}, {136, 140},
                                palette::Cream, [e, word = m.word] {
                                    e->Speech().Stop();
                                    e->Speech().Queue(word);
                                });
        Decoration(*Place(*tile, "Icon", {0.5f, 1}, {0, -40}, {70, 70}), "Images/" + m.word);
        Label(*tile, "Text", m.word, {0.5f, 0}, {0, 42}, {130, 34}, 26);
        Label(*tile, "Count", "錯" + std::to_string(m.misses) + "次", {0.5f, 0}, {0, 14}, {130, 28}, 22, palette::Berry);
    }
}

// --- starting over ------------------------------------------------------------

void StartOverPage(Node& page) {
    Engine* e = page.GetEngine();
    Label(page, "Heading", "重新開始", {0.5f, 1}, {0, -40}, {600, 60}, 44, palette::Ocean)
        ->Get<Text>()
        ->Edit()
        .bold = true;
    Label(page, "Explain", "清除這個孩子的進度和最高分。", {0.5f, 1}, {0, -140}, {800, 44}, 32);
    Label(page, "Kept", "舊的資料會另存一份備份。", {0.5f, 1}, {0, -190}, {800, 40}, 28);
    Node* status = Label(page, "Status", "", {0.5f, 1}, {0, -420}, {800, 44}, 30, palette::Berry);
    Node* ask = MakeButton(page, "ButtonClear", "清除進度", {0.5f, 1}, {0, -290}, {300, 84}, palette::Berry);
    Node* confirm = Place(page, "Confirm", {0.5f, 1}, {0, -290}, {700, 90});
    Label(*confirm, "Question", "真的要清除嗎？", {0, 0.5f}, {130, 0}, {260, 60}, 32);
    Node* yes = MakeButton(*confirm, "ButtonYes", "清除", {0, 0.5f}, {370, 0}, {180, 80}, palette::Berry);
    Node* no = MakeButton(*confirm, "ButtonNo", "不要", {0, 0.5f}, {580, 0}, {180, 80}, palette::Grass);
    confirm->Hide();
    Handle<Node> hAsk(ask), hConfirm(confirm), hYes(yes), hStatus(status);
    auto showConfirm = [e, hAsk, hConfirm](bool asking, Node* focusOn) {
        if (Node* a = hAsk.Get()) a->SetActive(!asking);
        if (Node* c = hConfirm.Get()) c->SetActive(asking);
        if (FocusManager* f = e->CurrentFocus(); f && focusOn) f->SetSelected(focusOn);
    };
    ask->Get<Button>()->AddListener([showConfirm, hYes] { showConfirm(true, hYes.Get()); });
    no->Get<Button>()->AddListener([showConfirm, hAsk] { showConfirm(false, hAsk.Get()); });
    yes->Get<Button>()->AddListener([e, showConfirm, hAsk, hStatus] {
        const bool done = StartOver(*e);
        showConfirm(false, hAsk.Get());
        if (Node* s = hStatus.Get())
            s->Get<Text>()->SetText(done ? "已經清除了" : "沒有清除成功，資料都還在");
    });
}

// --- the children -------------------------------------------------------------

void ChildrenPage(Node& page) {
    Engine* e = page.GetEngine();
    Label(page, "Heading", "孩子", {0.5f, 1}, {0, -40}, {600, 60}, 44, palette::Ocean)
        ->Get<Text>()
        ->Edit()
        .bold = true;
    ChildProfiles* profiles = ChildProfiles::Of(*e);
    if (!profiles) {
        Label(page, "Only", "這台電腦只記一個孩子的進度。", {0.5f, 1}, {0, -140}, {800, 44}, 30);
        return;
    }
    Label(page, "Choose", "點一下換人玩：", {0, 1}, {180, -110}, {320, 40}, 28);
    Node* list = Place(page, "Children", {0.5f, 1}, {0, -140}, {6 * 140.0f, 170}, {0.5f, 1});
    for (size_t i = 0; i < profiles->Children().size(); ++i) {
        const ChildProfile& child = profiles->Children()[i];
        const bool playing = i == profiles->CurrentIndex();
        Node* card = MakeButton(*list, "Child" + std::to_string(i), "", {0, 1}, {70 + 140.0f * float(i), -80}, {128, 160},
                                playing ? palette::Sun : palette::Cream, [e, i] {
                                    if (ChildProfiles* p = ChildProfiles::Of(*e)) p->Select(i);
                                    e->LoadScene(kParentsScene);  // the corner now shows this child's own
                                });
        Decoration(*Place(*card, "Icon", {0.5f, 1}, {0, -55}, {80, 80}), "Images/" + child.picture);
        Label(*card, "Text", child.name, {0.5f, 0}, {0, 44}, {124, 34}, 26);
        if (playing) Label(*card, "Playing", "正在玩", {0.5f, 0}, {0, 14}, {124, 28}, 22, palette::Berry);
    }
    const bool room = profiles->Children().size() < ChildProfiles::kMaxChildren;
    Label(page, "AddCaption", room ? "新增一個孩子（選一張圖）：" : "最多六個孩子", {0, 1}, {240, -350}, {440, 40}, 28);
    if (!room) return;
    Node* pictures = Place(page, "NewChild", {0.5f, 1}, {0, -390}, {std::size(kChildPictures) * 105.0f, 110}, {0.5f, 1});
    for (size_t i = 0; i < std::size(kChildPictures); ++i) {
        const std::string picture = kChildPictures[i];
        Node* b = MakeButton(*pictures, "Picture" + std::to_string(i), "", {0, 1}, {52 + 105.0f * float(i), -50}, {96, 96},
                             palette::Cream, [e, picture] {
                                 if (ChildProfiles* p = ChildProfiles::Of(*e)) p->Add(picture, picture);
                                 e->LoadScene(kParentsScene);
                             });
        Decoration(*Place(*b, "Icon", {0.5f, 0.5f}, {0, 0}, {76, 76}), "Images/" + picture);
    }
}

// --- the corner ---------------------------------------------------------------

void ShowPage(Node& root, const std::string& name) {
    Node* pages = root.Child("Pages");
    if (!pages) return;
    for (const char* page : kPages)
        if (Node* p = pages->Child(page)) p->SetActive(name == page);
}

void BuildParents(Node& root) {
    Backdrop(root, palette::Cream);
    MusicNode(root);
    SoundNode(root);
    FocusManager* focus = AddFocus(root);
    AddService<AdmobController>(root, "Admob");
    Label(root, "Title", "家長專區", {0, 1}, {170, -50}, {300, 70}, 48, palette::Ink)
        ->Get<Text>()
        ->Edit()
        .bold = true;

    Node* pages = Place(root, "Pages", {1, 0.5f}, {-470, -10}, {920, 640});
    AddPanel(*pages, Color(1, 1, 1, 0.85f));
    SettingsPage(*Fill(*pages, kPages[0]));
    ProgressPage(*Fill(*pages, kPages[1]));
    StartOverPage(*Fill(*pages, kPages[2]));
    ChildrenPage(*Fill(*pages, kPages[3]));

    struct Tab {
        const char* node;
        const char* label;
        const char* page;
    };
    const Tab tabs[] = {{"TabSettings", "設定", kPages[0]},
                        {"TabProgress", "學習進度", kPages[1]},
                        {"TabStartOver", "重新開始", kPages[2]},
                        {"TabChildren", "孩子", kPages[3]}};
    Node* first = nullptr;
    Handle<Node> hRoot(&root);
    for (size_t i = 0; i < std::size(tabs); ++i) {
        Node* tab = MakeButton(root, tabs[i].node, tabs[i].label, {0, 1}, {170, -160 - 100.0f * float(i)}, {260, 84},
                               palette::Sky, [hRoot, page = std::string(tabs[i].page)] {
                                   if (Node* r = hRoot.Get()) ShowPage(*r, page);
                               });
        if (!first) first = tab;
    }
    // The parent's own voice for the words: a page of its own.
    Node* voices = MakeButton(root, "TabVoices", "錄我的聲音", {0, 1}, {170, -560}, {260, 84}, palette::Grape);
    NavigateOnClick(*voices, "Nadi_ParentsVoice", 0.3f);

    Node* back = MakeButton(root, "ButtonBack", "返回", {0, 0}, {170, 70}, {260, 84}, palette::Berry, {}, "UI/back");
    NavigateOnClick(*back, kMenuScene, 0.3f);
    ServiceNode(root, "Back")->AddComponent<HandlingBack>()->backScene = kMenuScene;

    ShowPage(root, kPages[0]);
    focus->firstSelected = first;
}

}  // namespace

std::string ProgressNameOf(Engine& engine, const std::string& scene) {
    for (const LevelEntry& level : LevelTable::Read(engine.Resources()))
        if (level.scene == scene) return "第" + std::to_string(level.number) + "關 " + level.category;
    for (const OtherGame& game : kOtherGames)
        if (scene == game.scene) return game.name;
    return "其他遊戲";
}

bool StartOver(Engine& engine) {
    IStorage& storage = engine.Storage();
    const std::string stamp = Stamp();
    // Nothing is cleared unless its copy is safe first.
    if (!KeepBackup(storage, "settings.txt", "settings-backup-" + stamp + ".txt")) {
        Log::Warning("[Parents] Could not keep a copy of the settings; nothing was cleared.");
        return false;
    }
    for (const std::string& key : HighScoreKeys(storage)) engine.Settings().DeleteKey(key);
    bool ok = true;
    if (storage.Exists("save_data.json")) {
        if (KeepBackup(storage, "save_data.json", "save_data-backup-" + stamp + ".json")) storage.Remove("save_data.json");
        else ok = false;
    }
    if (IHistory* history = engine.History()) ok = history->StartOver() && ok;
    Log::Info(std::string("[Parents] Progress cleared") + (ok ? "" : ", not all of it") + "; backups end in " + stamp);
    return ok;
}

NADI_SCENE(kParentsScene, BuildParents);

}  // namespace nadi
