#pragma once
// A microphone: one take at a time, mono samples in [-1, 1].
#include <vector>

namespace nadi {

class ICapture {
public:
    virtual ~ICapture() = default;
    // A microphone is there to record from.
    virtual bool Available() const = 0;
    // Begins a take; false when no microphone could be opened.
    virtual bool Start() = 0;
    // Ends the take and hands it over (empty when nothing was recording).
    virtual std::vector<float> Stop() = 0;
    virtual bool Recording() const = 0;
    virtual int SampleRate() const = 0;
};

}  // namespace nadi
