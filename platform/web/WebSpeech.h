#pragma once
// The browser's own voice (speechSynthesis). A zh-TW voice where the device
// has one (phones and tablets in Taiwan do), else any Chinese voice, else
// none: then nothing is said, and HasVoice tells the parents' corner so.
// Voices often arrive a little after the page has loaded; the choice is made
// again when they do. The voice's loudness follows the voice volume and the
// sound switch, read from the mixer at each word.
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/IAudio.h"
#include "platform/services/ISpeech.h"

namespace nadi {

class WebSpeech final : public ISpeech {
public:
    explicit WebSpeech(std::shared_ptr<IAudio> audio);

    void Initialize(std::string_view locale) override;
    void Stop() override;
    void Queue(std::string_view text) override;
    void Shutdown() override;
    void SetRate(float factor) override { rate = factor; }
    double SecondsUntilDue() const override;
    bool HasVoice() const override;

private:
    std::shared_ptr<IAudio> audio;
    std::string locale = "zh-TW";
    float rate = 1;
    bool warned = false;
};

}  // namespace nadi
