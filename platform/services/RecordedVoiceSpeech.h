#pragma once
// Speech that says a word in the parent's recorded voice when there is a
// recording of it, and hands everything else to the synthesized voice. The
// rules for when to speak stay with the callers; this only chooses the voice.
#include <deque>
#include <memory>

#include "platform/services/IAudio.h"
#include "platform/services/ISpeech.h"
#include "platform/services/VoiceRecordings.h"

namespace nadi {

class RecordedVoiceSpeech final : public ISpeech {
public:
    // `audio` may be null (a headless run): the recording is then only named
    // in the log, which is what a script checks.
    RecordedVoiceSpeech(std::shared_ptr<ISpeech> synthesized, std::shared_ptr<IAudio> audio,
                        std::shared_ptr<VoiceRecordings> recordings);

    void Initialize(std::string_view locale) override;
    void Stop() override;
    void Queue(std::string_view text) override;
    void Shutdown() override;
    void SetRate(float factor) override;
    void Poll() override;
    double SecondsUntilDue() const override;
    // The pace and the voice are the synthesized voice's; a recording is
    // played as it was made.
    bool HasVoice() const override { return synthesized->HasVoice(); }

    void SetVolume(float v) { volume = v; }
    ISpeech& Synthesized() { return *synthesized; }
    VoiceRecordings& Recordings() { return *recordings; }

private:
    void PlayNext();

    std::shared_ptr<ISpeech> synthesized;
    std::shared_ptr<IAudio> audio;
    std::shared_ptr<VoiceRecordings> recordings;
    std::deque<ClipRef> waiting;  // recordings queued behind the one playing
    VoiceId playing = 0;
    float volume = 1;
};

}  // namespace nadi
