#pragma once
// The headless harness: an engine on fake services and a manual clock, driven
// frame by frame with an exact frame time. Tests and the control mode both use it.
#include <memory>
#include <string_view>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/fakes/Fakes.h"

namespace nadi {

class Harness {
public:
    // Any service left empty gets its fake.
    explicit Harness(Services overrides = {}, std::uint32_t seed = 1);
    ~Harness();

    Engine& engine() { return *eng; }
    Engine* operator->() { return eng.get(); }

    // One frame of `dt` seconds (the manual clock moves with it).
    void Step(float dt = kFrame);
    void StepFrames(int frames, float dt = kFrame);
    // As many whole frames as make `seconds` (rounded to the nearest frame).
    void StepSeconds(double seconds, float dt = kFrame);

    // A finger down and up at the centre of the node, through hit-testing, one
    // frame each. False when the node is missing or not on screen.
    bool Tap(Node* node);
    bool Tap(std::string_view path) { return Tap(Resolve(path)); }
    void TapAt(Vec2 point);
    // Down at `from`, moves in `moves` frames, up at `to`.
    void Drag(Vec2 from, Vec2 to, int moves = 6);
    void PointerDown(Vec2 point);
    void PointerMove(Vec2 point);
    void PointerUp(Vec2 point);
    // A named button or key (Submit, Cancel, Escape, Left …) down or up in the next frame.
    bool Press(std::string_view name);
    bool Release(std::string_view name);
    // Down in one frame, up in the next.
    bool PressAndRelease(std::string_view name);

    // A control-mode path, then a global lookup.
    Node* Resolve(std::string_view path) const;

    static constexpr float kFrame = 1.0f / 60.0f;

    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<MemorySettings> settings;  // null when settings were given
    std::shared_ptr<MemoryStorage> storage;
    std::shared_ptr<FakeResources> resources;
    std::shared_ptr<RecordingAudio> audio;
    std::shared_ptr<RecordingSpeech> speech;
    std::shared_ptr<FakeAds> ads;
    std::shared_ptr<FakeHost> host;
    LogCapture log;

private:
    std::unique_ptr<Engine> eng;
};

}  // namespace nadi
