/*
 * Runs a page of rows on which words are recorded, played and removed. The group and page numbers
 * choose the words on show, and WordAt is the one mapping from a row to its word, used by drawing
 * and actions alike. A take runs from BeginTake to EndTake; meanwhile recordingRow holds its row,
 * and paging, playing and removing do nothing, so the row still means the same word when the take
 * is saved. Refresh redraws the rows from the stored recordings after a change. HoldToRecord ties
 * a take to a pointer press and release.
 */
#include "shell/VoiceRecorder.h"

#include <algorithm>

#include "platform/core/Catalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/services/ICapture.h"
#include "platform/services/IResources.h"
#include "platform/services/ISpeech.h"
#include "platform/services/IStorage.h"
#include "platform/services/VoiceRecordings.h"
#include "platform/services/VoiceTake.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi {

namespace {
const char* const kNoMicrophone = "沒有找到麥克風";
const char* const kDropWavFiles = "沒有麥克風也可以：把每個詞語錄成聲音檔，用詞語當檔名，放進下面的資料夾：";
const char* const kRecording = "錄音中…放開就存好";
const char* const kCut = "錄音超過 5 秒，後面剪掉了";
const char* const kSilent = "沒有聽到聲音，請再錄一次";
const char* const kSaved = "存好了";
const char* const kNotSaved = "存不起來，請再試一次";
}  // namespace

// The operations registered here take no argument; those that need a row, such as BeginTake, are
// called directly.
VoiceRecorder::VoiceRecorder() {
    RegisterOperation("NextPage", &VoiceRecorder::NextPage);
    RegisterOperation("PreviousPage", &VoiceRecorder::PreviousPage);
    RegisterOperation("NextGroup", &VoiceRecorder::NextGroup);
    RegisterOperation("PreviousGroup", &VoiceRecorder::PreviousGroup);
    RegisterOperation("NextUnrecorded", &VoiceRecorder::NextUnrecorded);
}

void VoiceRecorder::Start() {
    ICapture* capture = GetEngine().Capture();
    // Read once, for the notice and the record buttons; BeginTake asks the device again, so a
    // microphone that has gone since is still noticed.
    microphone = capture && capture->Available();
    if (Text* n = notice.Get()) n->SetText(microphone ? "" : Shown(kNoMicrophone));
    // Without a microphone the words can still get a voice: files dropped in by hand.
    if (!microphone) {
        if (Text* h = help.Get()) h->SetText(Shown(kDropWavFiles));
        VoiceRecordings* voices = GetEngine().Voices();
        // The path ends in a sample file, which shows that the word itself is the file name.
        if (Text* p = helpPath.Get(); p && voices) p->SetText(voices->SaveFolder() + "/蘋果.wav");
    }
    // Comes last because the redraw reads the microphone flag set above.
    ShowGroup(0);
}

void VoiceRecorder::OnDisable() {
    // Leaving mid-take keeps nothing half-recorded.
    if (recordingRow >= 0)
        if (ICapture* capture = GetEngine().Capture()) capture->Stop();
    // With the row cleared, a pointer release that arrives later finds no take to end.
    recordingRow = -1;
}

// After cloning, the copy's handles must lead to the copied nodes. A handle added to Row or to the
// recorder needs its own line here, or the copy would go on using the original's node.
void VoiceRecorder::RemapReferences(const CloneMap& map) {
    for (Row& r : rows) {
        map.Remap(r.root);
        map.Remap(r.word);
        map.Remap(r.picture);
        map.Remap(r.status);
        map.Remap(r.record);
        map.Remap(r.play);
        map.Remap(r.remove);
    }
    map.Remap(notice);
    map.Remap(help);
    map.Remap(helpPath);
    map.Remap(pageLabel);
    map.Remap(groupLabel);
}

// Rounds up: 13 words on 6 rows give (13 + 5) / 6 = 3 pages. The result is at least 1, even for an
// empty group, because the paging methods take a remainder by it.
int VoiceRecorder::PageCount() const {
    if (groups.empty() || rows.empty()) return 1;
    const int n = int(groups[size_t(group)].words.size());
    return std::max(1, (n + int(rows.size()) - 1) / int(rows.size()));
}

