// The parents' corner: a column of pages on the left (設定, 學習進度, 重新開始,
// and the recordings still to come), the page on the right, 返回 below. Every
// control is a button or a slider with − and ＋ beside it, so the corner works
// with a mouse, a finger, the keys and a gamepad alike.
#include "app/scenes/ParentsScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "app/kit/MenuKit.h"
#include "platform/core/Catalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/services/IHistory.h"
#include "platform/services/IResources.h"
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

// Builds the four pages of the corner up front, one upon another, and lets the tabs switch which
// one is active. The controls write straight to the engine's settings, while clearing and
// restoring go through StartOver and RestoreBackup, which tie the backup files of one clearing
// together by a UTC stamp in their names. Choosing, adding, changing or removing a child, and
// restoring a backup, end by loading this scene again, so the pages are built from the new data
// instead of being patched. A clearing rebuilds the progress page alone, so that its result can
// still be read on the page where it was asked for. Button callbacks reach nodes through handles
// tested at each use.
constexpr const char* kMenuScene = "Nadi_StartMenu";
// Both the number of words asked of the history and the width of their strip, at 150 units a tile,
// so the row fits however many come back.
constexpr int kMissedShown = 6;
// Rows on one page of the games table. The table's height, the place of the total line and the
// page arithmetic all follow from it.
constexpr int kProgressRows = 7;

// The order matters: BuildParents fills the pages and sets up the tabs by index. The names matter
// too, since RefreshProgressPage looks up "PageProgress" by its own spelling.
const char* const kPages[] = {"PageSettings", "PageProgress", "PageStartOver", "PageChildren"};

// The pictures a new child may take; the picture's word is the child's name on the screen.
const char* const kChildPictures[] = {"兔子", "熊貓", "貓", "狗", "猴子", "企鵝", "獅子", "無尾熊"};

// Gives a readable name to a scene that is not in the level table. ProgressNameOf compares `scene`
// exactly, so it must be spelled as the history records it.
struct OtherGame {
    const char* scene;
    const char* name;
};
constexpr OtherGame kOtherGames[] = {
    {"Nadi_Kip", "找一找"},          {"Nadi_Lum", "哪個不一樣"},     {"Nadi_DovPictures", "配一配"},
    {"Nadi_DovWords", "配一配（字）"}, {"Nadi_Vek", "猜猜看"},         {"Nadi_Quiz", "問答"},
    {"Nadi_QuizWheel", "轉盤問答"},   {"Nadi_Puzzle", "找字"},         {"Nadi_GameVertical", "直立找一找"},
};

