// 錄我的聲音: the page where a parent records the game's words in their own
// voice. Every word the game says is here, in groups: each level's pictures,
// the pair game's word sets and the level names.
#include <set>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "app/kit/CategoryFile.h"
#include "app/kit/MenuKit.h"
#include "app/kit/PairFile.h"
#include "platform/services/IResources.h"
#include "shell/FocusSelection.h"
#include "shell/HandlingBack.h"
#include "shell/LevelTable.h"
#include "shell/VoiceRecorder.h"
#include "zar/ZarXmlReader.h"

namespace nadi {

namespace {

// Builds the recording page in two halves: one gathers the words to record from the level table,
// the pair and category files and the quiz document, the other lays out the widgets. A
// VoiceRecorder on the page ties them together, holding the word groups and handles to the labels,
// pictures and buttons. The rows are a fixed set of widgets, not one per word, and their buttons
// pass the recorder only a row index. The recorder must therefore exist before the rows and
// buttons that refer to it.
constexpr int kRows = 5;
constexpr const char* kBackScene = "Nadi_Parents";  // the parents' corner it is opened from

// Groups come out in a fixed order: the levels' categories as the table lists them, 相反 if no level
// uses it, the level names, then the quiz. In each word the second field is a picture path, empty
// where there is none.
std::vector<VoiceGroup> WordGroups(IResources& resources) {
    std::vector<VoiceGroup> groups;
    VoiceGroup levelNames{"關卡名稱", {}};
    std::set<std::string> seenCategories;
    for (const LevelEntry& level : LevelTable::Read(resources)) {
        // Levels may share a category; insert reports false on a repeat, so its name and words are
        // listed once.
        if (!seenCategories.insert(level.category).second) continue;
        // Added before the words are read, so a category that yields no words can still have its
        // name recorded.
        levelNames.words.push_back({level.category, ""});
        VoiceGroup group{level.category, {}};
        // A pair file takes precedence: when one exists, the category file is not read.
        if (PairFile::Exists(resources, level.category)) {
            for (const auto& pair : PairFile::Read(resources, level.category)) {
                group.words.push_back({pair.firstText, ""});
                group.words.push_back({pair.secondText, ""});
            }
        } else {
            for (const CategoryEntry& entry : CategoryFile::Read(resources, level.category))
                group.words.push_back({entry.name, "Images/" + entry.name});
        }
        if (!group.words.empty()) groups.push_back(std::move(group));
    }
    // A level that uses 相反 has already had its pairs added by the loop, and a second group would
    // repeat them.
    if (PairFile::Exists(resources, "相反") && !seenCategories.count("相反")) {
        VoiceGroup opposites{"相反", {}};
        for (const auto& pair : PairFile::Read(resources, "相反")) {
            opposites.words.push_back({pair.firstText, ""});
            opposites.words.push_back({pair.secondText, ""});
        }
        groups.push_back(std::move(opposites));
    }
    groups.push_back(std::move(levelNames));

    // The quiz reads its questions, answers and follow-ups aloud.
    if (auto text = resources.ReadText("quiz/questions.xml")) {
        ZarXmlReadOptions options;
        options.warnAboutOverflow = false;
        const ZarXmlReadResult read = ZarXmlReader::Read(*text, nullptr, options);
        VoiceGroup quiz{"問答", {}};
        // Spans the whole quiz, not one question: answers A, B and then B, C give A, B, C. It
        // ignores the earlier groups, so a word from a level can appear here again.
        std::set<std::string> seen;
        auto add = [&](const std::string& said) {
            if (!said.empty() && seen.insert(said).second) quiz.words.push_back({said, ""});
        };
        if (read.questions)
            for (const auto& q : *read.questions) {
                add(q.question);
                for (const auto& a : q.answers) add(a.answer);
                add(q.followup);
            }
        if (!quiz.words.empty()) groups.push_back(std::move(quiz));
    }
    return groups;
}

// Appends the row's handles to page.rows and returns the record button for the initial focus. Call
// it with i counting up from 0, so that a row's place in page.rows equals the index its buttons
// pass.
Node* RowOf(Node& list, VoiceRecorder& page, int i, float y) {
    using namespace kit;
    Node* row = Place(list, "Row" + std::to_string(i), {0.5f, 1}, {0, y}, {1060, 84});
    AddPanel(*row, palette::Cream);
    VoiceRecorder::Row handles;
    handles.root = row;
    Node* picture = Place(*row, "Picture", {0, 0.5f}, {60, 0}, {72, 72});
    handles.picture = Handle<Image>(Decoration(*picture, ""));
    Node* word = Label(*row, "Word", "", {0, 0.5f}, {250, 0}, {260, 76}, 44, palette::Ink);
    word->Get<Text>()->Edit().bold = true;
    word->Get<Text>()->Edit().zhuyin = true;  // the parent sees how the game reads the word
    handles.word = Handle<Text>(word->Get<Text>());
    handles.status = Handle<Text>(Label(*row, "Status", "", {0, 0.5f}, {470, 0}, {120, 60}, 26)->Get<Text>());

    // Measured from the right edge, the three buttons span -495 to -305, -285 to -155 and -145 to
    // -15; widening one means moving its neighbours.
    Node* record = MakeButton(*row, "ButtonRecord", "按住錄音", {1, 0.5f}, {-400, 0}, {190, 70}, palette::Berry,
                              [&page, i] { page.ToggleTake(i); });
    // A press and its release on the button itself record; the keyboard's
    // Enter reaches the button underneath and toggles.
    Node* hold = Fill(*record, "Hold");
    // Fully transparent, so the button below stays visible while this image takes the pointer.
    AddImage(*hold, "", Color(0, 0, 0, 0));
    auto* holdToRecord = hold->AddComponent<HoldToRecord>();
    holdToRecord->page = Handle<VoiceRecorder>(&page);
    holdToRecord->row = i;
    handles.record = Handle<Button>(record->Get<Button>());
    handles.play = Handle<Button>(
        MakeButton(*row, "ButtonPlay", "聽", {1, 0.5f}, {-220, 0}, {130, 70}, palette::Grass, [&page, i] { page.Play(i); })
            ->Get<Button>());
    handles.remove = Handle<Button>(MakeButton(*row, "ButtonDelete", "刪除", {1, 0.5f}, {-80, 0}, {130, 70},
                                               palette::Locked, [&page, i] { page.Remove(i); })
                                        ->Get<Button>());
    // The handles are copied here, so all of them must be filled in first.
    page.rows.push_back(handles);
    return record;
}

void BuildVoicePage(Node& root) {
    using namespace kit;
    Backdrop(root);
    SoundNode(root);
    FocusManager* focus = AddFocus(root);
    auto* page = AddService<VoiceRecorder>(root, "VoiceRecorder");
    page->groups = WordGroups(root.GetEngine()->Resources());

    Label(root, "Title", "錄我的聲音", {0, 1}, {230, -50}, {420, 70}, 52, palette::Ink)
        ->Get<Text>()
        ->Edit()
        .bold = true;
    page->help = Handle<Text>(Label(root, "Help", "按住「按住錄音」說出詞語，放開就存好。", {1, 1},
                                    {-400, -40}, {760, 44}, 26, palette::Ink)
                                  ->Get<Text>());
    page->helpPath = Handle<Text>(
        Label(root, "HelpPath", "", {1, 1}, {-400, -82}, {760, 34}, 20, palette::Ink)->Get<Text>());

    Node* previousGroup = MakeButton(root, "ButtonPreviousGroup", "◀", {0.5f, 1}, {-260, -122}, {90, 64}, palette::Sun);
    // The action is named by a string, so renaming it in the recorder means changing it here too.
    OnClickCall(*previousGroup, *page, "PreviousGroup");
    Node* groupName = Label(root, "Group", "", {0.5f, 1}, {0, -122}, {420, 64}, 34, palette::Ink);
    groupName->Get<Text>()->Edit().bold = true;
    page->groupLabel = Handle<Text>(groupName->Get<Text>());
    Node* nextGroup = MakeButton(root, "ButtonNextGroup", "▶", {0.5f, 1}, {260, -122}, {90, 64}, palette::Sun);
    OnClickCall(*nextGroup, *page, "NextGroup");

    Node* nextUnrecorded = MakeButton(root, "ButtonNextUnrecorded", "下一個還沒錄的", {1, 1}, {-150, -122},
                                      {240, 64}, palette::Grape);
    OnClickCall(*nextUnrecorded, *page, "NextUnrecorded");

    Node* list = Place(root, "Rows", {0.5f, 1}, {0, -160}, {1060, 450}, {0.5f, 1});
    Node* firstRecord = nullptr;
    for (int i = 0; i < kRows; ++i) {
        // Rows are 84 high at a step of 90, leaving gaps of 6. The last one, i = 4, is centred at
        // -402 and ends at -444, just inside the list's 450; a larger kRows needs a taller list.
        Node* record = RowOf(*list, *page, i, -42 - float(i) * 90);
        if (!firstRecord) firstRecord = record;
    }

    Node* previousPage = MakeButton(root, "ButtonPreviousPage", "上一頁", {0.5f, 0}, {-200, 50}, {170, 70}, palette::Ocean);
    OnClickCall(*previousPage, *page, "PreviousPage");
    page->pageLabel = Handle<Text>(Label(root, "Page", "", {0.5f, 0}, {0, 50}, {160, 60}, 32)->Get<Text>());
    Node* nextPage = MakeButton(root, "ButtonNextPage", "下一頁", {0.5f, 0}, {200, 50}, {170, 70}, palette::Ocean);
    OnClickCall(*nextPage, *page, "NextPage");
    // Left of 上一頁 (which starts 285 left of the centre), never under it.
    page->notice = Handle<Text>(
        Label(root, "Notice", "", {0, 0}, {180, 50}, {320, 60}, 28, palette::Berry)->Get<Text>());

    Node* back = MakeButton(root, "ButtonBack", "返回", {1, 0}, {-130, 50}, {200, 80}, palette::Berry, {}, "UI/back");
    NavigateOnClick(*back, kBackScene, 0.3f);
    // Uses the same constant as the button above, so both ways back lead to one scene.
    ServiceNode(root, "Back")->AddComponent<HandlingBack>()->backScene = kBackScene;

    focus->firstSelected = firstRecord;
    list->AddComponent<FocusSelection>()->selectedButton = firstRecord;
}

}  // namespace

NADI_SCENE("Nadi_ParentsVoice", BuildVoicePage);

}  // namespace nadi
