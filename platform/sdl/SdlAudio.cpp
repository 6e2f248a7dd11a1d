#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Log.h"

namespace nadi {

namespace {
float SafeVolume(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }
// A pitch of 0 would hold a voice forever and a negative one has no meaning
// for a resampler that only reads forwards.
float SafePitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.01f, 16.0f) : 1.0f; }
}  // namespace

void SdlAudio::Mix(std::vector<Voice>& voices, float* out, int frames, int channels, int deviceRate, float gain) {
    if (channels < 1) channels = 1;
    if (out) std::fill(out, out + size_t(std::max(frames, 0)) * size_t(channels), 0.0f);
    if (frames <= 0 || deviceRate <= 0) return;
    for (Voice& v : voices) {
        if (v.finished) continue;
        if (!v.clip || v.clip->samples.empty() || v.clip->sampleRate <= 0) {
            v.finished = true;  // nothing to play, not even on a loop
            continue;
        }
        const AudioClip& s = *v.clip;
        const std::size_t size = s.samples.size();
        const double n = double(size);
        const double step = double(v.clip->sampleRate) / double(deviceRate) * double(v.pitch);
        const float amp = v.volume * v.busGain * gain;
        if (!out || amp == 0.0f) {
            // Inaudible voices still move on, so that they end on time.
            v.position += step * double(frames);
            if (v.position >= n) {
                if (v.loop) v.position = std::fmod(v.position, n);
                else v.finished = true;
            }
            continue;
        }
        for (int f = 0; f < frames; ++f) {
            if (v.position >= n) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                v.position = std::fmod(v.position, n);
            }
            const size_t i = size_t(v.position);
            const float frac = float(v.position - double(i));
            const float a = s.At(i);
            // A loop interpolates across its seam into the first sample.
            const float b = i + 1 < size ? s.At(i + 1) : (v.loop ? s.At(0) : a);
            const float sample = (a + (b - a) * frac) * amp;
            float* frame = out + size_t(f) * size_t(channels);
            for (int c = 0; c < channels; ++c) frame[c] += sample;
            v.position += step;
        }
        // Over as soon as its last sample is out, not one buffer later.
        if (!v.loop && v.position >= n) v.finished = true;
    }
    if (out) {
        float* end = out + size_t(frames) * size_t(channels);
        for (float* p = out; p != end; ++p) *p = std::clamp(*p, -1.0f, 1.0f);
    }
}

SdlAudio::SdlAudio(Device which, const IClock& clk) : clock(clk) {
    silentLast = clock.NowSeconds();
    lastAudible = silentLast;
    if (which == Device::None) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("[Audio] No audio system (") + SDL_GetError() + "); the game plays without sound.");
        return;
    }
    if (!OpenDevice()) {
        Log::Warning(std::string("[Audio] No audio device (") + SDL_GetError() + "); the game plays without sound.");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    available = true;
}

SdlAudio::~SdlAudio() {
    if (!available) return;
    CloseDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::OpenDevice() {
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = Uint8(channels);
    want.samples = 1024;  // about 21 ms: short enough for a tap's click
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) return false;
    {
        std::lock_guard lock(mutex);
        AdvanceSilentLocked();  // voices that played out in silence stop at the right place
        rate = have.freq;
        channels = have.channels;
        device = id;
    }
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void SdlAudio::CloseDevice() {
    std::uint32_t id = 0;
    {
        std::lock_guard lock(mutex);
        id = device;
    }
    if (id == 0) return;
    // Outside the lock: closing waits for a running callback, which takes it.
    SDL_CloseAudioDevice(id);
    std::lock_guard lock(mutex);
    device = 0;
    silentLast = clock.NowSeconds();  // from here voices move on by the clock
}

bool SdlAudio::AudibleLocked() const {
    if (paused || muted || master <= 0) return false;
    for (const Voice& v : voices)
        if (!v.finished && v.volume > 0) return true;
    return false;
}

void SdlAudio::WakeIfAudible() {
    if (!available) return;
    bool wake = false;
    {
        std::lock_guard lock(mutex);
        if (AudibleLocked()) {
            lastAudible = clock.NowSeconds();
            wake = device == 0;
        }
    }
    if (wake && !OpenDevice()) {
        Log::Warning(std::string("[Audio] The audio device did not open again (") + SDL_GetError() + ").");
        available = false;  // from now on the game plays on in silence
    }
}

void SdlAudio::Poll() {
    if (!available) return;
    bool rest = false;
    {
        std::lock_guard lock(mutex);
        PruneLocked();
        const double now = clock.NowSeconds();
        if (AudibleLocked()) lastAudible = now;
        rest = device != 0 && now - lastAudible >= kRestAfterSeconds;
    }
    // A device left open plays silence on its own thread forever: a second
    // with nothing to hear and it is closed, to be opened for the next sound.
    if (rest) CloseDevice();
}

double SdlAudio::SecondsUntilDue() const {
    if (!available) return std::numeric_limits<double>::infinity();
    std::lock_guard lock(mutex);
    if (device == 0) return std::numeric_limits<double>::infinity();
    if (AudibleLocked()) return kRestAfterSeconds;  // look again while it plays
    return std::max(0.0, lastAudible + kRestAfterSeconds - clock.NowSeconds());
}

bool SdlAudio::DeviceOpen() const {
    std::lock_guard lock(mutex);
    return device != 0;
}

void SdlAudio::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    const int frames = bytes / int(sizeof(float)) / std::max(audio->channels, 1);
    audio->Render(reinterpret_cast<float*>(stream), frames);
}