// Pages count from 0: page 2 with 6 rows puts row 1 at word 13. Rows past the last word get null.
// The pointer leads into the group's own list, so it holds only while that list is unchanged.
const VoiceWord* VoiceRecorder::WordAt(int row) const {
    if (groups.empty() || row < 0 || row >= int(rows.size())) return nullptr;
    const auto& words = groups[size_t(group)].words;
    const size_t i = size_t(page) * rows.size() + size_t(row);
    return i < words.size() ? &words[i] : nullptr;
}

void VoiceRecorder::ShowGroup(int g) {
    if (Recording()) return;
    if (groups.empty()) return;
    // A number out of range lands on the nearest group instead of failing.
    group = std::clamp(g, 0, int(groups.size()) - 1);
    page = 0;
    Refresh();
}

void VoiceRecorder::NextUnrecorded() {
    VoiceRecordings* voices = GetEngine().Voices();
    if (Recording() || groups.empty() || rows.empty() || !voices) return;
    const size_t perPage = rows.size();
    const size_t groupCount = groups.size();
    // From the word after this page, through every group once and back to this one's start.
    size_t g = size_t(group), w = (size_t(page) + 1) * perPage;
    // One pass more than there are groups, since the current one is visited twice: first from the
    // word after this page, last from its start. With 3 groups and group 1 on show the order is 1,
    // 2, 0, 1. Words on the current page are thus found last.
    for (size_t looked = 0; looked <= groupCount; ++looked) {
        const auto& words = groups[g].words;
        for (; w < words.size(); ++w)
            if (!voices->Has(words[w].text)) {
                group = int(g);
                // Turns the word's place into its page: word 14 with 6 rows is on page 2, the
                // third.
                page = int(w / perPage);
                Refresh();
                return;
            }
        g = (g + 1) % groupCount;
        w = 0;
    }
    Say("每個詞語都錄好了");
}

void VoiceRecorder::NextPage() {
    if (Recording()) return;
    page = (page + 1) % PageCount();
    Refresh();
}

void VoiceRecorder::PreviousPage() {
    if (Recording()) return;
    // Adding the page count first keeps the remainder from going negative: from page 0 of 3, (0 +
    // 3 - 1) % 3 gives 2, the last page.
    page = (page + PageCount() - 1) % PageCount();
    Refresh();
}

void VoiceRecorder::Refresh() {
    VoiceRecordings* voices = GetEngine().Voices();
    IResources& resources = GetEngine().Resources();
    for (int i = 0; i < int(rows.size()); ++i) {
        const Row& row = rows[size_t(i)];
        Node* root = row.root.Get();
        if (!root) continue;
        const VoiceWord* word = WordAt(i);
        if (!word) {
            root->Hide();
            continue;
        }
        root->Show();
        if (Text* t = row.word.Get()) t->SetText(word->text);
        if (Image* p = row.picture.Get()) {
            // Rows are reused from page to page, so a word without a picture must clear the one
            // left by the word before it.
            p->SetPicture(word->picture.empty() ? Picture{} : resources.LoadPicture(word->picture));
            if (p->picture) p->GetNode().Show();
            else p->GetNode().Hide();
        }
        // A broken file still counts as present: its status says it is broken, and the remove
        // button stays on so that it can be deleted.
        const bool has = voices && voices->Has(word->text);
        const bool broken = has && voices->Broken(word->text);
        if (Text* s = row.status.Get()) s->SetText(Shown(broken ? "檔案壞了" : has ? "已錄音" : "還沒錄"));
        // A record button that cannot record looks switched off.
        if (Button* b = row.record.Get()) b->interactable = microphone;
        if (Button* b = row.play.Get()) b->interactable = true;  // the game's own voice speaks an unrecorded word
        if (Button* b = row.remove.Get()) b->interactable = has;
    }
    if (Text* l = pageLabel.Get()) l->SetText(std::to_string(page + 1) + " / " + std::to_string(PageCount()));
    if (Text* l = groupLabel.Get(); l && !groups.empty()) {
        // How far this group is: the words with a recording of all of its words.
        const auto& words = groups[size_t(group)].words;
        // Asks about every word of the group on each redraw, not just those on the page. Without a
        // recordings service the count is 0.
        const auto recorded = voices ? std::count_if(words.begin(), words.end(),
                                                     [&](const VoiceWord& w) { return voices->Has(w.text); })
                                     : 0;
        l->SetText(Shown("{0}（已錄 {1} / {2}）", {groups[size_t(group)].name, std::to_string(recorded),
                                                   std::to_string(words.size())}));
    }
}

