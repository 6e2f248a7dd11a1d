/*
 * Answers service calls from plain containers, so a call's effect can be seen as soon as it
 * returns. Resources are made on first request and then shared from a cache. When such a clip is
 * played, its length becomes the voice's remaining time, which Advance() counts down until the
 * voice is dropped. Ads are handed to the caller and also kept in a list, each with a pointer back
 * to the FakeAds whose fill flags decide how its loads end.
 */
#include "platform/fakes/Fakes.h"

#include <algorithm>
#include <filesystem>

namespace nadi {

float MemorySettings::GetFloat(std::string_view key, float defaultValue) const {
    auto it = floats.find(key);
    return it == floats.end() ? defaultValue : it->second;
}
std::optional<float> MemorySettings::Find(std::string_view key) const {
    auto it = floats.find(key);
    if (it == floats.end()) return std::nullopt;
    return it->second;
}
void MemorySettings::SetFloat(std::string_view key, float value) {
    floats[std::string(key)] = value;
    // Counts calls, not changes: storing the same value again still adds one.
    ++writes;
}
void MemorySettings::DeleteKey(std::string_view key) {
    auto it = floats.find(key);
    // Erasing goes through the iterator because erase by a string_view key is not available before
    // C++23.
    if (it != floats.end()) floats.erase(it);
}
std::string MemorySettings::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = strings.find(key);
    return it == strings.end() ? std::string(defaultValue) : it->second;
}

std::optional<std::string> MemoryStorage::ReadText(std::string_view name) const {
    auto it = files.find(std::string(name));
    if (it == files.end()) return std::nullopt;
    return it->second;
}
bool MemoryStorage::WriteText(std::string_view name, std::string_view text) {
    if (failWrites || !IsSafeName(name)) return false;
    files[std::string(name)] = std::string(text);
    return true;
}
std::optional<std::string> MemoryStorage::MoveAside(std::string_view name) {
    auto it = files.find(std::string(name));
    if (it == files.end()) return std::nullopt;
    // Takes the first free number, so earlier copies are never overwritten: with "save.broken-1"
    // present, "save" becomes "save.broken-2".
    for (int n = 1;; ++n) {
        std::string aside = std::string(name) + ".broken-" + std::to_string(n);
        if (files.count(aside)) continue;
        // The text is copied before the erase, which invalidates `it`.
        files[aside] = it->second;
        files.erase(std::string(name));
        return aside;
    }
}

Picture FakeResources::LoadPicture(std::string_view path) {
    // `missing` is consulted before the cache, so a path added to it later fails even if it was
    // loaded earlier.
    if (!IsSafePath(path) || std::find(missing.begin(), missing.end(), path) != missing.end()) return nullptr;
    if (auto it = pictures.find(path); it != pictures.end()) return it->second;
    auto asset = std::make_shared<PictureAsset>();
    asset->path = std::string(path);
    asset->name = std::filesystem::path(std::string(path)).stem().string();
    asset->width = asset->height = 64;
    pictures.emplace(std::string(path), asset);
    return asset;
}
ClipRef FakeResources::LoadClip(std::string_view path) {
    if (!IsSafePath(path) || std::find(missing.begin(), missing.end(), path) != missing.end()) return nullptr;
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(std::string(path)).stem().string();
    clip->sampleRate = 100;
    clip->samples.assign(50, 0);  // half a second of silence
    clips.emplace(std::string(path), clip);
    return clip;
}
std::optional<std::string> FakeResources::ReadText(std::string_view path) {
    if (!IsSafePath(path)) return std::nullopt;
    auto it = texts.find(std::string(path));
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

VoiceId RecordingAudio::Play(const ClipRef& clip, SoundKind kind, float volume, float pitch, bool loop) {
    if (!clip) return 0;
    const VoiceId id = next++;
    played.push_back({clip->name, volume, pitch, loop, id, kind});
    // The nadi:: is needed: the member BusOf(VoiceId) would otherwise hide the free function that
    // takes a kind.
    buses[id] = nadi::BusOf(kind);
    if (played.size() > kKept) played.pop_front();
    // Pitch shortens the playing time: a clip of 0.5 s at pitch 2 has 0.25 s left. The floor of
    // 0.01 keeps a zero or negative pitch from giving an infinite or negative time.
    voices.push_back({id, double(clip->Length()) / std::max(0.01f, pitch), loop, volume, pitch});
    return id;
}
void RecordingAudio::Stop(VoiceId voice) {
    std::erase_if(voices, [&](auto& v) { return v.id == voice; });
}
bool RecordingAudio::IsPlaying(VoiceId voice) const {
    return std::any_of(voices.begin(), voices.end(), [&](auto& v) { return v.id == voice; });
}
void RecordingAudio::SetVolume(VoiceId voice, float volume) {
    for (auto& v : voices)
        if (v.id == voice) v.volume = volume;
}
// Changes only the recorded pitch; the time left was fixed in Play() and stays as it was.
void RecordingAudio::SetPitch(VoiceId voice, float pitch) {
    for (auto& v : voices)
        if (v.id == voice) v.pitch = pitch;
}
void RecordingAudio::Advance(double seconds) {
    if (paused) return;
    for (auto& v : voices)
        if (!v.loop) v.left -= seconds;
    // A voice ends when its time reaches exactly zero, so a 0.5 s clip is gone after Advance(0.5).
    std::erase_if(voices, [](auto& v) { return !v.loop && v.left <= 0; });
}
// Matches the clip's name, which for clips from FakeResources is the path's stem: "Sounds/ding" is
// counted as "ding". Plays already pushed out of `played` are not counted.
int RecordingAudio::CountOf(std::string_view clip) const {
    return int(std::count_if(played.begin(), played.end(), [&](auto& p) { return p.clip == clip; }));
}

// Picks out the entries written by Queue() and cuts off the 6 characters of "queue ". Texts queued
// before a Stop() are still listed.
std::vector<std::string> RecordingSpeech::Queued() const {
    std::vector<std::string> out;
    for (auto& c : calls)
        if (c.rfind("queue ", 0) == 0) out.push_back(c.substr(6));
    return out;
}

void FakeAds::Banner::Load(const AdRequest& r) {
    requests.push_back(r);
    // The callbacks run inside Load(), so they must be set before it is called.
    if (owner->fillBanners) {
        loaded = true;
        if (onLoaded) onLoaded();
    } else if (onFailedToLoad) {
        onFailedToLoad("No fill.");
    }
}

void FakeAds::Initialize(std::function<void()> onInitialized) {
    ++initializeCalls;
    // Set before the callback, so that code run from it already sees IsInitialized() as true.
    initialized = true;
    if (onInitialized) onInitialized();
}

std::shared_ptr<IInterstitialAd> FakeAds::CreateInterstitial(const std::string& adUnitId) {
    auto ad = std::make_shared<Interstitial>();
    ad->owner = this;
    ad->adUnitId = adUnitId;
    interstitials.push_back(ad);
    return ad;
}

std::shared_ptr<IBannerAd> FakeAds::CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
    auto b = std::make_shared<Banner>();
    b->owner = this;
    b->adUnitId = adUnitId;
    b->size = size;
    b->position = position;
    banners.push_back(b);
    return b;
}

}  // namespace nadi
