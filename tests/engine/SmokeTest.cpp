/*
 * Builds a one-node scene, steps it once and finds the node.
 */
#include <gtest/gtest.h>

#include "platform/fakes/Harness.h"

TEST(Smoke, BuildsAndSteps) {
    nadi::Harness h;
    h->LoadFixture("F", [](nadi::Node& root) { root.AddChild("A"); });
    h.Step();
    EXPECT_NE(h->Find("A"), nullptr);
}
