#pragma once
// A small pair-matching scene built in the test, with only what the options
// ask for, and the helpers that play it.
#include <functional>
#include <string>
#include <vector>

#include "dov/DovGameController.h"
#include "platform/fakes/Harness.h"

namespace nadi::test {

inline constexpr const char* kDovFixture = "DovFixture";

struct DovFixtureOptions {
    int pictures = 0;                 // pictures p0, p1, … (picture and word mode)
    std::vector<PairTextText> words;  // word and word mode when there are no pictures
    bool focus = true;
    bool endScreens = true;
    std::function<void(DovGameController&)> configure;  // runs last
};

using Configure = std::function<void(DovGameController&)>;
// Word pairs w0 – k0, w1 – k1, …
std::vector<PairTextText> WordPairs(int count);
// The list stays in order unless `configure` asks for the shuffle.
DovFixtureOptions Pictures(int count, Configure configure = {});
DovFixtureOptions Words(std::vector<PairTextText> pairs, Configure configure = {});

struct DovGame {
    explicit DovGame(DovFixtureOptions options = {}, std::uint32_t seed = 1);
    Harness h;

    DovGameController& Controller();
    // The visible buttons of a group, in child order.
    std::vector<Node*> Group(std::string_view group);
    // The button of either group showing this picture or word.
    Node* PictureButton(std::string_view picture);
    Node* WordButton(std::string_view group, std::string_view word);
    static std::string TextOf(Node* button, std::string_view child = "Text");
    static std::string State(Node* button);
    std::string Label(std::string_view path);
    // Taps two buttons, one frame each.
    void TapPair(Node* first, Node* second);
};

}  // namespace nadi::test
