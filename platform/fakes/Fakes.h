/*
 * In-memory services that code under test reaches through their interfaces, while the test works
 * on the public fields behind them. A test prepares conditions through fields such as `files`,
 * `texts`, `missing`, `failWrites` and the fill flags, and reads results from `played`, `calls`,
 * `urls` and the ad lists. Nothing moves on by itself: voices run out only when Advance() is
 * called, and ad loads finish inside Load(). There is no locking, so an instance must not be used
 * from two threads at once.
 */
#pragma once
// Test stand-ins for the services: everything in memory, everything recorded.
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/IAds.h"
#include "platform/services/IAppHost.h"
#include "platform/services/IAudio.h"
#include "platform/services/IResources.h"
#include "platform/services/ISettings.h"
#include "platform/services/ISpeech.h"
#include "platform/services/IStorage.h"

namespace nadi {

// Floats and strings live in separate maps, so one key can hold both, and neither getter sees the
// other's value.
class MemorySettings final : public ISettings {
public:
    float GetFloat(std::string_view key, float defaultValue = 0) const override;
    // Tells a key that was never set from one that holds the default value, which GetFloat cannot.
    std::optional<float> Find(std::string_view key) const override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) { strings[std::string(key)] = std::string(value); }
    // Raised by SetFloat alone; SetString and DeleteKey leave it as it is.
    int writes = 0;

private:
    // std::less<> allows lookups by string_view without building a std::string first.
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::string, std::less<>> strings;
};

// Files are entries of a map from name to whole text. A test may fill or read `files` directly,
// which skips the name check that WriteText makes.
class MemoryStorage final : public IStorage {
public:
    std::string DataFolder() const override { return "memory:"; }
    bool Exists(std::string_view name) const override { return files.count(std::string(name)) > 0; }
    std::optional<std::string> ReadText(std::string_view name) const override;
    std::optional<std::uintmax_t> SizeOf(std::string_view name) const override {
        auto it = files.find(std::string(name));
        return it == files.end() ? std::nullopt : std::optional<std::uintmax_t>(it->second.size());
    }
    bool WriteText(std::string_view name, std::string_view text) override;
    std::optional<std::string> MoveAside(std::string_view name) override;
    bool Remove(std::string_view name) override { return files.erase(std::string(name)) > 0; }
    // Names come back in the map's sorted order; an empty prefix matches all of them.
    std::vector<std::string> Names(std::string_view prefix) const override {
        std::vector<std::string> out;
        for (const auto& [name, text] : files)
            if (name.rfind(prefix, 0) == 0) out.push_back(name);
        return out;
    }
    std::map<std::string, std::string> files;
    // Looked at by WriteText only, which then returns false and keeps the old text; MoveAside and
    // Remove still work.
    bool failWrites = false;  // a full disk
};

// Pictures and clips made up on demand (every "Images/<name>" exists unless
// listed in `missing`), texts from a map.
class FakeResources final : public IResources {
public:
    Picture LoadPicture(std::string_view path) override;
    ClipRef LoadClip(std::string_view path) override;
    std::optional<std::string> ReadText(std::string_view path) override;
    std::map<std::string, std::string> texts;
    // Full paths as passed to LoadPicture and LoadClip, compared exactly. ReadText does not look
    // here: a text is absent when `texts` has no entry for it.
    std::vector<std::string> missing;

private:
    // Holds what was made so far, so asking twice for a path returns the same object.
    std::map<std::string, Picture, std::less<>> pictures;
    std::map<std::string, ClipRef, std::less<>> clips;
};