// Applies Shown itself, so callers pass the plain text.
void VoiceRecorder::Say(const std::string& text) {
    if (Text* n = notice.Get()) n->SetText(Shown(text));
}

void VoiceRecorder::BeginTake(int row) {
    // Refuses a second take and a row without a word; the latter check also keeps the row index
    // below in range.
    if (Recording() || !WordAt(row)) return;
    ICapture* capture = GetEngine().Capture();
    if (!capture || !capture->Available()) {
        Say(kNoMicrophone);
        return;
    }
    GetEngine().Speech().Stop();  // the game's voice must not end up in the take
    if (!capture->Start()) {
        Say(kNoMicrophone);
        return;
    }
    // Set only once the capture has started, so a failed start leaves no take behind and the later
    // release does nothing.
    recordingRow = row;
    Say(kRecording);
    if (Text* s = rows[size_t(row)].status.Get()) s->SetText(Shown("錄音中"));
}

void VoiceRecorder::EndTake() {
    if (!Recording()) return;
    const int row = recordingRow;
    // Cleared before the checks below, so the recorder is idle again whichever way this ends.
    recordingRow = -1;
    ICapture* capture = GetEngine().Capture();
    const VoiceWord* word = WordAt(row);
    if (!capture || !word) return;
    const int rate = capture->SampleRate();
    const VoiceTake take = PrepareVoiceTake(capture->Stop(), rate);
    VoiceRecordings* voices = GetEngine().Voices();
    // A silent take never reaches Save, so it cannot replace an earlier recording. A take that was
    // cut is saved all the same, with its own notice.
    if (take.silent) {
        Say(kSilent);
    } else if (!voices || !voices->Save(word->text, take)) {
        Say(kNotSaved);
    } else {
        Say(take.cut ? kCut : kSaved);
        Log::Info("[Voice] Recorded " + VoiceRecordings::Label(word->text));
    }
    Refresh();
}

void VoiceRecorder::ToggleTake(int row) {
    // While a take runs the row is ignored: a press on another row ends the take and saves it for
    // the row it began on.
    if (Recording()) EndTake();
    else BeginTake(row);
}

void VoiceRecorder::Play(int row) {
    if (Recording()) return;
    const VoiceWord* word = WordAt(row);
    if (!word) return;
    ISpeech& speech = GetEngine().Speech();
    // Stopping first lets the word be heard at once instead of waiting behind speech still in the
    // queue.
    speech.Stop();
    speech.Queue(word->text);
}

void VoiceRecorder::Remove(int row) {
    if (Recording()) return;
    const VoiceWord* word = WordAt(row);
    VoiceRecordings* voices = GetEngine().Voices();
    if (!word || !voices) return;
    // The notice appears only when something was removed, but the rows are redrawn either way to
    // match what is stored.
    if (voices->Remove(word->text)) Say("刪掉了");
    Refresh();
}

void HoldToRecord::OnPointerDown(const PointerEventData&) {
    if (VoiceRecorder* p = page.Get()) p->BeginTake(row);
}

void HoldToRecord::OnPointerUp(const PointerEventData&) {
    // A release also follows a press that BeginTake refused; EndTake then finds no take and
    // returns.
    if (VoiceRecorder* p = page.Get()) p->EndTake();
}

// Only the handle to the page needs remapping; the row is a plain number and stays right in a
// copy.
void HoldToRecord::RemapReferences(const CloneMap& map) { map.Remap(page); }

}  // namespace nadi
