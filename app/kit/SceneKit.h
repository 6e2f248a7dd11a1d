#pragma once
// The small UI kit the scene builders assemble scenes from: panels, labels,
// pictures, buttons, the sound node, the focus manager, and a few stock
// animation clips. Everything is plain nodes and components, so a scene
// reads like what an author would lay out in an editor.
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/services/Assets.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace nadi {
class SceneNavigation;
}

namespace nadi::kit {

// The house palette: bright, friendly, readable for small children.
namespace palette {
inline constexpr Color Sky = Color::Bytes(0x8E, 0xD1, 0xFC);
inline constexpr Color Cream = Color::Bytes(0xFF, 0xF8, 0xE7);
inline constexpr Color Ink = Color::Bytes(0x2D, 0x33, 0x4A);
inline constexpr Color Sun = Color::Bytes(0xFF, 0xC8, 0x3D);
inline constexpr Color Grass = Color::Bytes(0x5C, 0xC8, 0x6A);
inline constexpr Color Berry = Color::Bytes(0xF2, 0x5F, 0x7A);
inline constexpr Color Ocean = Color::Bytes(0x3D, 0x8B, 0xF2);
inline constexpr Color Grape = Color::Bytes(0x9B, 0x6B, 0xE0);
inline constexpr Color Shade = Color(0, 0, 0, 0.55f);
inline constexpr Color Locked = Color::Bytes(0xB8, 0xBE, 0xC8);
}  // namespace palette

// Loads a picture through the engine's resources ("UI/button", "Images/蘋果").
Picture LoadPicture(Node& anyNode, std::string_view path);
ClipRef LoadClip(Node& anyNode, std::string_view path);

// A child node placed at `anchor` of its parent with a fixed size.
Node* Place(Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
// A child node stretched over its parent (with margins).
Node* Fill(Node& parent, std::string name, float margin = 0);

// An image on a node; a picture path may be empty for a plain colour box.
Image* AddImage(Node& node, std::string_view picturePath, Color color = Color::White());
// A rounded panel (nine-sliced "UI/panel").
Image* AddPanel(Node& node, Color color);
Text* AddText(Node& node, std::string text, float fontSize = 36, Color color = palette::Ink,
              Alignment alignment = Alignment::MiddleCenter);

// A full-screen backdrop at the bottom of `root`.
Node* Backdrop(Node& root, Color color = palette::Sky);
// A label node.
Node* Label(Node& parent, std::string name, std::string text, Vec2 anchor, Vec2 position, Vec2 size,
            float fontSize = 36, Color color = palette::Ink);
// A rounded button with an optional label child "Text" and an optional icon
// child "Icon"; `onClick` may be empty.
Node* MakeButton(Node& parent, std::string name, std::string label, Vec2 anchor, Vec2 position, Vec2 size,
                 Color color = palette::Sun, std::function<void()> onClick = {}, std::string_view iconPath = {});
// A full-screen screen (pause, game over…) with a dimmed backdrop and a card
// in the middle; returns the screen, whose child "Card" holds the content.
// While it is shown, taps and the keyboard focus stay on it.
Node* Screen(Node& root, std::string name, Vec2 cardSize = {640, 480}, Color card = palette::Cream);

// --- recipes ------------------------------------------------------------------

// A click on the button on `buttonNode` calls `operation` of `target` (by
// name, through a handle, so a removed target is simply skipped).
void OnClickCall(Node& buttonNode, Component& target, std::string operation);
// A button that leads to another scene: a click plays "Sounds/load" and,
// after `delay`, loads `scene` ("RestartLevel" reloads this one instead).
SceneNavigation* NavigateOnClick(Node& button, std::string scene, float delay, std::string operation = "LoadLevel");
// A picture that only decorates: kept in proportion, and taps go through it
// to whatever lies beneath.
Image* Decoration(Node& node, std::string_view picturePath, Color color = Color::White());
// A node that only carries a service: no size, nothing drawn.
Node* ServiceNode(Node& root, std::string name);
template <class C>
C* AddService(Node& root, std::string name) {
    return ServiceNode(root, std::move(name))->template AddComponent<C>();
}

// The node tagged "Sound" that plays one-shots, with its AudioSource.
Node* SoundNode(Node& root, std::string tag = "Sound");
// The scene's focus manager.
FocusManager* AddFocus(Node& root);

// Stock clips.
namespace clips {
ClipPtr Pop(std::string name, float length = 0.3f);             // scale 1 -> 1.25 -> 1
ClipPtr Shake(std::string name, float length = 0.4f);           // rotation wiggle
ClipPtr FadeOut(std::string name, float length = 0.4f);         // graphic alpha 1 -> 0
ClipPtr ShrinkAway(std::string name, float length = 0.4f);      // scale 1 -> 0
ClipPtr Pulse(std::string name, float length = 1.0f, bool loop = false);  // gentle scale beat
ClipPtr RiseAndFade(std::string name, float rise = 60, float length = 1.0f, float startY = 0);
}  // namespace clips

}  // namespace nadi::kit
