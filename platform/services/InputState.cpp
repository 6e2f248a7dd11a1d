/*
 * Collects input events as they arrive and turns them into one steady picture per frame. The event
 * methods mostly just queue; BeginFrame drains the queues into held, down and up states, the touch
 * list and the pointer list, and the Get methods read those results without changing them. The
 * stick and the mouse position skip the queue and take effect at once. Because down and up are
 * cleared at each BeginFrame, it must run once per frame, before anything asks for a press.
 * ForgetHeldKeys and HoldBack cut off input begun earlier, so that it is not seen afterwards.
 */
#include "platform/services/InputState.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace nadi {

namespace {
struct Binding {
    std::string_view name;
    std::initializer_list<Key> keys;
};
// Which keys make up each named button.
const Binding kBindings[] = {
    {"Submit", {Key::Enter, Key::Space, Key::PadSouth}},
    {"Cancel", {Key::Escape, Key::PadEast}},
};

struct KeyName {
    std::string_view name;
    Key key;
};
const KeyName kKeyNames[] = {
    {"Enter", Key::Enter},       {"Return", Key::Enter},     {"Space", Key::Space},
    {"Escape", Key::Escape},     {"Left", Key::Left},        {"Right", Key::Right},
    {"Up", Key::Up},             {"Down", Key::Down},        {"Tab", Key::Tab},
    {"Backspace", Key::Backspace}, {"PadSouth", Key::PadSouth}, {"PadEast", Key::PadEast},
    {"PadWest", Key::PadWest},   {"PadNorth", Key::PadNorth}, {"PadStart", Key::PadStart},
    {"PadBack", Key::PadBack},   {"PadLeft", Key::PadLeft},  {"PadRight", Key::PadRight},
    {"PadUp", Key::PadUp},       {"PadDown", Key::PadDown},
    {"0", Key::Digit0}, {"1", Key::Digit1}, {"2", Key::Digit2}, {"3", Key::Digit3}, {"4", Key::Digit4},
    {"5", Key::Digit5}, {"6", Key::Digit6}, {"7", Key::Digit7}, {"8", Key::Digit8}, {"9", Key::Digit9},
    // The named buttons, each through the gamepad key that means that button
    // (the east button is the gamepad's back key too).
    {"Submit", Key::PadSouth},   {"Cancel", Key::PadEast},
};

// Applied to each stick axis by itself, without rescaling: 0.2 becomes 0, while 0.3 stays 0.3.
// AnyHeld relies on the exact zero this gives for a stick near its centre.
float Deadzone(float v) { return std::fabs(v) < 0.25f ? 0.0f : v; }
}  // namespace

// Exact, case-sensitive match; the first entry wins. On an unknown name `out` is left untouched,
// so callers must check the result before using it.
bool InputState::KeyForName(std::string_view name, Key& out) {
    for (const auto& k : kKeyNames)
        if (k.name == name) {
            out = k.key;
            return true;
        }
    return false;
}

void InputState::KeyDown(Key key) { queuedKeys.push_back({key, true}); }
void InputState::KeyUp(Key key) { queuedKeys.push_back({key, false}); }
void InputState::SetStick(float x, float y) { stick = {Deadzone(x), Deadzone(y)}; }

void InputState::MouseMove(Vec2 position, Vec2 delta) {
    mousePosition = position;
    // Several moves can arrive within one frame, so their deltas add up until BeginFrame hands
    // over the sum.
    queuedMouseDelta += delta;
    queuedPointers.push_back({-1, PointerPhase::Move, position});
}

void InputState::MouseButton(int button, bool isDown, Vec2 position) {
    // The button indexes three-element arrays below, so any other number is dropped here.
    if (button < 0 || button > 2) return;
    mousePosition = position;
    if (isDown) queuedMouseDown[size_t(button)] = true;
    else queuedMouseUp[size_t(button)] = true;
    // Only button 0 acts as a pointer. Its id of -1 keeps it apart from fingers, whose ids the
    // filter in BeginFrame takes to be 0 or more.
    if (button == 0) queuedPointers.push_back({-1, isDown ? PointerPhase::Down : PointerPhase::Up, position});
}

void InputState::TouchDown(int finger, Vec2 position) {
    queuedFingersDown.push_back(finger);
    queuedPointers.push_back({finger, PointerPhase::Down, position});
}
void InputState::TouchMove(int finger, Vec2 position) {
    queuedPointers.push_back({finger, PointerPhase::Move, position});
}
void InputState::TouchUp(int finger, Vec2 position) {
    queuedFingersUp.push_back(finger);
    queuedPointers.push_back({finger, PointerPhase::Up, position});
}

