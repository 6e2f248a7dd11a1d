#pragma once
// Where each child's files are: the game's storage, settings and history
// stand in front of the chosen child's folder and are pointed at another
// child's when a child is chosen (誰要玩？). The data folder itself is the
// first child's, so a folder from before profiles plays on unchanged.
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "shell/ChildProfiles.h"

namespace nadi {

class IStorage;
class ISettings;
class IHistory;

class ProfileFolders {
public:
    explicit ProfileFolders(std::string dataFolder);
    ~ProfileFolders();

    // The services of the first child; the same objects follow every later choice.
    std::shared_ptr<IStorage> Storage() const;
    std::shared_ptr<ISettings> Settings() const;
    std::shared_ptr<IHistory> History() const;
    // The whole data folder, where the list of children is kept.
    std::shared_ptr<IStorage> Root() const { return root; }

    // From now on the services read and write this child's folder.
    void Use(const ChildProfile& child);
    std::string FolderOf(const ChildProfile& child) const;

    // The profiles on the engine's kept nodes, wired to these folders.
    void Install(Engine& engine);

private:
    void ClearOtherFolders() const;
    struct Forwarders;
    std::string dataFolder;
    std::shared_ptr<IStorage> root;
    std::unique_ptr<Forwarders> forward;
};

}  // namespace nadi
