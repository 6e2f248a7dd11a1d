/*
 * Reads and rewrites the list of children and tracks which of them is playing. Install makes the
 * component and runs Load, which leaves at least one child in the list, so Current has an element
 * to return. Add, Rename and Remove change the list in memory, call Save, and put the old state
 * back if the write fails. Load sets current without calling onSelect; the callback runs only
 * through Select.
 */
#include "shell/ChildProfiles.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/OutsideText.h"
#include "platform/core/TextTable.h"
#include "platform/services/IStorage.h"

namespace nadi {

namespace {
// A name or picture is one line of one column: no tabs or line breaks.
std::string OneField(std::string_view s) {
    std::string out(s);
    // A tab inside a name would push the picture into a later column when Parse splits the line,
    // so each such character becomes one space.
    std::replace_if(out.begin(), out.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return out;
}
}  // namespace

ChildProfiles* ChildProfiles::Of(const Engine& engine) {
    const Node* node = engine.PersistentRoot().Child(kNodeName);
    return node ? node->Get<ChildProfiles>() : nullptr;
}

ChildProfiles& ChildProfiles::Install(Engine& engine, std::shared_ptr<IStorage> folder) {
    // A second call keeps the first list and leaves the folder it was given unused.
    if (ChildProfiles* existing = Of(engine)) return *existing;
    Node* node = engine.PersistentRoot().AddChild(kNodeName);
    node->EditRect().sizeDelta = {0, 0};
    auto* profiles = node->AddComponent<ChildProfiles>();
    profiles->dataFolder = std::move(folder);
    profiles->Load();
    return *profiles;
}

std::vector<ChildProfile> ChildProfiles::Parse(std::string_view text) {
    std::vector<ChildProfile> out;
    std::set<int> ids;
    int beyond = 0;
    tsv::ForEachRow(text, [&](int, std::string_view line) {
        const auto fields = tsv::SplitTabs(line);
        if (fields.size() < 3) return;
        if (out.size() >= kMaxChildren) {
            ++beyond;
            return;
        }
        int id = 0;
        const std::string_view idText = tsv::Trim(fields[0]);
        const auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
        // Ids name folders: only small whole numbers, each once.
        if (ec != std::errc() || end != idText.data() + idText.size() || id < 1 || id > 999 || !ids.insert(id).second)
            return;
        ChildProfile child{id, std::string(tsv::Trim(fields[1])), std::string(tsv::Trim(fields[2]))};
        // Shown on a card: a name from a hand-edited list is cut like any outside text.
        if (OutsideText::Cut(child.name, OutsideText::kMaxNameCharacters))
            Log::Warning("[ChildProfiles] Child " + std::to_string(id) + "'s name in children.tsv is longer than " +
                         std::to_string(OutsideText::kMaxNameCharacters) + " characters; only the first " +
                         std::to_string(OutsideText::kMaxNameCharacters) + " are shown.");
        OutsideText::Cut(child.picture, OutsideText::kMaxNameCharacters);
        out.push_back(std::move(child));
    });
    if (beyond > 0)
        Log::Warning("[ChildProfiles] children.tsv has " + std::to_string(beyond) + " more line(s) than " +
                     std::to_string(kMaxChildren) + " children; only the first " + std::to_string(kMaxChildren) +
                     " play.");
    return out;
}

int ChildProfiles::NextIdIn(std::string_view text) {
    constexpr std::string_view kNext = "# next\t";
    const size_t at = text.find(kNext);
    // Only the first match counts, and it must begin a line.
    if (at == text.npos || (at > 0 && text[at - 1] != '\n')) return 0;
    const std::string_view number = text.substr(at + kNext.size());
    int id = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), id);
    (void)end;
    // 1000 is accepted because it is what nextId becomes once 999 has been given out; Add then
    // refuses new children.
    return ec == std::errc() && id > 1 && id <= 1000 ? id : 0;
}

std::string ChildProfiles::Format(const std::vector<ChildProfile>& list, int next) {
    std::string text = "# id\tname\tpicture\n";
    // Written ahead of the children because NextIdIn looks at the first match only: a child named
    // "# next" would otherwise be found before this line.
    if (next > 0) text += "# next\t" + std::to_string(next) + "\n";
    for (const ChildProfile& c : list)
        text += std::to_string(c.id) + "\t" + OneField(c.name) + "\t" + OneField(c.picture) + "\n";
    return text;
}

