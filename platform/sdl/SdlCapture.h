#pragma once
// The microphone through SDL's audio capture: opened for a take and closed
// after it, so the recording light is on only while a parent records.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/services/ICapture.h"

namespace nadi {

class SdlCapture final : public ICapture {
public:
    SdlCapture();
    ~SdlCapture() override;
    SdlCapture(const SdlCapture&) = delete;
    SdlCapture& operator=(const SdlCapture&) = delete;

    bool Available() const override;
    bool Start() override;
    std::vector<float> Stop() override;
    bool Recording() const override { return device != 0; }
    int SampleRate() const override { return rate; }

    // A take holds at most this many seconds; what comes after is dropped
    // (the page cuts takes at five seconds anyway).
    static constexpr int kMaxSeconds = 8;

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    bool audioSystem = false;
    std::uint32_t device = 0;
    int rate = 48000;
    int channels = 1;
    std::mutex mutex;
    std::vector<float> take;
};

}  // namespace nadi
