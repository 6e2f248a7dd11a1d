#pragma once
// The children who play on this computer: up to six, each with a name, a
// picture from the game's pictures and a data folder of their own (settings,
// puzzle save, history). The list is "children.tsv" in the data folder. The
// first child's folder is the data folder itself, so a folder from before
// profiles becomes the first child's as it is, nothing moved; the others live
// in "children/<id>/". The first start makes that first child silently.
// A removed child leaves the list but not the disk: their folder stays as it
// was, as the backup, and their number is never given out again (the list
// keeps the next number on a "# next" line), so a new child starts empty.
// No two children share a picture: the picture is how a child finds themself.
//
// It lives on a kept node for the whole run. The program says how a child's
// folder becomes the game's services (`onSelect`); scenes list, choose and
// add children through it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace nadi {

class Engine;
class IStorage;

struct ChildProfile {
    int id = 1;
    std::string name;     // "小兔子"
    std::string picture;  // a picture name: "兔子" shows Images/兔子
    // The folder's place inside the data folder: "" for the first child, else "children/<id>".
    std::string Subfolder() const { return id == 1 ? std::string() : "children/" + std::to_string(id); }
};

class ChildProfiles : public Component {
    NADI_COMPONENT(ChildProfiles)
public:
    static constexpr size_t kMaxChildren = 6;
    // Six lines of a name and a picture each; a larger list is no list of ours.
    static constexpr std::uintmax_t kMaxListBytes = 64 * 1024;
    static constexpr const char* kListFile = "children.tsv";
    static constexpr const char* kFirstName = "小朋友";
    static constexpr const char* kFirstPicture = "兔子";
    static constexpr const char* kNodeName = "ChildProfiles";

    // The run's profiles, or null when the program keeps none (tests, one folder).
    static ChildProfiles* Of(const Engine& engine);
    // Made by the program on the engine's kept nodes; reads (or starts) the list.
    static ChildProfiles& Install(Engine& engine, std::shared_ptr<IStorage> dataFolder);

    const std::vector<ChildProfile>& Children() const { return children; }
    const ChildProfile& Current() const { return children[current]; }
    size_t CurrentIndex() const { return current; }
    // Makes a child the one who plays: their folder becomes the game's.
    void Select(size_t index);
    // A new child; false when there are six already, the picture is taken or
    // the list cannot be written.
    bool Add(std::string name, std::string picture);
    // Another picture (and name) for a child; false when another child has it.
    bool Rename(size_t index, std::string name, std::string picture);
    // Takes a child off the list, their folder left as their backup. The only
    // child cannot be removed; when the one playing goes, the first plays.
    bool Remove(size_t index);
    bool PictureTaken(std::string_view picture) const;

    // The program's half: turns a child's folder into the game's services.
    std::function<void(const ChildProfile&)> onSelect;

    // The list file's text and its reading, for tests and the fuzzer.
    static std::vector<ChildProfile> Parse(std::string_view text);
    static std::string Format(const std::vector<ChildProfile>& children, int nextId = 0);
    // The "# next" line's number, or 0 when there is none.
    static int NextIdIn(std::string_view text);

private:
    void Load();
    bool Save() const;

    std::shared_ptr<IStorage> dataFolder;
    std::vector<ChildProfile> children;
    size_t current = 0;
    int nextId = 2;  // the number the next new child gets
};

}  // namespace nadi
