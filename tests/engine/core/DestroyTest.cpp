// Destruction: when it happens, what it takes with it, and that references then read empty.

#include "engine/core/Component.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestWorld;

namespace {

// Kept outside the component so that it can be read after the component is gone.
int destroyedCount = 0;

class Mortal : public Component {
public:
    void OnDestroy() override { ++destroyedCount; }
};

// Destroys its own object in the middle of Update and keeps using its members after.
class SelfDestroyer : public Component {
public:
    int updatesAfterDestroy = 0;
    void Update() override {
        world().DestroyImmediate(&gameObject());
        ++updatesAfterDestroy; // the memory must still be there until the frame ends
    }
};

// Clears the shared count before each test, then destroys objects or components in a fresh world
// and looks at what is left. The tests hold a Ref wherever they look at something after its
// destruction, since a Ref then reads empty while a plain pointer would dangle.
struct DestroyTest : ::testing::Test {
    void SetUp() override { destroyedCount = 0; }
    TestWorld world;
};

TEST_F(DestroyTest, DestroyWaitsForTheEndOfTheFrame) {
    GameObject* object = world->CreateObject("Doomed");
    Ref<Mortal> mortal = object->AddComponent<Mortal>();
    // Only schedules the destruction: the Ref and Find both still reach the object until the frame
    // ends, and OnDestroy then runs once.
    world->Destroy(object);
    EXPECT_TRUE(mortal);
    EXPECT_EQ(world->Find("Doomed"), object);
    world.Frames(1);
    EXPECT_FALSE(mortal);
    EXPECT_EQ(world->Find("Doomed"), nullptr);
    EXPECT_EQ(destroyedCount, 1);
}

TEST_F(DestroyTest, DelayedDestructionCountsGameSeconds) {
    Ref<GameObject> object = world->CreateObject("Later");
    world->Destroy(object.Get(), 0.5);
    // 29 frames of 1/60 s make about 0.483 s, short of the delay; the thirtieth reaches 0.5 s.
    world.Frames(29);
    EXPECT_TRUE(object);
    world.Frames(1);
    EXPECT_FALSE(object);
}

TEST_F(DestroyTest, DestroyingAnObjectTakesItsChildrenAndComponents) {
    GameObject* parent = world->CreateObject("Parent");
    GameObject* child = world->CreateObject("Child", parent);
    Ref<GameObject> grandchild = world->CreateObject("Grandchild", child);
    Ref<Mortal> deep = grandchild->AddComponent<Mortal>();
    parent->AddComponent<Mortal>();
    // Reaches down two levels: one Mortal sits on the parent and one on the grandchild, hence the
    // count of 2. The Refs read empty at once, before a frame has run.
    world->DestroyImmediate(parent);
    EXPECT_FALSE(grandchild);
    EXPECT_FALSE(deep);
    EXPECT_EQ(destroyedCount, 2);
    world.Frames(1);
    EXPECT_TRUE(world->Roots().empty());
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
    GameObject* object = world->CreateObject("Keeper");
    Ref<Mortal> mortal = object->AddComponent<Mortal>();
    // Only the component goes, so `object` stays valid for the checks below.
    world->DestroyImmediate(mortal.Get());
    EXPECT_FALSE(mortal);
    EXPECT_EQ(object->GetComponent<Mortal>(), nullptr);
    EXPECT_EQ(world->Find("Keeper"), object);
}

TEST_F(DestroyTest, AnObjectMayDestroyItselfDuringItsOwnUpdate) {
    Ref<SelfDestroyer> destroyer = world->CreateObject("Self")->AddComponent<SelfDestroyer>();
    world.Frames(1);
    EXPECT_FALSE(destroyer);
    world.Frames(2); // nothing of it runs again, nothing is touched after it is freed
    EXPECT_TRUE(world->Roots().empty());
}

TEST_F(DestroyTest, ARefToAReusedSlotStaysEmpty) {
    Ref<GameObject> first = world->CreateObject("First");
    world->DestroyImmediate(first.Get());
    // Lets the destroyed object really be freed, so that the next one may take its place. The old
    // Ref must then not mistake the newcomer for its own object.
    world.Frames(1);
    Ref<GameObject> second = world->CreateObject("Second");
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
}

} // namespace