// Records the clips played, the most recent kKept of them (a long scripted
// run must not grow without bound). A voice plays until stopped or until its
// clip's length has passed in Advance().
class RecordingAudio final : public IAudio {
public:
    // The values given to Play(); later SetVolume and SetPitch calls change the live voice, not
    // this record.
    struct Played {
        std::string clip;
        float volume;
        float pitch;
        bool loop;
        VoiceId voice;
        SoundKind kind;
    };
    VoiceId Play(const ClipRef& clip, SoundKind kind, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetMasterVolume(float volume) override { master = volume; }
    float MasterVolume() const override { return master; }
    void SetPaused(bool p) override { paused = p; }
    void SetBusVolume(AudioBus bus, float volume) override { busVolumes[int(bus)] = volume; }
    float BusVolume(AudioBus bus) const override { return busVolumes[int(bus)]; }
    // The bus a voice plays on, as its kind decided.
    AudioBus BusOf(VoiceId voice) const {
        // Entries outlive their voices, so the bus can still be asked for after a sound has ended.
        // An id that Play() never gave out falls back to Effects.
        auto it = buses.find(voice);
        return it == buses.end() ? AudioBus::Effects : it->second;
    }
    void Advance(double seconds);

    static constexpr std::size_t kKept = 4096;
    std::deque<Played> played;
    int CountOf(std::string_view clip) const;
    float master = 1;
    // While set, Advance() returns at once and no voice runs out; Play() still starts new ones.
    bool paused = false;
    // Starts each of the three buses at full volume. If kAudioBusCount grows, further elements
    // start at 0 unless a 1 is added here.
    float busVolumes[kAudioBusCount] = {1, 1, 1};
    std::map<VoiceId, AudioBus> buses;

private:
    // A voice still playing; once stopped or run out it is erased, which is how IsPlaying() turns
    // false.
    struct Voice {
        VoiceId id;
        // Seconds until the end, already adjusted for pitch; not counted down for a looping voice.
        double left;
        bool loop;
        float volume;
        float pitch;
    };
    std::vector<Voice> voices;
    // Starts at 1 because Play() returns 0 when there is no clip.
    VoiceId next = 1;
};

// Calls go into one list in the order they came, each as a word and its argument, so a test can
// check that a stop came before the next queue. SetRate is not listed; it only updates `rate`.
class RecordingSpeech final : public ISpeech {
public:
    void Initialize(std::string_view locale) override { calls.push_back("init " + std::string(locale)); }
    void Stop() override { calls.push_back("stop"); }
    void Queue(std::string_view text) override { calls.push_back("queue " + std::string(text)); }
    void Shutdown() override { calls.push_back("shutdown"); }
    void SetRate(float factor) override { rate = factor; }
    double SecondsUntilDue() const override { return std::numeric_limits<double>::infinity(); }  // nothing plays
    bool HasVoice() const override { return hasVoice; }
    float rate = 1;
    // Only what HasVoice() reports: Queue() records texts either way.
    bool hasVoice = true;
    std::vector<std::string> calls;
    std::vector<std::string> Queued() const;
};

class FakeHost final : public IAppHost {
public:
    void OpenURL(std::string_view url) override { urls.emplace_back(url); }
    void SetMultiTouch(bool enabled) override { multiTouch = enabled; }
    std::vector<std::string> urls;
    bool multiTouch = true;
};

// An ad network that does exactly what the test says.
class FakeAds final : public IAds {
public:
    // Show() just counts and does not require a loaded ad, so a test should check `shows` together
    // with the load state.
    class Interstitial final : public IInterstitialAd {
    public:
        // A later Load() decides afresh from the flag, so an ad that was loaded can become not
        // loaded.
        void Load(const AdRequest& r) override { requests.push_back(r); loaded = owner->fillInterstitials; }
        bool IsLoaded() const override { return loaded && !destroyed; }
        void Show() override { ++shows; }
        void Destroy() override { destroyed = true; }
        // A plain pointer, as the FakeAds already holds the ad through a shared_ptr; it must still
        // exist whenever Load() is called.
        FakeAds* owner = nullptr;
        std::string adUnitId;
        std::vector<AdRequest> requests;
        bool loaded = false;
        bool destroyed = false;
        int shows = 0;
    };
    class Banner final : public IBannerAd {
    public:
        void Load(const AdRequest& r) override;
        void Show() override { shown = true; }
        void Hide() override { shown = false; }
        void Destroy() override { destroyed = true; shown = false; }
        bool IsLoaded() const override { return loaded; }
        // Needs no finished load: Show() before Load() already counts as shown. After Destroy()
        // this stays false, even if Show() is called again.
        bool IsShown() const override { return shown && !destroyed; }
        FakeAds* owner = nullptr;
        std::string adUnitId;
        AdSize size;
        AdPosition position = AdPosition::Bottom;
        std::vector<AdRequest> requests;
        bool loaded = false, shown = false, destroyed = false;
    };

    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized; }
    std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<IBannerAd> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    // Loads end at once here; nothing is ever on its way.
    double SecondsUntilDue() const override { return std::numeric_limits<double>::infinity(); }

    // Read at the moment of each Load(), so a test can change it between two loads of the same ad.
    bool fillInterstitials = true;  // interstitials load at once
    bool fillBanners = true;        // banners load at once; false: they fail
    int initializeCalls = 0;
    bool initialized = false;
    // Ads in order of creation. They stay here after the caller lets go of them, so a destroyed ad
    // can still be inspected.
    std::vector<std::shared_ptr<Interstitial>> interstitials;
    std::vector<std::shared_ptr<Banner>> banners;
};

}  // namespace nadi
