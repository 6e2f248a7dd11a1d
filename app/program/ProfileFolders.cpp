/*
 * Gives the game one fixed set of storage, settings and history objects and swaps what lies behind
 * them when another child is chosen. Each forwarding object holds an inner service; Use builds the
 * services for a child's folder and puts them there, so holders of the outer objects need not be
 * told. The constructor already selects a default profile, and Install makes later choices call
 * Use. The root storage stays on the data folder throughout.
 */
#include "app/program/ProfileFolders.h"

#include <filesystem>

#include "platform/services/DiskStorage.h"
#include "platform/services/FileSettings.h"
#include "platform/services/IHistory.h"
#include "platform/services/ISettings.h"
#include "platform/services/IStorage.h"

#include "platform/history/SqliteHistory.h"

namespace nadi {

namespace {

// Each stands for the chosen child's own service and hands every call on.
class ChildStorage final : public IStorage {
public:
    // Has to be set before the first call, as there is no null check here; the constructor of
    // ProfileFolders sees to that through Use.
    std::shared_ptr<IStorage> inner;
    std::string DataFolder() const override { return inner->DataFolder(); }
    bool Exists(std::string_view name) const override { return inner->Exists(name); }
    std::optional<std::string> ReadText(std::string_view name) const override { return inner->ReadText(name); }
    std::optional<std::uintmax_t> SizeOf(std::string_view name) const override { return inner->SizeOf(name); }
    bool WriteText(std::string_view name, std::string_view text) override { return inner->WriteText(name, text); }
    std::optional<std::string> MoveAside(std::string_view name) override { return inner->MoveAside(name); }
    bool Remove(std::string_view name) override { return inner->Remove(name); }
    std::vector<std::string> Names(std::string_view prefix) const override { return inner->Names(prefix); }
    WriteProblem LastWriteProblem() const override { return inner->LastWriteProblem(); }
};

class ChildSettings final : public ISettings {
public:
    std::shared_ptr<ISettings> inner;
    float GetFloat(std::string_view key, float defaultValue) const override { return inner->GetFloat(key, defaultValue); }
    std::optional<float> Find(std::string_view key) const override { return inner->Find(key); }
    bool HasKey(std::string_view key) const override { return inner->HasKey(key); }
    void SetFloat(std::string_view key, float value) override { inner->SetFloat(key, value); }
    void DeleteKey(std::string_view key) override { inner->DeleteKey(key); }
    void Flush() override { inner->Flush(); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        return inner->GetString(key, defaultValue);
    }
};

// Without a history backend the child's history is simply not kept.
class ChildHistory final : public IHistory {
public:
    // May be null, unlike the other two: then records are dropped, the lists come back empty, and
    // StartOver and Restore report false.
    std::shared_ptr<IHistory> inner;
    void RecordAnswer(const AnswerRecord& a) override {
        if (inner) inner->RecordAnswer(a);
    }
    void RecordGame(const GameRecord& g) override {
        if (inner) inner->RecordGame(g);
    }
    void Flush() override {
        if (inner) inner->Flush();
    }
    std::vector<SceneProgress> Progress() override { return inner ? inner->Progress() : std::vector<SceneProgress>{}; }
    std::vector<MissedWord> MostMissed(int limit) override {
        return inner ? inner->MostMissed(limit) : std::vector<MissedWord>{};
    }
    bool StartOver() override { return inner && inner->StartOver(); }
    bool Restore(const std::string& backupName) override { return inner && inner->Restore(backupName); }
};

}  // namespace

// Made once and kept as long as ProfileFolders. Only the inner pointers change, so a pointer
// handed out early follows every later choice.
struct ProfileFolders::Forwarders {
    std::shared_ptr<ChildStorage> storage = std::make_shared<ChildStorage>();
    std::shared_ptr<ChildSettings> settings = std::make_shared<ChildSettings>();
    std::shared_ptr<ChildHistory> history = std::make_shared<ChildHistory>();
};

// `root` is built from the member `dataFolder`, because the parameter has been moved from by then;
// this relies on `dataFolder` being declared first. Use comes last and fills the forwarders before
// anyone can ask for them.
ProfileFolders::ProfileFolders(std::string folder)
    : dataFolder(std::move(folder)), root(std::make_shared<DiskStorage>(dataFolder)),
      forward(std::make_unique<Forwarders>()) {
    ClearOtherFolders();
    Use(ChildProfile{});
}

void ProfileFolders::ClearOtherFolders() const {
    // The data folder's own were cleared as it opened; the voice folder and
    // every other child's folder (with theirs) are the game's too, held by
    // the same lock, and a write killed in any of them leaves its temp file.
    namespace fs = std::filesystem;
    DiskStorage::RemoveStaleTempFiles((fs::path(dataFolder) / "voice").string());
    std::error_code ec;
    // The error_code forms don't throw: with no "children" folder yet, `ec` is set and the loop
    // simply doesn't run.
    for (fs::directory_iterator it(fs::path(dataFolder) / "children", ec), end; !ec && it != end; it.increment(ec)) {
        // is_directory follows links, so links are left out separately; otherwise files in a
        // folder outside the data folder could be removed.
        if (!it->is_directory(ec) || it->is_symlink(ec)) continue;
        DiskStorage::RemoveStaleTempFiles(it->path().string());
        DiskStorage::RemoveStaleTempFiles((it->path() / "voice").string());
    }
}

// Defined here, where Forwarders is complete, as the unique_ptr needs that to delete it.
ProfileFolders::~ProfileFolders() = default;

std::shared_ptr<IStorage> ProfileFolders::Storage() const { return forward->storage; }
std::shared_ptr<ISettings> ProfileFolders::Settings() const { return forward->settings; }
std::shared_ptr<IHistory> ProfileFolders::History() const { return forward->history; }

std::string ProfileFolders::FolderOf(const ChildProfile& child) const {
    const std::string sub = child.Subfolder();
    // An empty subfolder means the data folder itself. With /d as the data folder, a subfolder
    // "children/x" gives /d/children/x.
    return sub.empty() ? dataFolder : (std::filesystem::path(dataFolder) / sub).string();
}

void ProfileFolders::Use(const ChildProfile& child) {
    const std::string folder = FolderOf(child);
    // The last child's history writes what it still holds before the next one's opens.
    if (forward->history->inner) forward->history->inner->Flush();
    // The data folder already has its storage in `root`, which is used again instead of opening a
    // second one on the same files.
    auto storage = child.Subfolder().empty() ? root : std::make_shared<DiskStorage>(folder);
    forward->storage->inner = storage;
    // Settings go through the new storage, so it has to exist first; the history is given the
    // folder's path instead.
    forward->settings->inner = std::make_shared<FileSettings>(storage);
    forward->history->inner = std::make_shared<SqliteHistory>(folder);
}

void ProfileFolders::Install(Engine& engine) {
    // The list of children is given `root` and not the forwarder, or it would move along with the
    // chosen child.
    ChildProfiles& profiles = ChildProfiles::Install(engine, root);
    // The callback keeps `this`, so this object must still be there whenever a child is chosen.
    profiles.onSelect = [this](const ChildProfile& child) { Use(child); };
}

}  // namespace nadi
