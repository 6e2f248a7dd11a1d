// The generic tools every game may use: the object pool and the single
// shared instance of a managing component.
#include <gtest/gtest.h>

#include "platform/fakes/Harness.h"
#include "platform/tools/ObjectPool.h"
#include "platform/tools/SingletonComponent.h"

namespace nadi {
namespace {

// Checks the object pool and the shared component instance on live engines. One pool is followed
// through its whole life: filled, emptied, made to grow, refilled and destroyed. The instance test
// gives each manager a number to see which one the engine kept.
class TestManager : public SingletonComponent<TestManager> {
    NADI_COMPONENT(TestManager)
public:
    int id = 0;
};

TEST(ObjectPool, GivesOutItsCopiesBeforeMakingMoreAndTakesThemBackInOrder) {
    Harness h;
    Node* prefab = nullptr;
    Node* holder = nullptr;
    h->LoadFixture("Pool", [&](Node& root) {
        prefab = root.AddChild("Cell");
        holder = root.AddChild("Holder");
    });
    ObjectPool pool(*prefab, 25, *holder);
    ASSERT_EQ(holder->ChildCount(), 25);
    for (Node* copy : holder->Children()) EXPECT_FALSE(copy->ActiveSelf());

    std::vector<Node*> taken;
    for (int i = 0; i < 25; ++i) {
        Node* object = pool.GetObject();
        EXPECT_FALSE(object->ActiveSelf());  // the caller shows it
        object->Show();
        taken.push_back(object);
    }
    EXPECT_EQ(pool.instantiatedObjects.size(), 25u);
    EXPECT_EQ(taken.front(), holder->ChildAt(0));  // in the order they were made
    // All 25 copies are out, so the pool makes a 26th and puts it last under the holder, at index
    // 25.
    Node* extra = pool.GetObject();
    EXPECT_EQ(pool.instantiatedObjects.size(), 26u);
    EXPECT_EQ(holder->ChildAt(25), extra);

    // Copies moved elsewhere come back under the holder, in the order made.
    Node* elsewhere = h->SceneRoot().AddChild("Elsewhere");
    // Taking the first and fourth away leaves 24. If they were merely appended on return, index 0
    // would hold taken[1].
    taken[0]->SetParent(elsewhere);
    taken[3]->SetParent(elsewhere);
    pool.ReturnAllObjectsToPool();
    ASSERT_EQ(holder->ChildCount(), 26);
    EXPECT_EQ(holder->ChildAt(0), taken[0]);
    EXPECT_EQ(holder->ChildAt(3), taken[3]);
    for (Node* copy : holder->Children()) EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(pool.GetObject(), taken[0]);

    pool.DestroyAllObjects();
    // Destroyed nodes go at the end of the frame, so the count is read after a step.
    h.Step();
    EXPECT_EQ(holder->ChildCount(), 0);
}

TEST(SingletonComponent, TheFirstInstanceStaysAndEachEngineHasItsOwn) {
    Harness h;
    h->LoadFixture("Managers", [](Node& root) {
        root.AddChild("A")->AddComponent<TestManager>()->id = 1;
        root.AddChild("B")->AddComponent<TestManager>()->id = 2;
    });
    // Adding B finds A in place: it logs the warning and A stays the instance, hence id 1 below.
    EXPECT_TRUE(
        h.log.Contains(LogLevel::Warning, "[SingletonComponent] Instance already set for type TestManager"));
    ASSERT_TRUE(TestManager::Exists(h.engine()));
    EXPECT_EQ(TestManager::Instance(h.engine())->id, 1);

    // A second engine in the same process must not see the first one's manager, so the instance
    // cannot be one plain global.
    Harness other;
    other->LoadFixture("Empty", [](Node&) {});
    EXPECT_FALSE(TestManager::Exists(other.engine()));
    EXPECT_EQ(TestManager::Instance(other.engine()), nullptr);
    EXPECT_TRUE(other.log.Contains(
        LogLevel::Warning,
        "[SingletonComponent] Returning null instance for component of type TestManager."));

    // Gone with its scene.
    h->LoadFixture("Empty", [](Node&) {});
    EXPECT_FALSE(TestManager::Exists(h.engine()));
}

}  // namespace
}  // namespace nadi
