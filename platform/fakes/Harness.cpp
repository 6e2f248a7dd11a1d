/*
 * Builds an Engine on whatever services the caller gives, fills the gaps with fakes, and turns
 * taps, drags and key presses into input followed by frames. Everything that takes time goes
 * through Step(), which moves the clock and the audio before the engine runs.
 */
#include "platform/fakes/Harness.h"

#include <cmath>

#include "platform/services/InputState.h"

namespace nadi {

namespace {
// Returns the given service and leaves `fake` null, or makes a fake and hands it out under both
// types. A harness member is therefore null when the caller brought that service, and must be
// checked before use.
template <class Fake, class Iface>
std::shared_ptr<Iface> Pick(std::shared_ptr<Iface> given, std::shared_ptr<Fake>& fake) {
    if (given) return given;
    fake = std::make_shared<Fake>();
    return fake;
}
}  // namespace

Harness::Harness(Services s, std::uint32_t seed) {
    s.settings = Pick<MemorySettings>(s.settings, settings);
    s.storage = Pick<MemoryStorage>(s.storage, storage);
    s.resources = Pick<FakeResources>(s.resources, resources);
    s.audio = Pick<RecordingAudio>(s.audio, audio);
    s.speech = Pick<RecordingSpeech>(s.speech, speech);
    s.ads = Pick<FakeAds>(s.ads, ads);
    s.host = Pick<FakeHost>(s.host, host);
    if (!s.clock) {
        clock = std::make_shared<ManualClock>(1000.0);
        s.clock = clock;
    }
    eng = std::make_unique<Engine>(std::move(s), seed);
}

// The engine goes first, while the fakes and the log capture it may still use are alive.
Harness::~Harness() { eng.reset(); }

void Harness::Step(float dt) {
    // Time moves before the engine's frame, so the frame already sees the new time. A clock or
    // audio service from the caller is not advanced here.
    if (clock) clock->Advance(dt);
    if (audio) audio->Advance(dt);
    eng->Step(dt);
}

void Harness::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Harness::StepSeconds(double seconds, float dt) {
    // Rounding matters: 1/60 as a float is slightly too large, so one second divides to about
    // 59.999997, which truncation would turn into 59 frames instead of 60.
    StepFrames(int(std::llround(seconds / double(dt))), dt);
}

Node* Harness::Resolve(std::string_view path) const {
    if (Node* n = eng->ResolvePath(path)) return n;
    return eng->Find(path);
}

bool Harness::Tap(Node* node) {
    if (!node || !node->ActiveInHierarchy()) return false;
    TapAt(node->WorldCenter());
    return true;
}

void Harness::PointerDown(Vec2 p) { eng->Input().TouchDown(0, p); }
void Harness::PointerMove(Vec2 p) { eng->Input().TouchMove(0, p); }
void Harness::PointerUp(Vec2 p) { eng->Input().TouchUp(0, p); }

void Harness::TapAt(Vec2 point) {
    PointerDown(point);
    // The finger must stay down for a whole frame, or press and release would reach the engine
    // together.
    Step();
    PointerUp(point);
    Step();
}

void Harness::Drag(Vec2 from, Vec2 to, int moves) {
    PointerDown(from);
    Step();
    for (int i = 1; i <= moves; ++i) {
        // Starts at 1 because the finger is already at `from`; with 6 moves the steps are 1/6, 2/6
        // and so on, and the last lands exactly on `to`. A drag takes moves + 2 frames.
        PointerMove(Vec2::Lerp(from, to, float(i) / float(moves)));
        Step();
    }
    PointerUp(to);
    Step();
}

bool Harness::Press(std::string_view name) {
    Key k;
    if (!InputState::KeyForName(name, k)) return false;
    eng->Input().KeyDown(k);
    return true;
}

bool Harness::Release(std::string_view name) {
    Key k;
    if (!InputState::KeyForName(name, k)) return false;
    eng->Input().KeyUp(k);
    return true;
}

bool Harness::PressAndRelease(std::string_view name) {
    // An unknown name returns before any frame has run. Release() looks up the same name, so its
    // result needs no check.
    if (!Press(name)) return false;
    Step();
    Release(name);
    Step();
    return true;
}

}  // namespace nadi
