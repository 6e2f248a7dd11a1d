#pragma once
// Text to speech. Game code only initialises with a locale, stops what is
// being said, queues a text after what is queued, and shuts down.
#include <string>
#include <string_view>

namespace nadi {

class ISpeech {
public:
    virtual ~ISpeech() = default;
    virtual void Initialize(std::string_view locale) = 0;
    virtual void Stop() = 0;
    virtual void Queue(std::string_view text) = 0;
    virtual void Shutdown() = 0;
    // How fast words are said from now on: 1 is the voice's own pace, below 1 slower.
    virtual void SetRate(float /*factor*/) {}
    // Called once per frame on the main thread to hand finished audio over.
    virtual void Poll() {}
    // Real seconds until Poll has something to hand over; 0 while speaking.
    virtual double SecondsUntilDue() const { return 0; }
    // False when this device has no voice for the locale at all (a browser
    // without a Chinese voice): words go unsaid, and a parent is told why.
    virtual bool HasVoice() const { return true; }
};

}  // namespace nadi