// Backups are named by the time in UTC, as the history names its own, so the
// files of one 重新開始 carry the same stamp (or one a second later).
std::string Stamp() {
    // Taken in UTC so that a later stamp also sorts later as text, even when the local clock is
    // set back or the device moves to another time zone.
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Eight digits, a dash and six digits. StampSeconds reads exactly this many characters, so the
// format in Stamp and the widths there must change together with it.
constexpr size_t kStampLength = 15;  // 20270104-224000

// Seconds since 1970 of a stamp, or -1 when it is not one.
double StampSeconds(std::string_view stamp) {
    // Only a shorter text is refused here. What follows the fifteenth character is not looked at,
    // which lets a stamp with "-2" behind it, or a file name with its ending still on, be read as
    // the same time.
    if (stamp.size() < kStampLength) return -1;
    std::tm t{};
    int fields[6];
    // Year, month, day, hour, minute, second: 14 digits, and with the one dash 15 characters, so
    // after the length check above `at` cannot run past the end.
    const int widths[] = {4, 2, 2, 2, 2, 2};
    size_t at = 0;
    for (int f = 0; f < 6; ++f) {
        // The dash stands between the day and the hour, so it is looked for once, before the
        // fourth field.
        if (f == 3) {
            if (stamp[at] != '-') return -1;
            ++at;
        }
        int v = 0;
        for (int k = 0; k < widths[f]; ++k, ++at) {
            // Digits are checked by hand, so a sign or a space, which the usual number parsers
            // would let through, makes the text no stamp.
            if (stamp[at] < '0' || stamp[at] > '9') return -1;
            v = v * 10 + (stamp[at] - '0');
        }
        fields[f] = v;
    }
    // A tm counts years from 1900 and months from 0, so 2027 is stored as 127 and January as 0.
    t.tm_year = fields[0] - 1900;
    t.tm_mon = fields[1] - 1;
    t.tm_mday = fields[2];
    t.tm_hour = fields[3];
    t.tm_min = fields[4];
    t.tm_sec = fields[5];
    // timegm reads the fields as UTC, matching gmtime_r in Stamp. mktime would take them for local
    // time and shift each backup by the zone's offset.
    return double(timegm(&t));
}

// How a backup is shown: its day and time where the parent lives.
std::string WhenOf(double secondsSince1970) {
    // The way back from StampSeconds, in local time: a stamp ending in 224000 is shown as 06:40 of
    // the next day to a parent eight hours ahead of UTC.
    const std::time_t t = std::time_t(secondsSince1970);
    std::tm local{};
    localtime_r(&t, &local);
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M", &local);
    return std::to_string(local.tm_year + 1900) + "年" + std::to_string(local.tm_mon + 1) + "月" +
           std::to_string(local.tm_mday) + "日 " + clock;
}

std::string DateOf(double secondsSince1970) {
    // Zero or less means there is no time to show. Without this the table would print a day around
    // the start of 1970.
    if (secondsSince1970 <= 0) return "—";
    const std::time_t t = std::time_t(secondsSince1970);
    std::tm local{};
    localtime_r(&t, &local);
    return std::to_string(local.tm_year + 1900) + "年" + std::to_string(local.tm_mon + 1) + "月" +
           std::to_string(local.tm_mday) + "日";
}

std::string MinutesOf(double seconds) {
    // Rounds to the nearest minute, with halves going up: 29 seconds give 0 and are shown as less
    // than a minute, 30 give 1, and 90 give 2.
    const long minutes = std::lround(seconds / 60);
    return minutes < 1 ? "不到1分鐘" : std::to_string(minutes) + "分鐘";
}

// Keeps a copy of a data-folder file under a dated name before it changes.
bool KeepBackup(IStorage& storage, const std::string& name, const std::string& backupName) {
    // A file that does not exist has nothing to lose, so it counts as kept. Otherwise a child with
    // no saved file yet could not start over at all.
    if (!storage.Exists(name)) return true;
    const auto text = storage.ReadText(name);
    // True only when the text was both read and written. Callers take it as leave to clear the
    // original, so a failure of either half must come back as false.
    return text && storage.WriteText(backupName, *text);
}

// The high-score keys of the settings file, read from its own lines
// ("value<TAB>key"), so a score of any scene goes.
std::vector<std::string> HighScoreKeys(IStorage& storage) {
    // Returns the keys as a list of their own, so StartOver has them all in hand before it deletes
    // the first. A missing settings file gives an empty list.
    std::vector<std::string> keysFound;
    const auto text = storage.ReadText("settings.txt");
    if (!text) return keysFound;
    std::istringstream lines(*text);
    std::string line;
    const std::string suffix = keys::kHighScoreSuffix;
    while (std::getline(lines, line)) {
        // getline leaves the carriage return of a Windows line ending in place. It would sit at
        // the end of the key and keep the suffix from matching.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || line.rfind('=', 0) == 0) continue;
        // The key is all that follows the first tab, so the value before it is never mistaken for
        // part of the name.
        const std::string key = line.substr(tab + 1);
        // The length is compared first because the subtraction is unsigned and would wrap round
        // for a short key. A key that is the bare suffix, with no scene before it, is not taken.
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
    // The setting runs from 0 to 1 and the slider from 0 to 10. A stored 0.75 becomes 7.5 and
    // shows as 8, yet stays 0.75 in the settings until the slider is moved; values outside the
    // range are pulled to its ends.
    s->SetValueWithoutNotify(std::round(std::clamp(engine.Settings().GetFloat(key, 1), 0.0f, 1.0f) * 10));
    Node* area = Fill(*slider, "HandleSlideArea");
    area->EditRect().Stretch(30, 0, 30, 0);
    Node* handle = Place(*area, "Handle", {0, 0.5f}, {0, 0}, {60, 60});
    Image* knob = AddImage(*handle, "UI/capsule", palette::Sun);
    knob->Edit().type = Image::Type::Sliced;
    knob->SetSlices(20);
    Engine* e = &engine;
    // The callback takes a string of its own, as it runs long after this function has returned.
    const std::string k = key;
    // Heard as it moves: the level is applied at once, and a click plays at it.
    s->AddListener([e, k](float v) {
        // Saved before the levels are applied, since ApplySoundLevels is given only the engine and
        // not the new value. The sample that follows is then heard at the new level.
        e->Settings().SetFloat(k, v / 10);
        parents::ApplySoundLevels(*e);
        if (k == keys::kVoiceVolume) {
            // Speech in progress is cut off first. Dragging fires this for step after step, and
            // the greetings would otherwise queue up and go on after the finger is lifted.
            e->Speech().Stop();
            e->Speech().Queue("你好");
        } else if (Node* sound = e->FindWithTag("Sound")) {
            // The music row also comes this way but plays no sample: only the effects key gets the
            // click.
            if (auto* source = sound->Get<AudioSource>(); source && k == keys::kEffectsVolume)
                source->PlayOneShot(LoadClip(*sound, "Sounds/click"));
        }
    });
    Handle<Slider> hs(s);
    // The two buttons only move the slider by one step, a tenth of the volume. The saving and the
    // sample stay in the slider's listener, so there is one place that writes the setting.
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
    // Only exactly 1 is on. A key that was never stored takes `defaultValue`, so the same default
    // must be used here and in the listener, or the first tap could seem to do nothing.
    const bool on = e->Settings().GetFloat(key, defaultValue) == 1;
    Node* button = MakeButton(page, name, on ? onText : offText, {0, 1}, {420, y}, {220, 70}, on ? palette::Grass : palette::Locked);
    Handle<Node> self(button);
    const std::string k = key, yes = onText, no = offText;
    button->Get<Button>()->AddListener([e, self, k, yes, no, defaultValue] {
        // The state is read from the settings at each tap instead of being remembered in the
        // callback, so the button turns what is really stored.
        const bool nowOn = e->Settings().GetFloat(k, defaultValue) != 1;
        e->Settings().SetFloat(k, nowOn ? 1.0f : 0.0f);
        parents::ApplySoundLevels(*e);
        if (Node* b = self.Get()) {
            // The caption is the child node called "Text". Words and colour change together, so
            // the state can be told without reading.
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
    Label(page, "RelaxedTimeNote", "所有計時的遊戲：找一找、哪個不一樣、配一配、猜猜看、問答和找字", {0, 1}, {460, -590}, {820, 36}, 24);
    // A browser without a Chinese voice says no words at all; the parent is told why.
    if (Engine* engine = page.GetEngine(); engine && !engine->Speech().HasVoice())
        Label(page, "NoVoice", "這個裝置沒有中文語音，遊戲裡的字不會念出來。", {0.5f, 1}, {0, -610}, {1000, 44}, 30,
              palette::Berry);
}

// --- the progress page --------------------------------------------------------

// Shows the rows of one page of the games table and says which page it is.
void ShowProgressRows(Node& table, int page, int pages) {
    for (Node* row : table.Children())
        if (row->name.rfind("Row", 0) == 0) {
            // The row's number is taken from its name: "Row8" gives 8, and 8 / 7 = 1 puts it on
            // the second page. A node in this table whose name starts with "Row" must go on with a
            // number, as stoi throws when it finds none.
            const int index = std::stoi(row->name.substr(3));
            row->SetActive(index / kProgressRows == page);
        }
    // The label exists only when there is more than one page, so a short table passes this by.
    // Pages count from 0 inside and from 1 on the screen.
    if (Node* label = table.Child("PageNumber"))
        label->Get<Text>()->SetText(Shown("{0} / {1} 頁", {std::to_string(page + 1), std::to_string(pages)}));
}

void ProgressPage(Node& page) {
    Engine& engine = *page.GetEngine();
    Label(page, "Heading", "學習進度", {0.5f, 1}, {0, -40}, {600, 60}, 44, palette::Ocean)
        ->Get<Text>()
        ->Edit()
        .bold = true;
    IHistory* history = engine.History();
    // Every level and game played, the most recently played first.
    const std::vector<SceneProgress> rows = history ? history->Progress() : std::vector<SceneProgress>{};
    Node* table =
        Place(page, "Games", {0.5f, 1}, {0, -90}, {900, 34.0f * (kProgressRows + 2) + 50}, {0.5f, 1});
    const char* headings[] = {"遊戲", "最高分", "玩了幾次", "玩了多久", "上次玩"};
    const float columns[] = {0, 300, 440, 590, 740};
    const float widths[] = {290, 130, 140, 140, 170};
    auto cell = [&](Node& row, int column, const std::string& text) {
        // A label is placed by its centre, hence the half width: the first column starts at 0, is
        // 290 wide and is centred at 145.
        Node* n = Label(row, "Column" + std::to_string(column), text, {0, 0.5f}, {columns[column] + widths[column] * 0.5f, 0},
                        {widths[column], 32}, 26);
        n->Get<Text>()->Edit().alignment = column == 0 ? Alignment::MiddleLeft : Alignment::MiddleCenter;
    };
    Node* head = Place(*table, "Heading", {0, 1}, {450, -17}, {900, 34});
    for (int c = 0; c < 5; ++c) cell(*head, c, headings[c]);
    if (rows.empty()) Label(*table, "Empty", "還沒有玩過", {0.5f, 1}, {0, -70}, {600, 40}, 30);
    int games = 0;
    double seconds = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SceneProgress& p = rows[i];
        // Rows of different pages share the same seven places, and ShowProgressRows decides which
        // are seen. Row 8 gives 8 % 7 + 1 = 2 and lies two lines below the headings, just where
        // row 1 does.
        const float y = -17 - 34.0f * float(int(i) % kProgressRows + 1);
        Node* row = Place(*table, "Row" + std::to_string(i), {0, 1}, {450, y}, {900, 34});
        // A high score may stand in the settings as well as in the history, and the larger one is
        // shown, so a best score known to only one of them is not lost from the table.
        const float best = std::max(p.bestScore, engine.Settings().GetFloat(keys::HighScore(p.scene), 0));
        cell(*row, 0, ProgressNameOf(engine, p.scene));
        cell(*row, 1, ShortestDecimal(best));
        cell(*row, 2, std::to_string(p.gamesPlayed) + "次");
        cell(*row, 3, MinutesOf(p.secondsPlayed));
        cell(*row, 4, DateOf(p.lastPlayed));
        games += p.gamesPlayed;
        seconds += p.secondsPlayed;
    }
    if (!rows.empty()) {
        // The sums cover the rows of every page, not just the one in view. The name does not start
        // with "Row", so the line stays put as the pages turn, and its best score and last day are
        // left blank, since adding those up means nothing.
        Node* total =
            Place(*table, "Total", {0, 1}, {450, -17 - 34.0f * float(kProgressRows + 1)}, {900, 34});
        cell(*total, 0, "全部");
        cell(*total, 2, std::to_string(games) + "次");
        cell(*total, 3, MinutesOf(seconds));
    }
    // Rounds up: 7 rows give 13 / 7 = 1 page and 8 give 14 / 7 = 2. An empty table still counts as
    // one page.
    const int pages = std::max(1, int((rows.size() + kProgressRows - 1) / kProgressRows));
    if (pages > 1) {
        const float y = -17 - 34.0f * float(kProgressRows + 2) - 10;
        Label(*table, "PageNumber", "", {0.5f, 1}, {0, y}, {200, 40}, 26);
        // Both buttons hold a copy of `turn`, so the page number lives in shared memory. A plain
        // int captured by value would give each button a count of its own.
        auto shown = std::make_shared<int>(0);
        Handle<Node> hTable(table);
        auto turn = [hTable, shown, pages](int by) {
            *shown = std::clamp(*shown + by, 0, pages - 1);
            if (Node* t = hTable.Get()) ShowProgressRows(*t, *shown, pages);
        };
        MakeButton(*table, "ButtonPrevious", "上一頁", {0.5f, 1}, {-220, y}, {170, 50}, palette::Sky,
                   [turn] { turn(-1); });
        MakeButton(*table, "ButtonNext", "下一頁", {0.5f, 1}, {220, y}, {170, 50}, palette::Sky,
                   [turn] { turn(1); });
    }
    // Needed even for a single page, and after the buttons are made: it hides the rows beyond the
    // first page and fills in the page number, which was created empty.
    ShowProgressRows(*table, 0, pages);

    Label(page, "MissedHeading", "最常答錯的字（點一下聽聽看）", {0.5f, 1}, {0, -475}, {800, 40}, 28,
          palette::Berry);
    const std::vector<MissedWord> missed = history ? history->MostMissed(kMissedShown) : std::vector<MissedWord>{};
    Node* words = Place(page, "Missed", {0.5f, 1}, {0, -505}, {kMissedShown * 150.0f, 130}, {0.5f, 1});
    if (missed.empty()) Label(*words, "Empty", "沒有答錯的字", {0.5f, 1}, {0, -40}, {600, 40}, 28);
    Engine* e = &engine;
    for (size_t i = 0; i < missed.size(); ++i) {
        const MissedWord& m = missed[i];
        Node* tile = MakeButton(*words, "Word" + std::to_string(i), "", {0, 1}, {75 + 150.0f * float(i), -62},
                                {136, 124}, palette::Cream, [e, word = m.word] {
                                    e->Speech().Stop();
                                    e->Speech().Queue(word);
                                });
        // A word with no picture of its own (兩隻, 兩個) is shown large instead, with its 注音.
        const bool pictured = engine.Resources().LoadPicture("Images/" + m.word) != nullptr;
        if (pictured) {
            Decoration(*Place(*tile, "Icon", {0.5f, 1}, {0, -36}, {64, 64}), "Images/" + m.word);
            Label(*tile, "Text", m.word, {0.5f, 0}, {0, 40}, {130, 30}, 24);
        } else {
            Node* big = Label(*tile, "Text", m.word, {0.5f, 1}, {0, -44}, {130, 70}, 40, palette::Ink);
            big->Get<Text>()->Edit().zhuyin = true;
        }
        Label(*tile, "Count", "錯" + std::to_string(m.misses) + "次", {0.5f, 0}, {0, 12}, {130, 26}, 22,
              palette::Berry);
    }
}

// After 清除 the progress page shows the empty history at once, not what was there.
void RefreshProgressPage(Engine& engine) {
    Node* page = engine.ResolvePath("Pages/PageProgress");
    if (!page) return;
    // The page node itself is kept, so it stays hidden or shown as it was and the tabs still find
    // it by name. Only its contents go; the button whose listener is running belongs to another
    // page and lives on.
    page->DestroyChildren();
    ProgressPage(*page);
}

// --- starting over ------------------------------------------------------------

// The dated backups of 重新開始, newest first, each to be brought back after a second yes.
void BackupList(Node& page) {
    Engine* e = page.GetEngine();
    const std::vector<std::string> stamps = BackupStamps(*e);
    if (stamps.empty()) return;
    Label(page, "BackupsHeading", "以前的備份：", {0, 1}, {160, -470}, {240, 40}, 28);
    Node* list = Place(page, "Backups", {0.5f, 1}, {0, -500}, {860, 130}, {0.5f, 1});
    // One question serves all the backups. The button tapped writes its stamp here and 恢復 reads
    // it, so the two callbacks must share the string, not copy it.
    auto chosen = std::make_shared<std::string>();
    Node* confirm = Place(page, "RestoreConfirm", {0.5f, 1}, {0, -560}, {860, 80});
    Node* question = Label(*confirm, "Question", "", {0, 0.5f}, {250, 0}, {500, 60}, 26);
    Node* yes = MakeButton(*confirm, "ButtonYes", "恢復", {0, 0.5f}, {600, 0}, {140, 64}, palette::Berry);
    Node* no = MakeButton(*confirm, "ButtonNo", "不要", {0, 0.5f}, {770, 0}, {140, 64}, palette::Grass);
    confirm->Hide();
    Handle<Node> hList(list), hConfirm(confirm), hQuestion(question), hYes(yes);
    auto asking = [e, hList, hConfirm](bool on, Node* focusOn) {
        if (Node* l = hList.Get()) l->SetActive(!on);
        if (Node* c = hConfirm.Get()) c->SetActive(on);
        // The button that had the focus is hidden with the list, so the focus is moved to a
        // visible one. Without that a parent using keys or a gamepad would be left on something
        // unseen. A null `focusOn` leaves the focus alone.
        if (FocusManager* f = e->CurrentFocus(); f && focusOn) f->SetSelected(focusOn);
    };
    // Only the four newest are offered, two to a line: the fourth, i = 3, stands in the right
    // column of the second line, at x 645 and y -98.
    for (size_t i = 0; i < stamps.size() && i < 4; ++i) {
        const std::string when = WhenOf(StampSeconds(stamps[i]));
        MakeButton(*list, "Backup" + std::to_string(i), Shown("恢復 {0}", {when}), {0, 1},
                   {215 + 430.0f * float(i % 2), -32 - 66.0f * float(i / 2)}, {410, 58}, palette::Sky,
                   [asking, chosen, stamp = stamps[i], when, hQuestion, hYes] {
                       *chosen = stamp;
                       if (Node* q = hQuestion.Get())
                           q->Get<Text>()->SetText(Shown("要恢復 {0} 的資料嗎？", {when}));
                       asking(true, hYes.Get());
                   });
    }
    no->Get<Button>()->AddListener([asking] { asking(false, nullptr); });
    yes->Get<Button>()->AddListener([e, chosen] {
        RestoreBackup(*e, *chosen);
        e->LoadScene(kParentsScene);  // every page shows what is back
    });
}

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
    // Stands in the same place as 清除進度, so the two must never be active together. showConfirm
    // switches both in one step.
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
        // The data is cleared before the progress page is rebuilt, as that page reads the history
        // and the settings while it is being built.
        const bool done = StartOver(*e);
        RefreshProgressPage(*e);
        showConfirm(false, hAsk.Get());
        if (Node* s = hStatus.Get())
            s->Get<Text>()->SetText(done ? "已經清除了" : "沒有清除成功，資料都還在");
    });
    BackupList(page);
}

// --- the children -------------------------------------------------------------

void ChildrenPage(Node& page) {
    Engine* e = page.GetEngine();
    Label(page, "Heading", "孩子", {0.5f, 1}, {0, -40}, {600, 60}, 44, palette::Ocean)
        ->Get<Text>()
        ->Edit()
        .bold = true;
    ChildProfiles* profiles = ChildProfiles::Of(*e);
    // Without profiles there is no one to choose, add or remove, so the page ends with one line of
    // text and `profiles` is not touched below.
    if (!profiles) {
        Label(page, "Only", "這台電腦只記一個孩子的進度。", {0.5f, 1}, {0, -140}, {800, 44}, 30);
        return;
    }
    Label(page, "Choose", "點一下換人玩：", {0, 1}, {180, -110}, {320, 40}, 28);
    Node* list = Place(page, "Children", {0.5f, 1}, {0, -140}, {6 * 140.0f, 170}, {0.5f, 1});
    for (size_t i = 0; i < profiles->Children().size(); ++i) {
        const ChildProfile& child = profiles->Children()[i];
        const bool playing = i == profiles->CurrentIndex();
        // The callback keeps the child's place in the list, not a pointer. The place stays right
        // because each change to the list made here loads the scene again and builds new cards.
        Node* card = MakeButton(*list, "Child" + std::to_string(i), "", {0, 1}, {70 + 140.0f * float(i), -80}, {128, 160},
                                playing ? palette::Sun : palette::Cream, [e, i] {
                                    if (ChildProfiles* p = ChildProfiles::Of(*e)) p->Select(i);
                                    e->LoadScene(kParentsScene);  // the corner now shows this child's own
                                });
        Decoration(*Place(*card, "Icon", {0.5f, 1}, {0, -55}, {80, 80}), "Images/" + child.picture);
        Label(*card, "Text", child.name, {0.5f, 0}, {0, 44}, {124, 34}, 26);
        if (playing) Label(*card, "Playing", "正在玩", {0.5f, 0}, {0, 14}, {124, 28}, 22, palette::Berry);
    }
    // The child playing now can take another picture, or leave the list.
    const ChildProfile& current = profiles->Current();
    // Tells the picture buttons what a tap means: false adds a new child, true gives the present
    // child the picture. It is shared because 換一張圖 sets it after those buttons have been made.
    auto renaming = std::make_shared<bool>(false);
    const bool room = profiles->Children().size() < ChildProfiles::kMaxChildren;
    Node* caption = Label(page, "AddCaption", room ? "新增一個孩子（選一張圖）：" : "最多六個孩子", {0, 1},
                          {240, -405}, {440, 40}, 28);
    Handle<Node> hCaption(caption);
    Node* pictures =
        Place(page, "NewChild", {0.5f, 1}, {0, -440}, {std::size(kChildPictures) * 105.0f, 110}, {0.5f, 1});
    // A full list hides the pictures but they are built all the same, since changing a picture
    // needs no free place and 換一張圖 brings them back.
    pictures->SetActive(room);
    Handle<Node> hPictures(pictures);
    MakeButton(page, "ButtonRename", "換一張圖", {0, 1}, {200, -340}, {220, 64}, palette::Sky,
               [renaming, hCaption, hPictures, name = current.name] {
                   *renaming = true;
                   if (Node* c = hCaption.Get()) c->Get<Text>()->SetText(Shown("幫{0}換一張圖：", {name}));
                   if (Node* p = hPictures.Get()) p->SetActive(true);
               });
    // The last child cannot be removed: the button is not even made, so the list keeps at least
    // one to play as.
    if (profiles->Children().size() > 1) {
        Node* ask =
            MakeButton(page, "ButtonRemove", "刪除這個孩子", {0, 1}, {460, -340}, {260, 64}, palette::Berry);
        Node* confirm = Place(page, "RemoveConfirm", {0, 1}, {520, -340}, {760, 70});
        Label(*confirm, "Question", "真的要刪除嗎？資料會留著當備份。", {0, 0.5f}, {210, 0}, {420, 60}, 26);
        Node* yes = MakeButton(*confirm, "ButtonYes", "刪除", {0, 0.5f}, {510, 0}, {150, 64}, palette::Berry);
        Node* no = MakeButton(*confirm, "ButtonNo", "不要", {0, 0.5f}, {680, 0}, {150, 64}, palette::Grass);
        confirm->Hide();
        Handle<Node> hAsk(ask), hConfirm(confirm), hYes(yes);
        auto asking = [e, hAsk, hConfirm](bool on, Node* focusOn) {
            if (Node* a = hAsk.Get()) a->SetActive(!on);
            if (Node* c = hConfirm.Get()) c->SetActive(on);
            if (FocusManager* f = e->CurrentFocus(); f && focusOn) f->SetSelected(focusOn);
        };
        ask->Get<Button>()->AddListener([asking, hYes] { asking(true, hYes.Get()); });
        no->Get<Button>()->AddListener([asking, hAsk] { asking(false, hAsk.Get()); });
        yes->Get<Button>()->AddListener([e] {
            // The index is asked for at the moment of the tap, so the child removed is the one
            // playing then.
            if (ChildProfiles* p = ChildProfiles::Of(*e)) p->Remove(p->CurrentIndex());
            e->LoadScene(kParentsScene);
        });
    }
    // Only the pictures no other child has: the picture is how a child finds themself.
    int shown = 0;
    for (size_t i = 0; i < std::size(kChildPictures); ++i) {
        const std::string picture = kChildPictures[i];
        if (profiles->PictureTaken(picture)) continue;
        Node* b =
            MakeButton(*pictures, "Picture" + std::to_string(i), "", {0, 1},
                       {52 + 105.0f * float(shown++), -50}, {96, 96}, palette::Cream, [e, picture, renaming] {
                           if (ChildProfiles* p = ChildProfiles::Of(*e)) {
                               // The picture's word is passed twice, as name and as picture, so
                               // the two always change together.
                               if (*renaming)
                                   p->Rename(p->CurrentIndex(), picture, picture);
                               else
                                   p->Add(picture, picture);
                           }
                           e->LoadScene(kParentsScene);
                       });
        Decoration(*Place(*b, "Icon", {0.5f, 0.5f}, {0, 0}, {76, 76}), "Images/" + picture);
    }
}

// --- the corner ---------------------------------------------------------------

void ShowPage(Node& root, const std::string& name) {
    Node* pages = root.Child("Pages");
    if (!pages) return;
    // Exactly one page is left active, or none when the name is not in kPages, as the comparison
    // is of the whole name.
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

    // The pages go into a node called "Pages", the name by which both ShowPage and
    // RefreshProgressPage look for them.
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
    // The tabs keep a handle to the root and look the page up by name at each tap, so they hold no
    // pointer into a page whose contents may be rebuilt.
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
    // The back key leads to the same scene as 返回, so both ways out must be changed together.
    ServiceNode(root, "Back")->AddComponent<HandlingBack>()->backScene = kMenuScene;

    // All four pages are active until this line. It comes after they are built, as it finds them
    // by name.
    ShowPage(root, kPages[0]);
    focus->firstSelected = first;
}

}  // namespace