void InputState::BeginFrame() {
    down.fill(false);
    up.fill(false);
    // A key pressed and released between two frames (a quick tap, or a script's
    // press-release) still counts as held for this one frame, so axes and the
    // focus manager see it; its release is kept for the next frame.
    std::vector<KeyEvent> later;
    std::array<bool, kKeys> wentDown{};
    for (const auto& e : queuedKeys) {
        const size_t k = size_t(e.key);
        if (forgotten[k]) {
            // The rest of a press made before ForgetHeldKeys: its release ends
            // it unseen; a fresh press counts as usual.
            if (!e.down) {
                forgotten[k] = false;
                continue;
            }
            forgotten[k] = false;
        }
        if (e.down) {
            // A repeated press of a key already held gives no second down.
            if (!held[k]) down[k] = true;
            held[k] = true;
            wentDown[k] = true;
        } else if (wentDown[k] || !later.empty()) {
            // Once one release is put off, every later release in the queue is too, which keeps
            // them in order. With B held, the queue "A down, A up, B up" gives A down now, and
            // both releases next frame.
            later.push_back(e);
        } else {
            if (held[k]) up[k] = true;
            held[k] = false;
        }
    }
    // Put-off releases become the front of the queue, ahead of whatever arrives before the next
    // frame.
    queuedKeys = std::move(later);

    mouseDelta = queuedMouseDelta;
    queuedMouseDelta = {};
    for (size_t b = 0; b < 3; ++b) {
        // Unlike a key, a click that begins and ends between two frames reports down and up in the
        // same frame and leaves the button not held. An up with no press before it is ignored.
        mouseDown[b] = queuedMouseDown[b] && !mouseHeld[b];
        mouseUp[b] = queuedMouseUp[b] && (mouseHeld[b] || queuedMouseDown[b]);
        if (queuedMouseDown[b]) mouseHeld[b] = true;
        if (queuedMouseUp[b]) mouseHeld[b] = false;
    }
    queuedMouseDown.fill(false);
    queuedMouseUp.fill(false);

    // New fingers join before the pointers are filtered and lifted ones leave after, so the first
    // finger's own Down and Up both pass the filter.
    for (int f : queuedFingersDown)
        if (std::find(touches.begin(), touches.end(), f) == touches.end()) touches.push_back(f);
    queuedFingersDown.clear();

    // With multi-touch off only the first finger down is followed.
    pointers.clear();
    for (const auto& p : queuedPointers) {
        if (!multiTouch && p.id >= 0 && !touches.empty() && p.id != touches.front()) continue;
        pointers.push_back(p);
    }
    queuedPointers.clear();
    // Fingers lifted in this frame still count in this frame's touch count.
    for (int f : queuedFingersUp) {
        auto it = std::find(touches.begin(), touches.end(), f);
        if (it != touches.end()) touches.erase(it);
    }
    queuedFingersUp.clear();
}

// Releases are matched here too: for a quick tap whose release is still queued, the key is marked
// forgotten and the mark is cleared again by that release, so the next press starts afresh.
void InputState::ForgetHeldKeys() {
    for (size_t k = 0; k < kKeys; ++k) {
        if (held[k]) forgotten[k] = true;
        held[k] = down[k] = up[k] = false;
    }
    // A press still waiting in the queue was made on the old screen as well.
    std::vector<KeyEvent> kept;
    for (const auto& e : queuedKeys) {
        const size_t k = size_t(e.key);
        if (e.down) forgotten[k] = true;
        else if (forgotten[k]) forgotten[k] = false;
        else kept.push_back(e);
    }
    queuedKeys = std::move(kept);
}

// Also drops this frame's pointers and mouse edges. Mouse buttons still held, touches, the stick
// and pointers queued since BeginFrame stay as they are.
void InputState::HoldBack() {
    ForgetHeldKeys();
    pointers.clear();
    mouseDown.fill(false);
    mouseUp.fill(false);
    mouseDelta = {};
}

// Named buttons are tried first, so "Submit" answers for all of its bound keys and never reaches
// its single-key entry in kKeyNames.
bool InputState::AnyBound(std::string_view name, const std::array<bool, kKeys>& state) const {
    for (const auto& b : kBindings)
        if (b.name == name) {
            for (Key k : b.keys)
                if (state[size_t(k)]) return true;
            return false;
        }
    Key k;
    // `k` is only read when the lookup succeeded; an unknown name gives false.
    return KeyForName(name, k) && state[size_t(k)];
}

bool InputState::GetButton(std::string_view name) const { return AnyBound(name, held); }
bool InputState::GetButtonDown(std::string_view name) const { return AnyBound(name, down); }
bool InputState::GetButtonUp(std::string_view name) const { return AnyBound(name, up); }

float InputState::GetAxis(std::string_view name) const {
    // Opposite keys cancel to 0, and a key and its pad twin count once. Left with the stick at 0.4
    // gives -0.6; Right with 0.5 gives 1.5, clamped to 1.
    auto keyAxis = [&](Key neg, Key pos, Key padNeg, Key padPos) {
        float v = 0;
        if (held[size_t(neg)] || held[size_t(padNeg)]) v -= 1;
        if (held[size_t(pos)] || held[size_t(padPos)]) v += 1;
        return v;
    };
    if (name == "Horizontal") return std::clamp(keyAxis(Key::Left, Key::Right, Key::PadLeft, Key::PadRight) + stick.x, -1.0f, 1.0f);
    if (name == "Vertical") return std::clamp(keyAxis(Key::Down, Key::Up, Key::PadDown, Key::PadUp) + stick.y, -1.0f, 1.0f);
    // Mouse axes are the frame's raw movement, not clamped to -1..1.
    if (name == "Mouse X") return mouseDelta.x;
    if (name == "Mouse Y") return mouseDelta.y;
    return 0;
}

bool InputState::GetMouseButton(int button) const { return button >= 0 && button < 3 && mouseHeld[size_t(button)]; }
bool InputState::GetMouseButtonDown(int button) const { return button >= 0 && button < 3 && mouseDown[size_t(button)]; }
bool InputState::GetMouseButtonUp(int button) const { return button >= 0 && button < 3 && mouseUp[size_t(button)]; }

bool InputState::AnyHeld() const {
    for (bool h : held)
        if (h) return true;
    for (bool h : mouseHeld)
        if (h) return true;
    return !touches.empty() || stick.x != 0 || stick.y != 0;
}

}  // namespace nadi
