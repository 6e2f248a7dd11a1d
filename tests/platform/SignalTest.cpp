// The engine's typed signal: a handler whose component is gone is skipped
// and dropped, and handlers may come and go while the signal is raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Signal.h"
#include "platform/fakes/Harness.h"

namespace nadi {
namespace {

class Listener : public Component {
    NADI_COMPONENT(Listener)
};

TEST(Signal, SkipsAndDropsTheHandlersOfADestroyedComponent) {
    Harness h;
    Listener* stays = nullptr;
    Listener* goes = nullptr;
    h->LoadFixture("Signal", [&](Node& root) {
        stays = root.AddChild("Stays")->AddComponent<Listener>();
        goes = root.AddChild("Goes")->AddComponent<Listener>();
    });
    Signal<const std::string&, int> changed;
    std::vector<std::string> heard;
    changed.Subscribe(*stays, [&](const std::string& what, int n) { heard.push_back("stays " + what + std::to_string(n)); });
    changed.Subscribe(*goes, [&](const std::string& what, int n) { heard.push_back("goes " + what + std::to_string(n)); });

    changed.Raise("a", 1);
    goes->GetNode().Destroy();
    h.Step();  // the destroy happens at the end of the frame
    changed.Raise("b", 2);

    EXPECT_EQ(heard, (std::vector<std::string>{"stays a1", "goes a1", "stays b2"}));
    EXPECT_EQ(changed.Count(), 1u);
}

TEST(Signal, AHandlerMayUnsubscribeItselfOrSubscribeAnotherWhileRaised) {
    Harness h;
    Listener* owner = nullptr;
    h->LoadFixture("Signal", [&](Node& root) { owner = root.AddChild("Owner")->AddComponent<Listener>(); });
    Signal<> tick;
    int once = 0, later = 0;
    int id = 0;
    id = tick.Subscribe(*owner, [&] {
        ++once;
        tick.Unsubscribe(id);
        tick.Subscribe(*owner, [&] { ++later; });
    });

    tick.Raise();  // the new handler waits for the next raise
    EXPECT_EQ(once, 1);
    EXPECT_EQ(later, 0);
    tick.Raise();
    EXPECT_EQ(once, 1);
    EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace nadi