void SdlAudio::Render(float* out, int frames) {
    std::lock_guard lock(mutex);
    if (paused) {
        std::fill(out, out + size_t(std::max(frames, 0)) * size_t(channels), 0.0f);
        return;
    }
    Mix(voices, out, frames, channels, rate, muted ? 0.0f : master);
}

void SdlAudio::AdvanceSilentLocked() const {
    const double now = clock.NowSeconds();
    const double elapsed = std::clamp(now - silentLast, 0.0, 3600.0);
    silentLast = now;
    if (device != 0 || paused) return;
    const int frames = int(elapsed * rate);
    if (frames > 0) Mix(voices, nullptr, frames, channels, rate, 0.0f);
}

void SdlAudio::PruneLocked() const {
    AdvanceSilentLocked();
    // Finished voices are dropped here, on the main thread, so that a clip's
    // last reference never goes on the device thread.
    std::erase_if(voices, [](const Voice& v) { return v.finished; });
}

SdlAudio::Voice* SdlAudio::FindLocked(VoiceId id) const {
    for (auto& v : voices)
        if (v.id == id && !v.finished) return &v;
    return nullptr;
}

VoiceId SdlAudio::Play(const ClipRef& clip, SoundKind kind, float volume, float pitch, bool loop) {
    if (!clip) return 0;
    VoiceId id = 0;
    {
        std::lock_guard lock(mutex);
        PruneLocked();
        if (voices.size() >= kMaxVoices) {
            auto oldest = std::find_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.loop; });
            voices.erase(oldest != voices.end() ? oldest : voices.begin());
        }
        Voice v;
        v.id = next++;
        if (next == 0) next = 1;  // 0 means "no voice"
        v.clip = clip;
        v.volume = SafeVolume(volume);
        v.pitch = SafePitch(pitch);
        v.loop = loop;
        v.bus = BusOf(kind);
        v.busGain = busVolumes[int(v.bus)];
        voices.push_back(std::move(v));
        id = voices.back().id;
    }
    WakeIfAudible();  // before the first buffer is due, so no start is lost
    return id;
}

void SdlAudio::Stop(VoiceId voice) {
    std::lock_guard lock(mutex);
    std::erase_if(voices, [&](const Voice& v) { return v.id == voice; });
}

bool SdlAudio::IsPlaying(VoiceId voice) const {
    if (voice == 0) return false;
    std::lock_guard lock(mutex);
    PruneLocked();
    return FindLocked(voice) != nullptr;
}

void SdlAudio::SetVolume(VoiceId voice, float volume) {
    {
        std::lock_guard lock(mutex);
        AdvanceSilentLocked();
        if (Voice* v = FindLocked(voice)) v->volume = SafeVolume(volume);
    }
    WakeIfAudible();
}

void SdlAudio::SetPitch(VoiceId voice, float pitch) {
    std::lock_guard lock(mutex);
    AdvanceSilentLocked();  // the time so far was played at the old pitch
    if (Voice* v = FindLocked(voice)) v->pitch = SafePitch(pitch);
}

void SdlAudio::SetBusVolume(AudioBus bus, float volume) {
    std::lock_guard lock(mutex);
    busVolumes[int(bus)] = std::min(SafeVolume(volume), 1.0f);
    for (Voice& v : voices)
        if (v.bus == bus) v.busGain = busVolumes[int(bus)];
}

float SdlAudio::BusVolume(AudioBus bus) const {
    std::lock_guard lock(mutex);
    return busVolumes[int(bus)];
}

void SdlAudio::SetMasterVolume(float volume) {
    {
        std::lock_guard lock(mutex);
        AdvanceSilentLocked();
        master = SafeVolume(volume);
    }
    WakeIfAudible();
}

float SdlAudio::MasterVolume() const {
    std::lock_guard lock(mutex);
    return master;
}

void SdlAudio::SetPaused(bool p) {
    {
        std::lock_guard lock(mutex);
        AdvanceSilentLocked();
        paused = p;
    }
    WakeIfAudible();
}

void SdlAudio::SetMuted(bool m) {
    {
        std::lock_guard lock(mutex);
        AdvanceSilentLocked();
        muted = m;
    }
    WakeIfAudible();
}

size_t SdlAudio::VoiceCount() const {
    std::lock_guard lock(mutex);
    PruneLocked();
    return voices.size();
}

}  // namespace nadi
