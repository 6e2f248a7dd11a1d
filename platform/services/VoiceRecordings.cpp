/*
 * Finds, decodes, saves and removes the WAV file that belongs to a word. Each operation first
 * turns the word into a file name and then asks Folders for the current search order, so a change
 * of child takes effect at the next call. Reading takes the first folder that has the file, while
 * saving and removing touch the front folder alone.
 */
#include "platform/services/VoiceRecordings.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/services/DiskStorage.h"
#include "platform/services/WavFile.h"

namespace nadi {

VoiceRecordings::VoiceRecordings(std::vector<std::shared_ptr<IStorage>> f) : folders(std::move(f)) {
    std::erase(folders, nullptr);
}

std::vector<std::shared_ptr<IStorage>> VoiceRecordings::Folders() const {
    if (!child) return folders;
    const std::string path = child->DataFolder() + "/voice";
    // Listing the same folder twice would gain nothing, so the given order stays as it is.
    for (const auto& f : folders)
        if (f->DataFolder() == path) return folders;  // the first child's folder is the family's
    // The storage is kept between calls and made anew when the path changes, as it does for
    // another child.
    if (!childVoice || childVoice->DataFolder() != path) childVoice = std::make_shared<DiskStorage>(path, "the parent's recordings are not kept");
    std::vector<std::shared_ptr<IStorage>> all{childVoice};
    all.insert(all.end(), folders.begin(), folders.end());
    return all;
}

std::optional<std::string> VoiceRecordings::FileName(std::string_view word) {
    // The limit counts bytes, not characters: 66 Chinese characters of three bytes make 198 and
    // pass, 67 make 201 and do not.
    if (word.empty() || word.size() > 200) return std::nullopt;
    std::string name(word);
    name += ".wav";
    // One file name, nothing that climbs or names a hidden file.
    if (word.front() == '.' || !IStorage::IsSafeName(name)) return std::nullopt;
    return name;
}

std::string VoiceRecordings::Label(std::string_view word) { return "voice/" + std::string(word) + ".wav"; }

namespace {
// A file dropped in from another computer may end in capitals.
std::string Capitalised(const std::string& name) {
    // Cutting four characters is safe because FileName has always appended ".wav": "cat.wav"
    // becomes "cat.WAV".
    return name.substr(0, name.size() - 4) + ".WAV";
}

// The name the word's file has in `folder`, if it is there.
std::optional<std::string> FoundIn(const IStorage& folder, const std::string& name) {
    if (folder.Exists(name)) return name;
    if (folder.Exists(Capitalised(name))) return Capitalised(name);
    return std::nullopt;
}
}  // namespace

bool VoiceRecordings::Has(std::string_view word) const {
    const auto name = FileName(word);
    if (!name) return false;
    for (const auto& folder : Folders())
        if (FoundIn(*folder, *name)) return true;
    return false;
}

std::string VoiceRecordings::SaveFolder() const {
    const auto all = Folders();
    return all.empty() ? std::string() : all.front()->DataFolder();
}

bool VoiceRecordings::Broken(std::string_view word) const {
    // Read returns nothing both for a missing file and for a bad one; asking Has first tells them
    // apart.
    if (!Has(word)) return false;
    return !Read(word, false);  // the page asks row by row; the warning is for the game
}

std::optional<AudioClip> VoiceRecordings::Load(std::string_view word) const {
    return Read(word, true);
}

std::optional<AudioClip> VoiceRecordings::Read(std::string_view word, bool warn) const {
    const auto name = FileName(word);
    if (!name) return std::nullopt;
    for (const auto& folder : Folders()) {
        const auto found = FoundIn(*folder, *name);
        if (!found) continue;
        const auto size = folder->SizeOf(*found);
        // The size is checked before the file is read into memory; a file whose size cannot be
        // told is refused too.
        if (!size || *size > kMaxFileBytes) {
            if (warn)
                Log::Warning("[Voice] " + Label(word) +
                             " is too large to be a word; the game's own voice speaks it.");
            // The first file found decides: a bad one ends the search, and later folders are not
            // tried.
            return std::nullopt;
        }
        const auto bytes = folder->ReadText(*found);
        auto clip = bytes ? DecodeWav(*bytes, Label(word)) : std::nullopt;
        if (!clip || clip->samples.empty()) {
            if (warn)
                Log::Warning("[Voice] " + Label(word) +
                             " could not be read as a WAV recording; the game's own voice speaks it.");
            return std::nullopt;
        }
        return clip;
    }
    return std::nullopt;
}

bool VoiceRecordings::Save(std::string_view word, const VoiceTake& take) {
    const auto name = FileName(word);
    const auto all = Folders();
    if (!name || all.empty() || take.samples.empty() || take.sampleRate <= 0) return false;
    IStorage& folder = *all.front();
    std::error_code ec;
    // The error code keeps this from throwing; whether the take was saved is judged by the write
    // below.
    std::filesystem::create_directories(folder.DataFolder(), ec);
    if (!folder.WriteText(*name, EncodeWav16(take.samples, take.sampleRate))) {
        Log::Warning("[Voice] Could not save " + Label(word) + ".");
        return false;
    }
    return true;
}

bool VoiceRecordings::Remove(std::string_view word) {
    const auto name = FileName(word);
    const auto all = Folders();
    if (!name || all.empty()) return false;
    // Folders further back keep their file, so Has may still be true and a shared recording is
    // heard again.
    return all.front()->Remove(*name);
}

}  // namespace nadi