void ChildProfiles::Load() {
    int storedNext = 0;
    if (dataFolder && dataFolder->Exists(kListFile)) {
        const std::optional<std::uintmax_t> size = dataFolder->SizeOf(kListFile);
        if (size && *size > kMaxListBytes) {
            // Not read at all, and kept as it is: a new list begins beside it.
            const auto aside = dataFolder->MoveAside(kListFile);
            Log::Warning("[ChildProfiles] children.tsv is " + std::to_string(*size) + " bytes, more than a list of " +
                         std::to_string(kMaxChildren) + " children can be (" + std::to_string(kMaxListBytes) +
                         "); it was kept as " + aside.value_or("(could not move it)") + " and the first child plays.");
        } else if (auto text = dataFolder->ReadText(kListFile)) {
            children = Parse(*text);
            storedNext = NextIdIn(*text);
        }
        if (children.empty()) Log::Warning("[ChildProfiles] children.tsv names no child; the first child plays.");
    }
    nextId = storedNext;
    for (const ChildProfile& c : children) nextId = std::max(nextId, c.id + 1);
    // The highest of three values wins: ids 1 and 4 with a stored 7 give 7, and without a stored
    // number they give 5. The floor of 2 keeps id 1, whose folder is the data folder itself, from
    // going to a new child.
    nextId = std::max(nextId, 2);
    // With nobody on the list, the data folder itself is the first child's.
    if (children.empty()) {
        children.insert(children.begin(), ChildProfile{1, kFirstName, kFirstPicture});
        if (!Save()) Log::Warning("[ChildProfiles] Could not write children.tsv; one child plays this run.");
    }
    current = 0;
}

bool ChildProfiles::Save() const {
    return dataFolder && dataFolder->WriteText(kListFile, Format(children, nextId));
}

bool ChildProfiles::PictureTaken(std::string_view picture) const {
    return std::any_of(children.begin(), children.end(),
                       [&](const ChildProfile& c) { return c.picture == picture; });
}

void ChildProfiles::Select(size_t index) {
    if (index >= children.size()) return;
    current = index;
    Log::Info("[ChildProfiles] " + children[index].name + " plays (folder \"" + children[index].Subfolder() + "\")");
    // Runs after current is set, so a callback that asks for Current() gets the new child.
    if (onSelect) onSelect(children[index]);
}

bool ChildProfiles::Add(std::string name, std::string picture) {
    if (children.size() >= kMaxChildren || PictureTaken(picture) || nextId > 999) return false;
    // nextId goes up before Save, so the child and the raised number reach the file in one write:
    // with nextId 4 the child gets 4 and the file says 5. A failed write undoes both.
    children.push_back({nextId++, OneField(name), OneField(picture)});
    if (Save()) return true;
    children.pop_back();
    --nextId;
    return false;
}

bool ChildProfiles::Rename(size_t index, std::string name, std::string picture) {
    if (index >= children.size()) return false;
    // PictureTaken would count this child's own picture too, and a change of name alone would then
    // be refused.
    for (size_t i = 0; i < children.size(); ++i)
        if (i != index && children[i].picture == picture) return false;
    const ChildProfile before = children[index];
    children[index].name = OneField(name);
    children[index].picture = OneField(picture);
    if (Save()) return true;
    children[index] = before;
    return false;
}

bool ChildProfiles::Remove(size_t index) {
    if (index >= children.size() || children.size() < 2) return false;
    const ChildProfile gone = children[index];
    const std::vector<ChildProfile> before = children;
    children.erase(children.begin() + std::ptrdiff_t(index));
    if (!Save()) {
        children = before;
        return false;
    }
    Log::Info("[ChildProfiles] " + gone.name + " is off the list; their folder \"" + gone.Subfolder() +
              "\" stays as it was.");
    // Positions after the erased one move down by one: with current 2, removing index 0 makes it
    // 1, still the same child, so onSelect is not needed. If the playing child went, Select(0)
    // switches folders.
    if (index == current)
        Select(0);
    else if (index < current)
        --current;
    return true;
}

}  // namespace nadi
