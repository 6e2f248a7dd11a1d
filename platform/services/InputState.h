#pragma once
// The input the game reads each frame: named buttons ("Submit", "Cancel"),
// axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y"), the mouse button, the
// touch count, the back key and the pointer events for hit-testing.
//
// Devices (SDL, the control mode, tests) feed raw events at any time; they are
// queued and become this frame's state at BeginFrame, so "went down in this
// frame" is true for exactly one frame per press.
#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace nadi {

enum class Key {
    Enter, Space, Escape, Left, Right, Up, Down, Tab, Backspace,
    PadSouth, PadEast, PadWest, PadNorth, PadLeft, PadRight, PadUp, PadDown, PadStart, PadBack,
    // The digit keys of the main row and of the number pad alike, in order.
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Count
};

enum class PointerPhase { Down, Move, Up };

struct PointerSample {
    int id = -1;  // -1 the mouse, otherwise a finger
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;  // scene reference space
};

class InputState {
public:
    // Feeding, from any device, between frames.
    void KeyDown(Key key);
    void KeyUp(Key key);
    void SetStick(float x, float y);  // left stick, -1..1, y up
    void MouseMove(Vec2 position, Vec2 delta);
    void MouseButton(int button, bool down, Vec2 position);
    void TouchDown(int finger, Vec2 position);
    void TouchMove(int finger, Vec2 position);
    void TouchUp(int finger, Vec2 position);
    void SetMultiTouch(bool enabled) { multiTouch = enabled; }
    bool MultiTouch() const { return multiTouch; }

    // Latches the queued events as this frame's state.
    void BeginFrame();

    // Every key down now (or pressed and not yet let go) stops counting: it
    // reads as up, and neither this frame's press nor its coming release is
    // seen. The key counts again from its next fresh press. Called when a new
    // scene takes over and when a panel closes, so that the key which left the
    // old screen does not also act on the new one.
    void ForgetHeldKeys();
    // Nothing of this frame acts: its presses, releases, clicks and pointer
    // events go unseen (a scene change is under way). Keys held now count
    // again only from their next fresh press.
    void HoldBack();

    // Reading, during the frame.
    bool GetKey(Key key) const { return held[size_t(key)]; }
    bool GetKeyDown(Key key) const { return down[size_t(key)]; }
    bool GetKeyUp(Key key) const { return up[size_t(key)]; }
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const { return GetAxis(name); }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    int TouchCount() const { return int(touches.size()); }
    // Whether anything is held down or the stick is off centre, as of this
    // frame: what is held steers every frame, so the loop must not sleep.
    bool AnyHeld() const;
    // The back key: Escape (and a phone's back key) or the gamepad's east button.
    bool BackKeyDown() const { return GetKeyDown(Key::Escape) || GetKeyDown(Key::PadEast); }
    bool BackKeyUp() const { return GetKeyUp(Key::Escape) || GetKeyUp(Key::PadEast); }
    Vec2 MousePosition() const { return mousePosition; }
    const std::vector<PointerSample>& Pointers() const { return pointers; }

    // Key names as the control mode spells them ("Submit", "Escape", "Left"…).
    static bool KeyForName(std::string_view name, Key& out);

private:
    static constexpr size_t kKeys = size_t(Key::Count);
    struct KeyEvent {
        Key key;
        bool down;
    };
    bool AnyBound(std::string_view name, const std::array<bool, kKeys>& state) const;

    std::vector<KeyEvent> queuedKeys;
    std::vector<PointerSample> queuedPointers;
    Vec2 queuedMouseDelta;
    std::array<bool, 3> queuedMouseDown{}, queuedMouseUp{};
    std::vector<int> queuedFingersDown, queuedFingersUp;

    std::array<bool, kKeys> held{}, down{}, up{};
    std::array<bool, kKeys> forgotten{};  // held through ForgetHeldKeys, until let go
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    Vec2 mousePosition, mouseDelta;
    Vec2 stick;
    std::vector<int> touches;
    std::vector<PointerSample> pointers;
    bool multiTouch = true;
};

}  // namespace nadi
