// The level menu: the title, ten level buttons (the first open, the others
// opened by the high scores the levels store), the sound switch, the way to
// the extra games and the quit button. The music that starts here plays on
// through every scene.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/SceneRegistry.h"
#include "app/kit/MenuKit.h"
#include "app/kit/ParentalGateKit.h"
#include "app/scenes/ParentsScene.h"
#include "platform/core/Catalogue.h"
#include "platform/core/Engine.h"
#include "platform/services/IStorage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/AdmobController.h"
#include "shell/ButtonSound.h"
#include "shell/FocusSelection.h"
#include "shell/HandlingBack.h"
#include "shell/LevelScript.h"
#include "shell/LevelTable.h"
#include "shell/SceneNavigation.h"
#include "shell/SpeakOnShow.h"

namespace nadi {

namespace {

constexpr int kColumns = 5;
const Vec2 kLevelButton{196, 130};
const Vec2 kLevelGap{26, 24};

// One line under the title while the data folder cannot be written (a full
// disk, a read-only folder), so that a parent knows progress is not kept;
// empty otherwise. It only reads what the last write said, so it asks for no
// frames of its own.
class SaveProblemNotice final : public Component {
    NADI_COMPONENT(SaveProblemNotice)
public:
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
    bool WantsFrames() const override { return false; }

    static std::string TextFor(WriteProblem problem) {
        switch (problem) {
            case WriteProblem::None:
                return {};
            case WriteProblem::DiskFull:
                return Shown("進度無法儲存：磁碟已滿");
            case WriteProblem::NotWritable:
                return Shown("進度無法儲存：資料夾不能寫入");
            case WriteProblem::Other:
                return Shown("進度無法儲存：寫入失敗");
        }
        return {};
    }

private:
    void Refresh() {
        Text* label = GetNode().Get<Text>();
        if (!label) return;
        std::string wanted = TextFor(GetEngine().Storage().LastWriteProblem());
        if (label->text != wanted) label->SetText(std::move(wanted));
    }
};

void AddMenuButtonSound(Node& button) {
    auto* click = button.AddComponent<ButtonSound>();
    click->sound = kit::LoadClip(button, "Sounds/click");
}

// A button a child who cannot read tells by its picture: the icon on the
// left, the word in the room beside it.
Node* IconWordButton(Node& parent, std::string name, std::string word, Vec2 anchor, Vec2 position, Vec2 size,
                     Color colour, std::string_view icon) {
    Node* button =
        kit::MakeButton(parent, std::move(name), std::move(word), anchor, position, size, colour, {}, icon);
    if (Node* text = button->Child("Text"))
        text->EditRect().Stretch(std::min(size.x, size.y) * 0.6f + 16, 4, 10, 4);
    return button;
}

// "QuitDialog": the back key in the menu asks before the game closes, with
// 繼續玩 chosen, so a second press (or Enter) plays on.
void QuitDialog(Node& root, HandlingBack& back) {
    using namespace kit;
    Node* dialog = Screen(root, "QuitDialog", {620, 360});
    Node* card = dialog->Child("Card");
    Node* title = Label(*card, "TextTitle", "要離開嗎？", {0.5f, 1}, {0, -90}, {560, 90}, 60);
    title->Get<Text>()->Edit().bold = true;
    // Said as it opens, for a child who cannot read it.
    dialog->AddComponent<SpeakOnShow>()->labels = {Handle<Node>(title)};

    Node* leave = IconWordButton(*card, "ButtonQuit", "離開", {0.5f, 0}, {-150, 90}, {260, 100},
                                 palette::Berry, "UI/exit");
    auto* quitter = leave->AddComponent<SceneNavigation>();
    AddMenuButtonSound(*leave);
    OnClickCall(*leave, *quitter, "ExitGame");

    Node* stay = IconWordButton(*card, "ButtonStay", "繼續玩", {0.5f, 0}, {150, 90}, {260, 100},
                                palette::Grass, "UI/play");
    AddMenuButtonSound(*stay);
    auto* select = dialog->AddComponent<FocusSelection>();
    select->selectedButton = stay;
    OnClickCall(*stay, *select, "RevertSelection");
    Handle<Node> self(dialog);
    stay->Get<Button>()->AddListener([self] {
        if (self) self->Hide();
    });
    dialog->SetActive(false);
    back.confirmScreen = dialog;
    back.stayButton = stay;
}

void BuildStartMenu(Node& root) {
    using namespace kit;
    Backdrop(root);
    // Before anything that looks the music up: a second copy must know at once
    // that it is leaving.
    MusicNode(root);
    SoundNode(root);
    FocusManager* focus = AddFocus(root);

    Label(root, "Title", "娜迪", {0.5f, 1}, {0, -62}, {600, 100}, 88, palette::Ink)
        ->Get<Text>()
        ->Edit()
        .bold = true;
    Label(root, "Subtitle", "圖畫學字", {0.5f, 1}, {0, -130}, {600, 52}, 40, palette::Ink);
    Node* notice =
        Label(root, "SaveNotice", "", {0.5f, 1}, {0, -176}, {1000, 40}, 28, Color::Bytes(0xB3, 0x1B, 0x3A));
    notice->Get<Text>()->Edit().bold = true;
    notice->AddComponent<SaveProblemNotice>();

    // Level buttons, in rows of five, one a level of the table.
    const std::vector<LevelEntry> levels = LevelTable::Read(root.GetEngine()->Resources());
    const int rows = (int(levels.size()) + kColumns - 1) / kColumns;
    Node* buttons = Place(root, "Levels", {0.5f, 0.5f}, {0, 15},
                          {kColumns * kLevelButton.x + (kColumns - 1) * kLevelGap.x,
                           float(rows) * kLevelButton.y + float(std::max(0, rows - 1)) * kLevelGap.y});
    Node* first = nullptr;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelEntry& level = levels[i];
        const int column = int(i) % kColumns, row = int(i) / kColumns;
        const Vec2 position{float(column) * (kLevelButton.x + kLevelGap.x) + kLevelButton.x * 0.5f,
                            -(float(row) * (kLevelButton.y + kLevelGap.y) + kLevelButton.y * 0.5f)};
        // The first level is open from the start; the menu opens the others.
        const bool open = i == 0;
        Node* button =
            LevelButton(*buttons, level.number, open ? level.category : "", open, level.scene, {0, 1},
                        position, kLevelButton, i > 0 ? levels[i - 1].scene : std::string());
        // The small picture in the corner tells which game the level plays.
        if (const std::string icon = LevelGameIcon(level.game); !icon.empty())
            Decoration(*Place(*button, "GameIcon", {0, 1}, {24, -22}, {34, 34}), icon);
        if (open) first = button;
    }
    // Back from a level, the focus waits on that level, so a child playing
    // with keys goes on from where they were.
    Node* chosen = first;
    const std::string& cameFrom = root.GetEngine()->PreviousSceneName();
    for (const LevelEntry& level : levels)
        if (level.scene == cameFrom)
            if (Node* played = buttons->Child("Button" + std::to_string(level.number))) chosen = played;
    focus->firstSelected = chosen;
    auto* select = buttons->AddComponent<FocusSelection>();
    select->selectedButton = chosen;

