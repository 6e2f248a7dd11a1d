#pragma once
// A parent's own recordings of the words the game says: one WAV file a word,
// named by the word, in a voice folder. A child's folder may come first and
// the family's shared one after it. Files recorded elsewhere can be dropped
// in; a name that is not a plain file name finds nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Assets.h"
#include "platform/services/IStorage.h"
#include "platform/services/VoiceTake.h"

namespace nadi {

class VoiceRecordings {
public:
    // Folders in the order they are asked; a take is saved into the first.
    explicit VoiceRecordings(std::vector<std::shared_ptr<IStorage>> folders);
    // The child who plays now: their data folder's own voice/ comes first
    // (when it is not one of the folders already), so a child's recordings
    // win over the family's, and a take is saved for that child.
    void FollowChild(std::shared_ptr<IStorage> childData) { child = std::move(childData); }

    // "蘋果.wav", or nothing for a word that would name a path.
    static std::optional<std::string> FileName(std::string_view word);
    // How logs and pages name a recording: "voice/蘋果.wav".
    static std::string Label(std::string_view word);

    bool Has(std::string_view word) const;
    // Where a new recording goes (and where a parent drops files in), or empty.
    std::string SaveFolder() const;
    // A file is there for the word but cannot be played (not a WAV, empty, too large).
    bool Broken(std::string_view word) const;
    // The recording, decoded; a broken or oversized file logs a warning and
    // finds nothing, so the synthesized voice speaks instead.
    std::optional<AudioClip> Load(std::string_view word) const;
    bool Save(std::string_view word, const VoiceTake& take);
    bool Remove(std::string_view word);

    // Dropped-in files longer than this are not read (a minute of CD audio).
    static constexpr std::uintmax_t kMaxFileBytes = 12u * 1024u * 1024u;

private:
    std::vector<std::shared_ptr<IStorage>> Folders() const;
    std::optional<AudioClip> Read(std::string_view word, bool warn) const;

    std::vector<std::shared_ptr<IStorage>> folders;
    std::shared_ptr<IStorage> child;
    mutable std::shared_ptr<IStorage> childVoice;  // the child's voice/, made when first asked
};

}  // namespace nadi
