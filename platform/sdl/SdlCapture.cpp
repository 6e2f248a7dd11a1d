/*
 * Records one microphone take into memory as mono float samples. Start opens the default capture
 * device; SDL then runs Callback on its own thread, which appends to the shared take until Stop
 * closes the device and hands the take over. The mutex guards the take; rate and channels are
 * written while the device is still paused, before the first callback can read them.
 */
#include "platform/sdl/SdlCapture.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"

namespace nadi {

SdlCapture::SdlCapture() { audioSystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

SdlCapture::~SdlCapture() {
    Stop();
    if (audioSystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlCapture::Available() const { return audioSystem && SDL_GetNumAudioDevices(1) > 0; }

bool SdlCapture::Start() {
    if (device != 0) Stop();
    if (!Available()) return false;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlCapture::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    {
        std::lock_guard lock(mutex);
        take.clear();
    }
    // The rate and channel count may differ from the request, but the sample format may not, which
    // is what lets Callback read the stream as floats.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 1, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (id == 0) {
        Log::Warning(std::string("[Voice] The microphone did not open (") + SDL_GetError() + ").");
        return false;
    }
    rate = have.freq;
    channels = std::max<int>(1, have.channels);
    device = id;
    SDL_PauseAudioDevice(id, 0);
    return true;
}

std::vector<float> SdlCapture::Stop() {
    if (device == 0) return {};
    // Closed before the mutex is taken: the callback needs that mutex, so holding it during this
    // wait could deadlock.
    SDL_CloseAudioDevice(device);  // waits for a running callback
    device = 0;
    std::lock_guard lock(mutex);
    return std::move(take);
}

void SdlCapture::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* capture = static_cast<SdlCapture*>(self);
    const auto* in = reinterpret_cast<const float*>(stream);
    const int ch = capture->channels;
    const int frames = bytes / int(sizeof(float)) / ch;
    std::lock_guard lock(capture->mutex);
    // Counted at the rate the device really opened with: at 48000 Hz the limit is 8 * 48000 =
    // 384000 samples.
    const size_t room = size_t(kMaxSeconds) * size_t(capture->rate);
    for (int f = 0; f < frames && capture->take.size() < room; ++f) {
        float sum = 0;
        for (int c = 0; c < ch; ++c) sum += in[f * ch + c];
        capture->take.push_back(sum / float(ch));  // mixed down to one channel
    }
}

}  // namespace nadi