    // The bottom row sits above the banner strip.
    SoundSwitch(root, "SoundSwitch", {0, 0}, {110, 140}, 96);

    Node* extras = IconWordButton(root, "ButtonExtra", "更多遊戲", {0.5f, 0}, {0, 140}, {320, 90},
                                  palette::Grass, "UI/games");
    NavigateOnClick(*extras, "KipMenu", 0.5f);
    if (cameFrom == "KipMenu") focus->firstSelected = select->selectedButton = extras;

    Node* quit =
        IconWordButton(root, "ButtonQuit", "離開", {1, 0}, {-140, 140}, {220, 90}, palette::Berry, "UI/exit");
    AddMenuButtonSound(*quit);

    Node* controller = ServiceNode(root, "MenuController");
    controller->AddComponent<LevelScript>()->levels = levels;
    auto* back = controller->AddComponent<HandlingBack>();
    QuitDialog(root, *back);
    // The button asks first, as the back key does: one stray tap must not
    // close the game on a child.
    Handle<HandlingBack> asker(back);
    quit->Get<Button>()->AddListener([asker] {
        if (HandlingBack* b = asker.Get()) b->AskToQuit();
    });

    AddService<AdmobController>(root, "Admob");

    // The parents' corner, small in a corner, behind the gate.
    Engine* engine = root.GetEngine();
    MakeButton(root, "ButtonParents", "家長專區", {1, 1}, {-110, -50}, {180, 64}, palette::Cream,
               [engine] { ParentalGate::Ask(*engine, [engine] { engine->LoadScene(kParentsScene); }); })
        ->Child("Text")
        ->Get<Text>()
        ->Edit()
        .fontSize = 28;
    AddParentalGate(root);
}

}  // namespace

NADI_SCENE("Nadi_StartMenu", BuildStartMenu);

}  // namespace nadi
