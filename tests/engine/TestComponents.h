/*
 * Gives engine tests two components whose behaviour can be read back afterwards. One writes its
 * lifecycle calls to a journal shared by all its instances, so order across nodes can be compared;
 * the other keeps its own list of coroutine steps, each with its frame number. Nothing here
 * empties the journal, so a test comparing it whole must clear it first.
 */
#pragma once
#include <memory>
// Small components that record what the engine does to them.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace nadi::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Component {
    NADI_COMPONENT(Recorder)
public:
    // Read at each call, so entries made before a test changes it start with "r", as in "r.Awake".
    std::string id = "r";
    int updates = 0;
    void Awake() override { Journal().push_back(id + ".Awake"); }
    void OnEnable() override { Journal().push_back(id + ".OnEnable"); }
    void Start() override { Journal().push_back(id + ".Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { Journal().push_back(id + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(id + ".OnDestroy"); }
    void OnApplicationQuit() override { Journal().push_back(id + ".Quit"); }
    void OnApplicationPause(bool paused) override { Journal().push_back(id + (paused ? ".Pause" : ".Resume")); }
};

// Runs routines whose steps are written down with the frame they ran in.
class Stepper : public Component {
    NADI_COMPONENT(Stepper)
public:
    Stepper() {
        RegisterOperation("Ping", &Stepper::Ping);
        OnMessage("Hello", &Stepper::Hello);
    }
    std::vector<std::string> steps;
    std::string lastArg;
    int pings = 0;
    // Outlives the component, so a test can still count after a scene load.
    std::shared_ptr<int> pingsSeen = std::make_shared<int>(0);
    long Frame() const { return GetTime().frameCount; }
    void Mark(const std::string& what) { steps.push_back(what + "@" + std::to_string(Frame())); }
    void Ping() { ++pings; ++*pingsSeen; Mark("ping"); }
    void Hello(const std::any& a) {
        // The pointer form of any_cast gives null for another type: a string literal arrives as
        // const char*, so lastArg stays unchanged though "hello" is still marked.
        if (auto* s = std::any_cast<std::string>(&a)) lastArg = *s;
        Mark("hello");
    }

    Routine WaitScaled(double s) {
        Mark("begin");
        co_await Seconds(s);
        Mark("end");
    }
    Routine WaitReal(double s) {
        Mark("begin");
        co_await RealSeconds(s);
        Mark("end");
    }
    // The frame numbers show whether "c" ran in the same frame as "b".
    Routine Frames() {
        Mark("a");
        co_await NextFrame();
        Mark("b");
        co_await EndOfFrame();
        Mark("c");
    }
    Routine Child() {
        co_await Seconds(0.1);
        Mark("child");
    }
    // "after" following "child" in steps shows that the outer routine waited for the inner one.
    Routine Parent() {
        Mark("parent");
        co_await Child();
        Mark("after");
    }
};

}  // namespace nadi::test
