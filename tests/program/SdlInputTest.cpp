/*
 * Feeds hand-made SDL events to SdlInput and checks what the game then sees. Button, axis and
 * pointer events go through Handle and become readable in InputState once the harness has stepped
 * a frame, so those tests send events, call Frame and then ask. Window and app events act on the
 * engine at once and are checked without a frame. The fixture's harness and input last for one
 * test, so held keys and finger numbers do not leak into the next.
 */
#include "platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include "platform/fakes/Harness.h"
#include "platform/services/InputState.h"

namespace nadi {
namespace {

// SDL's events fed straight in: no window, the identity as the scene mapping.
class SdlInputTest : public ::testing::Test {
public:
    void Key(SDL_Keycode key, bool down, bool repeat = false) {
        // The braces zero the whole event, so fields not set here read as 0 in Handle.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        input.Handle(e);
    }
    void Pad(std::uint8_t button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = button;
        input.Handle(e);
    }
    // The value is SDL's raw stick position, from -32768 to 32767.
    void Axis(std::uint8_t axis, std::int16_t value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = axis;
        e.caxis.value = value;
        input.Handle(e);
    }
    void Window(std::uint8_t event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        input.Handle(e);
    }
    const InputState& In() { return h->Input(); }
    // One frame, then the next frame's events begin, as in the frame loop.
    void Frame() {
        h.Step();

    }