// The level table comes first, so a scene listed in both places is shown by its level number and
// category. A scene known to neither gets a general name, so its row and its share of the total
// stay in the table.
std::string ProgressNameOf(Engine& engine, const std::string& scene) {
    for (const LevelEntry& level : LevelTable::Read(engine.Resources()))
        if (level.scene == scene) return "第" + std::to_string(level.number) + "關 " + level.category;
    for (const OtherGame& game : kOtherGames)
        if (scene == game.scene) return game.name;
    return "其他遊戲";
}

bool StartOver(Engine& engine) {
    IStorage& storage = engine.Storage();
    // Two in one second keep both, as the history does.
    std::string stamp = Stamp();
    // The first try is the bare time; if that name is taken, "-2" is added, then "-3", until a
    // free one is found. The settings copy stands for the whole set here, and the saved game's
    // copy then takes the same stamp.
    for (int n = 2; storage.Exists("settings-backup-" + stamp + ".txt"); ++n)
        stamp = Stamp() + "-" + std::to_string(n);
    // Nothing is cleared unless its copy is safe first.
    if (!KeepBackup(storage, "settings.txt", "settings-backup-" + stamp + ".txt")) {
        Log::Warning("[Parents] Could not keep a copy of the settings; nothing was cleared.");
        return false;
    }
    // Only the high scores are deleted. The volumes, the switches and the other settings stay as
    // the parent left them.
    for (const std::string& key : HighScoreKeys(storage)) engine.Settings().DeleteKey(key);
    bool ok = true;
    if (storage.Exists("save_data.json")) {
        // The saved game is removed only once its copy is written. A failure leaves the file where
        // it is and makes the result false, but the history is still cleared after it.
        if (KeepBackup(storage, "save_data.json", "save_data-backup-" + stamp + ".json")) storage.Remove("save_data.json");
        else ok = false;
    }
    // The call stands before `&& ok` on purpose: the other way round, an earlier failure would
    // skip clearing the history altogether.
    if (IHistory* history = engine.History()) ok = history->StartOver() && ok;
    Log::Info(std::string("[Parents] Progress cleared") + (ok ? "" : ", not all of it") + "; backups end in " + stamp);
    return ok;
}

