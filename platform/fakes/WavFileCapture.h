#pragma once
// A microphone that "records" a WAV file: each take is the file's samples,
// for tests and for trying the recording page on a machine with no microphone.
#include <string>

#include "platform/services/ICapture.h"

namespace nadi {

class WavFileCapture final : public ICapture {
public:
    // An empty path is a machine without a microphone.
    explicit WavFileCapture(std::string path);
    bool Available() const override { return !path.empty(); }
    bool Start() override;
    std::vector<float> Stop() override;
    bool Recording() const override { return recording; }
    int SampleRate() const override { return rate; }

private:
    std::string path;
    bool recording = false;
    int rate = 48000;
};

}  // namespace nadi