    // Must stay above input: members are built in order of declaration, and input takes its engine
    // from the harness.
    Harness h;
    // Turns y over against a height of 720, because SDL counts down from the top: the window point
    // (100, 20) becomes (100, 700).
    SdlInput input{h.engine(), nullptr, [](Vec2 p) { return Vec2{p.x, 720 - p.y}; }};
};

TEST_F(SdlInputTest, SubmitAndCancelComeFromKeysAndTheControllersFaceButtons) {
    struct Case {
        const char* what;
        // The fixture is passed in as an argument, so the table's lambdas need no capture.
        std::function<void(SdlInputTest&, bool)> press;
        bool submit, cancel, back;
    };
    const Case cases[] = {
        {"Enter", [](SdlInputTest& t, bool d) { t.Key(SDLK_RETURN, d); }, true, false, false},
        {"Space", [](SdlInputTest& t, bool d) { t.Key(SDLK_SPACE, d); }, true, false, false},
        {"south", [](SdlInputTest& t, bool d) { t.Pad(SDL_CONTROLLER_BUTTON_A, d); }, true, false, false},
        {"Escape", [](SdlInputTest& t, bool d) { t.Key(SDLK_ESCAPE, d); }, false, true, true},
        {"east", [](SdlInputTest& t, bool d) { t.Pad(SDL_CONTROLLER_BUTTON_B, d); }, false, true, true},
    };
    for (const Case& c : cases) {
        c.press(*this, true);
        Frame();
        EXPECT_EQ(In().GetButtonDown("Submit"), c.submit) << c.what;
        EXPECT_EQ(In().GetButtonDown("Cancel"), c.cancel) << c.what;
        // Submit and Cancel are read in the frame of the press, but the back key reports on
        // release, so it needs this second half.
        c.press(*this, false);
        Frame();
        EXPECT_EQ(In().BackKeyUp(), c.back) << c.what;
    }
}

TEST_F(SdlInputTest, HeldKeysRepeatingAreOnePress) {
    Key(SDLK_RETURN, true);
    Frame();
    // The repeat flag marks a key-down the system sends while the key is held. The button must
    // stay held without counting as pressed anew.
    Key(SDLK_RETURN, true, true);
    Frame();
    EXPECT_TRUE(In().GetButton("Submit"));
    EXPECT_FALSE(In().GetButtonDown("Submit"));
}

TEST_F(SdlInputTest, AKeyTappedBetweenTwoFramesIsHeldForOne) {
    Key(SDLK_RIGHT, true);
    // Both events arrive before the frame. If the release took effect at once, the tap would be
    // lost; instead the axis reads 1 for one frame, and the release shows in the next.
    Key(SDLK_RIGHT, false);
    Frame();
    EXPECT_EQ(In().GetAxis("Horizontal"), 1.0f);
    Frame();
    EXPECT_EQ(In().GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(In().GetKeyUp(nadi::Key::Right));
}

TEST_F(SdlInputTest, ArrowsDpadAndLeftStickSteer) {
    Key(SDLK_LEFT, true);
    // Keyboard and controller steer in the same frame, each on its own axis.
    Pad(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    Frame();
    EXPECT_EQ(In().GetAxis("Horizontal"), -1.0f);
    EXPECT_EQ(In().GetAxis("Vertical"), 1.0f);
    // Both are let go first, so that the stick alone accounts for the values below.
    Key(SDLK_LEFT, false);
    Pad(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // pushed down: SDL's y grows downwards
    Frame();
    EXPECT_FLOAT_EQ(In().GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(In().GetAxis("Vertical"), -1.0f);
    // About 6 percent of full travel. The result must be exactly 0, not merely small.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 2000);  // inside the dead zone
    Frame();
    EXPECT_EQ(In().GetAxis("Horizontal"), 0.0f);
}

TEST_F(SdlInputTest, MouseIsMappedToTheSceneAndTouchMiceAreIgnored) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 20;
    input.Handle(e);
    e.button.which = SDL_TOUCH_MOUSEID;  // the same tap again, made up by SDL from a finger
    // A different button from the real press, so that an event wrongly let through would show up
    // as mouse button 1.
    e.button.button = SDL_BUTTON_RIGHT;
    input.Handle(e);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 110;
    m.motion.y = 10;
    m.motion.xrel = 10;
    m.motion.yrel = -10;
    input.Handle(m);
    Frame();
    EXPECT_TRUE(In().GetMouseButtonDown(0));
    EXPECT_FALSE(In().GetMouseButtonDown(1));
    // The last position wins: x is 110, and y is 720 - 10 = 710.
    EXPECT_EQ(In().MousePosition(), (Vec2{110, 710}));
    EXPECT_FLOAT_EQ(In().GetAxis("Mouse X"), 10);
    EXPECT_FLOAT_EQ(In().GetAxis("Mouse Y"), 10);  // moved up the screen
    // Press and motion are kept as separate entries in order of arrival. The first still holds the
    // place of the press, though the mouse has moved on since; the touch mouse adds none.
    ASSERT_EQ(In().Pointers().size(), 2u);
    EXPECT_EQ(In().Pointers()[0].position, (Vec2{100, 700}));
}

TEST_F(SdlInputTest, FingersGetSmallNumbersFromZero) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    // SDL's finger ids can be any number, while the game counts touches from 0 in the order they
    // land.
    e.tfinger.fingerId = 987654;
    input.Handle(e);
    e.tfinger.fingerId = 55;
    input.Handle(e);
    Frame();
    ASSERT_EQ(In().Pointers().size(), 2u);
    EXPECT_EQ(In().Pointers()[0].id, 0);
    EXPECT_EQ(In().Pointers()[1].id, 1);
    EXPECT_EQ(In().TouchCount(), 2);
    // Lifting the first finger frees number 0 while finger 55 keeps number 1, so the next finger
    // to land gets 0 and not 2.
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 987654;
    input.Handle(e);
    Frame();
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 4242;
    input.Handle(e);
    Frame();
    EXPECT_EQ(In().Pointers().back().id, 0);  // the freed number is used again
}

TEST_F(SdlInputTest, WindowEventsReachTheEngine) {
    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(h.audio->paused);
    // If pauses were counted, the single restore below would leave the audio paused.
    Window(SDL_WINDOWEVENT_MINIMIZED);  // told twice, paused once
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(h.audio->paused);
    Window(SDL_WINDOWEVENT_HIDDEN);  // another workspace: unseen, like minimised
    EXPECT_TRUE(input.InBackground());
    Window(SDL_WINDOWEVENT_SHOWN);
    EXPECT_FALSE(input.InBackground());
    // Phones report going to the background through app events instead of window events; both must
    // lead to the same state.
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    input.Handle(e);
    EXPECT_TRUE(input.InBackground());
    e.type = SDL_APP_DIDENTERFOREGROUND;
    input.Handle(e);
    EXPECT_FALSE(input.InBackground());
    // None of the hiding and showing above may count as a wish to quit.
    EXPECT_FALSE(h->QuitRequested());
    Window(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(h->QuitRequested());
}

}  // namespace
}  // namespace nadi