std::vector<std::string> BackupStamps(Engine& engine) {
    std::vector<std::string> stamps;
    const std::string prefix = "settings-backup-";
    for (const std::string& name : engine.Storage().Names(prefix)) {
        // The length check keeps the subtractions from wrapping round and makes sure that prefix
        // and ending do not overlap in a very short name.
        if (name.size() < prefix.size() + 4 || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
        const std::string stamp = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        // A file with the right prefix and ending but no time in its name is left out, since
        // WhenOf could show no day for it.
        if (StampSeconds(stamp) >= 0) stamps.push_back(stamp);
    }
    // Sorting through reverse iterators puts the largest first. The digits run from year to second
    // at fixed widths, so the order of the text is the order of time.
    std::sort(stamps.rbegin(), stamps.rend());
    return stamps;
}

bool RestoreBackup(Engine& engine, const std::string& stamp) {
    IStorage& storage = engine.Storage();
    const double when = StampSeconds(stamp);
    // Read into memory before StartOver runs, and checked together with the stamp, so a missing
    // backup is found out while the child's present data is still untouched.
    const auto settings = storage.ReadText("settings-backup-" + stamp + ".txt");
    if (when < 0 || !settings) {
        Log::Warning("[Parents] No backup from " + stamp + "; nothing was changed.");
        return false;
    }
    // The history's copy of the same 重新開始: its stamp, or one a few seconds
    // later; looked for before the step below adds a backup of its own.
    std::string historyBackup;
    const std::string historyPrefix = "history-backup-";
    for (const std::string& name : storage.Names(historyPrefix)) {
        const double at = StampSeconds(std::string_view(name).substr(historyPrefix.size()));
        // An exact name wins wherever it stands in the list: it replaces a near match, and once it
        // is set no near one can take its place. Otherwise the first copy made up to five seconds
        // later is taken, so a stamp ending in 224000 accepts 224000 to 224005.
        if (name == historyPrefix + stamp + ".sqlite" ||
            (historyBackup.empty() && at >= when && at <= when + 5))
            historyBackup = name;
    }
    // What the child has now is kept first, as 重新開始 keeps it, so nothing is lost.
    if (!StartOver(engine)) return false;
    std::istringstream lines(*settings);
    const std::string suffix = keys::kHighScoreSuffix;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string key = line.substr(tab + 1);
        // The same test as in HighScoreKeys: only scores come back, and a volume or switch changed
        // since the backup keeps its present value.
        if (key.size() <= suffix.size() ||
            key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const float value = std::strtof(line.substr(0, tab).c_str(), nullptr);
        // Text such as "inf" or "nan" is read as a number by strtof. Such a value is passed over,
        // as a score stored that way could never be compared or beaten.
        if (std::isfinite(value)) engine.Settings().SetFloat(key, value);
    }
    bool ok = true;
    // A backup without a saved game is no failure: there may have been none to copy at the time,
    // and `ok` stays true.
    if (const auto save = storage.ReadText("save_data-backup-" + stamp + ".json"))
        ok = storage.WriteText("save_data.json", *save);
    if (IHistory* history = engine.History(); history && !historyBackup.empty())
        ok = history->Restore(historyBackup) && ok;
    Log::Info("[Parents] The backup from " + stamp + (ok ? " is back" : " is back in part"));
    return ok;
}

NADI_SCENE(kParentsScene, BuildParents);

}  // namespace nadi
