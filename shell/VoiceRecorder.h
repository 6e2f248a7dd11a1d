#pragma once
// The page where a parent records the words the game says in their own
// voice. Words come in groups (a category's pictures, a pair set, the level
// names); a page shows a few rows, each with the word, its picture, whether it
// is recorded, and buttons to record, hear and delete it.
//
// Recording is held: the record button's pointer press starts a take and the
// release ends it. From the keyboard or a gamepad, Enter on the record button
// starts and a second Enter stops. A take is trimmed, evened out and cut at
// five seconds before it is kept; a silent take keeps nothing.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandler.h"

namespace nadi {

class Node;
class Text;
class Image;
class Button;

struct VoiceWord {
    std::string text;     // what the game says, and the recording's name
    std::string picture;  // "Images/<name>", or empty
};

struct VoiceGroup {
    std::string name;  // the tab's label
    std::vector<VoiceWord> words;
};

class VoiceRecorder : public Component {
    NADI_COMPONENT(VoiceRecorder)
public:
    struct Row {
        Handle<Node> root;
        Handle<Text> word;
        Handle<Image> picture;
        Handle<Text> status;
        Handle<Button> record, play, remove;
    };

    std::vector<VoiceGroup> groups;
    std::vector<Row> rows;         // the page's rows, top first
    Handle<Text> notice;           // no microphone, a take cut short, a silent take
    Handle<Text> help;             // how to record, or how to drop WAV files in without a microphone
    Handle<Text> helpPath;         // and where they go, as a file's path
    Handle<Text> pageLabel;        // "1 / 4"
    Handle<Text> groupLabel;

    VoiceRecorder();
    void Start() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

    void ShowGroup(int group);
    void NextPage();
    void PreviousPage();
    void NextGroup() { ShowGroup((group + 1) % std::max<int>(1, int(groups.size()))); }
    void PreviousGroup() { ShowGroup((group + int(groups.size()) - 1) % std::max<int>(1, int(groups.size()))); }
    // The row's take begins; the same row's EndTake keeps it.
    void BeginTake(int row);
    void EndTake();
    // Enter on a record button: start, or stop the take under way.
    void ToggleTake(int row);
    void Play(int row);
    void Remove(int row);
    // Turns to the first word after those shown that has no recording yet,
    // in this group or the next ones; says so when every word has one.
    void NextUnrecorded();

    bool Recording() const { return recordingRow >= 0; }
    int Group() const { return group; }
    int Page() const { return page; }
    int PageCount() const;
    const VoiceWord* WordAt(int row) const;

private:
    bool microphone = false;  // the capture service can record
    void Refresh();
    void Say(const std::string& text);

    int group = 0;
    int page = 0;
    int recordingRow = -1;
};

// Sits on a record button: the press starts the take, the release ends it.
class HoldToRecord : public Component, public PointerHandler {
    NADI_COMPONENT(HoldToRecord)
public:
    Handle<VoiceRecorder> page;
    int row = 0;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void RemapReferences(const CloneMap& map) override;
};

}  // namespace nadi
