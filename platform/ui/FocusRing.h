#pragma once
// The ring round the control that has the keyboard and gamepad focus: a thick
// bright band with a dark edge on either side, so that it stands out on light
// and dark screens alike, breathing a little so the eye finds it. It is an
// ordinary node kept over everything else, so it shows in the window and in
// screenshots alike. Every focus manager makes sure there is one; it follows
// the selection of whichever focus manager is current (the ad panel's while
// it is up) and hides when nothing has the focus. Like the game's cursor it
// is for keys and gamepads: it first shows with a key or the gamepad, and a
// tap or click hides it until the next key. It breathes for a few seconds
// after it lands on a control and then rests, so a screen left alone lets
// the window sleep.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace nadi {

class Engine;

class FocusRing : public Component {
    NADI_COMPONENT(FocusRing)
public:
    static constexpr const char* kNodeName = "FocusRing";

    float gap = 3;            // between the control and the ring
    float thickness = 8;      // of the bright band, at rest
    float breathe = 2;        // how far the band grows and shrinks
    float period = 1.2f;      // seconds of real time per breath
    float breatheFor = 4;     // real seconds it breathes after landing or a key, then rests
    Color band = Color(1.0f, 0.78f, 0.05f, 1);
    Color edge = Color(0.08f, 0.09f, 0.2f, 1);

    // The ring of the app, made and kept across scene loads on first use.
    static FocusRing& Ensure(Engine& engine);

    void Awake() override;
    void Update() override;
    // It wants frames only while it shows and still breathes; hidden (the
    // mouse or a finger in use, or no key yet) or at rest, it lets the
    // window sleep.
    bool WantsFrames() const override;
    // Moves the ring onto the focused control now (also run every frame).
    void Follow();
    // The node the ring is drawn round, or null while it is hidden.
    Node* Target() const;

    bool ForKeys() const { return forKeys; }
    bool Breathing() const { return breathing; }

private:
    void Shape(float bandWidth);
    // True when a key or the gamepad was used in this frame.
    bool WatchInput();
    bool forKeys = false;  // the last input came from keys or a gamepad
    bool breathing = false;
    double restAt = 0;      // real time at which the band comes to rest
    Handle<Node> ringed;    // the control it was drawn round last frame
};

}  // namespace nadi
