// The order in which the world calls components, within a frame and across frames.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::TestWorld;

namespace {

// One list for the whole process, written by every component class below. The tests compare it
// whole, so anything left over from an earlier step would fail them. That is why SetUp empties it
// and most tests clear it again before the step they check.
std::vector<std::string> events;

// Writes every lifecycle call it receives as "label:Call".
class Recorder : public Component {
public:
    // Needed beside the named constructor, because scene data creates the component first and
    // fills in its label afterwards.
    Recorder() = default;
    // On an active object AddComponent runs Awake before it returns. The label therefore has to
    // come through the constructor: set on the returned pointer, it would be too late and the
    // first entries would read "?:Awake" and "?:OnEnable".
    explicit Recorder(std::string name) : label(std::move(name)) {}
    std::string label = "?";
    static void DeclareFields(FieldTable<Recorder>& table) { table.Field("label", &Recorder::label); }

    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    // The call is noted before anything is started or spawned, so "a:Update" stands ahead of
    // "a+:Awake" when the new component wakes inside this very call.
    void Update() override {
        Say("Update");
        if (sequenceOnFirstUpdate && !sequenceStarted) {
            // Tick never ends, so without this mark each Update would start one more loop and
            // every later frame would hold more "Sequence" entries.
            sequenceStarted = true;
            StartSequence(Tick());
        }
        if (spawnOnFirstUpdate) {
            // Spawns once only. The new Recorder has its own flag at false, so it does not spawn
            // another in its turn.
            spawnOnFirstUpdate = false;
            gameObject().AddComponent<Recorder>(label + "+");
        }
    }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }

    // Waits before it speaks: the frame that starts it notes nothing, and each later frame gives
    // one entry. The loop has no end of its own and lasts as long as the world keeps resuming it.
    Sequence Tick() {
        for (;;) {
            co_await NextFrame();
            Say("Sequence");
        }
    }

    bool sequenceOnFirstUpdate = false;
    bool sequenceStarted = false;
    bool spawnOnFirstUpdate = false;

private:
    void Say(const char* call) { events.push_back(label + ":" + call); }
};

// Moves its own object to the top of the hierarchy when it wakes or is disabled, which shifts
// its siblings in their parent's list while the parent's children are being visited.
class Wanderer : public Component {
public:
    bool leaveOnAwake = false;
    bool leaveOnDisable = false;
    void Awake() override {
        events.push_back("wanderer:Awake");
        if (leaveOnAwake) gameObject().SetParent(nullptr);
    }
    // Unlike Awake, this notes nothing, so a test that puts a Wanderer to sleep sees only its
    // sibling's entry.
    void OnDisable() override {
        if (leaveOnDisable) gameObject().SetParent(nullptr);
    }
};

// Leaves something behind when it goes: a new object whose component starts a sequence at once.
class Spawner : public Component {
public:
    // If the leftover ever woke, its Recorder would write "leftover:Awake", so an empty event list
    // is enough to show that it did not.
    void OnDestroy() override {
        world().CreateObject("Leftover")->AddComponent<Recorder>("leftover")->sequenceOnFirstUpdate = true;
    }
};

// Removes itself as it wakes, ahead of the components after it.
class SelfDestroyer : public Component {
public:
    // Passes the component and not its object, so the object and the components after this one
    // stay and must still be woken.
    void Awake() override { world().DestroyImmediate(this); }
};

// Notes the scene-loaded notification among the other events.
class SceneListener : public Component {
public:
    void Awake() override {
        events.push_back("listener:Awake");
        // Registered while the scene is still waking, which is early enough to hear of that same
        // scene, because the notification follows the last Awake.
        world().OnSceneLoaded(this, [](const std::string& scene) { events.push_back("loaded:" + scene); });
    }
};

// Has only some of the per-frame calls: the others are the base's empty ones.
class LateOnly : public Component {
public:
    void LateUpdate() override { events.push_back(gameObject().Name() + ":LateUpdate"); }
};
// Runs by fixed steps and not by frames, so a test that expects exactly one entry a frame must
// also choose the frame's length.
class FixedOnly : public Component {
public:
    void FixedUpdate() override { events.push_back(gameObject().Name() + ":FixedUpdate"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // Scene data names a component by the text registered here, so this must come before any Load.
    // Classes that tests only add in code, such as Spawner and LateOnly, need no entry.
    void SetUp() override {
        events.clear();
        TypeRegistry::Global().Add<Recorder>("Recorder");
        TypeRegistry::Global().Add<SceneListener>("SceneListener");
        TypeRegistry::Global().Add<Wanderer>("Wanderer");
    }
    TestWorld world;
};

// Each object is woken and enabled before its child is reached, so "a:OnEnable" comes before
// "b:Awake". In the frame the passes run one after another over all components: every Start, then
// every Update, then every LateUpdate.
TEST_F(LifecycleTest, SceneObjectsAwakeThenSceneLoadedThenStartThenTheFrame) {
    ASSERT_TRUE(world.Load("Order", R"({"objects": [
        {"name": "Listener", "components": [{"type": "SceneListener"}]},
        {"name": "A", "components": [{"type": "Recorder", "label": "a"}],
         "children": [{"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]}
    ]})"));
    EXPECT_EQ(events, (std::vector<std::string>{"listener:Awake", "a:Awake", "a:OnEnable", "b:Awake",
                                                "b:OnEnable", "loaded:Order"}));
    events.clear();
    world.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate",
                                                "b:LateUpdate"}));
}

TEST_F(LifecycleTest, SequencesResumeBetweenUpdateAndLateUpdate) {
    GameObject* object = world->CreateObject("A");
    auto* recorder = object->AddComponent<Recorder>("a");
    recorder->sequenceOnFirstUpdate = true;
    world.Frames(1); // starts the sequence, which waits for the next frame
    events.clear();
    world.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a:Update", "a:Sequence", "a:LateUpdate"}));
}

// The copy wakes inside Instantiate, before it returns, while Start waits for the next frame. The
// position given here is the world position of the copy's root.
TEST_F(LifecycleTest, InstantiatedObjectsAwakeAtOnceAndStartBeforeTheirFirstUpdate) {
    world.content().AddTemplate("Thing",
                                R"({"name": "Thing", "components": [{"type": "Recorder", "label": "t"}]})");
    world.Frames(1);
    GameObject* copy = world->Instantiate("Thing", {1, 2, 3}, Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Thing(Clone)");
    EXPECT_EQ(copy->transform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(events, (std::vector<std::string>{"t:Awake", "t:OnEnable"}));
    events.clear();
    world.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"t:Start", "t:Update", "t:LateUpdate"}));
}

// "a+" wakes in the middle of a's Update, when this frame's Start pass is already over. It is
// therefore left out of the rest of the frame, LateUpdate included, and the next frame begins with
// its Start.
TEST_F(LifecycleTest, AComponentAddedDuringUpdateStartsTheNextFrame) {
    GameObject* object = world->CreateObject("A");
    auto* recorder = object->AddComponent<Recorder>("a");
    recorder->spawnOnFirstUpdate = true;
    world.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a+:Awake",
                                                "a+:OnEnable", "a:LateUpdate"}));
    events.clear();
    world.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a+:Start", "a:Update", "a+:Update", "a:LateUpdate",
                                                "a+:LateUpdate"}));
}

// ActiveSelf is the child's own switch and stays on, while ActiveInHierarchy also depends on the
// parent. The frame run in between adds no entry, so the list holds only the disable and the
// enable, with no second Awake.
TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationEnablesItWithoutASecondAwake) {
    GameObject* parent = world->CreateObject("P");
    GameObject* child = world->CreateObject("C", parent);
    child->AddComponent<Recorder>("c");
    world.Frames(1);
    events.clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    world.Frames(1);
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));
}

// Loading an inactive object notes nothing at all, not even Awake. The first activation then gives
// the whole series, from Awake to LateUpdate, within one frame.
TEST_F(LifecycleTest, InactiveObjectsAwakeOnlyWhenFirstActivated) {
    ASSERT_TRUE(world.Load("Sleeper", R"({"objects": [
        {"name": "S", "active": false, "components": [{"type": "Recorder", "label": "s"}]}]})"));
    world.Frames(2);
    EXPECT_TRUE(events.empty());
    world->Find("S")->SetActive(true);
    world.Frames(1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"s:Awake", "s:OnEnable", "s:Start", "s:Update", "s:LateUpdate"}));
}

// The component is already awake and enabled when AddComponent returns, so switching it off leaves
// an OnEnable and OnDisable pair. Its Start is not lost but put off to the first frame in which it
// is enabled.
TEST_F(LifecycleTest, ADisabledComponentNeitherUpdatesNorStartsUntilEnabled) {
    GameObject* object = world->CreateObject("A");
    auto* recorder = object->AddComponent<Recorder>("a");
    recorder->SetEnabled(false);
    world.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:OnDisable"}));
    events.clear();
    recorder->SetEnabled(true);
    world.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, ASiblingThatLeavesDuringTheWalkDoesNotHideTheNextOne) {
    // Waking: the first child leaves in its Awake; its sibling still wakes.
    GameObject* parent = world->CreateObject("P");
    // Switched off while the children are made, so that nothing wakes in AddComponent and
    // leaveOnAwake can still be set. Both children then wake in a single walk, the one
    // SetActive(true) makes below.
    parent->SetActive(false);
    GameObject* first = world->CreateObject("A", parent);
    first->AddComponent<Wanderer>()->leaveOnAwake = true;
    world->CreateObject("B", parent)->AddComponent<Recorder>("b");
    parent->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"wanderer:Awake", "b:Awake", "b:OnEnable"}));

    // Sleeping: the first child leaves in its OnDisable; its sibling is still disabled.
    GameObject* other = world->CreateObject("Q");
    world->CreateObject("C", other)->AddComponent<Wanderer>()->leaveOnDisable = true;
    world->CreateObject("D", other)->AddComponent<Recorder>("d");
    // Drops the entries of C and D waking, which happened as they were added to an active parent.
    events.clear();
    other->SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"d:OnDisable"}));
}

TEST_F(LifecycleTest, AComponentThatRemovesItselfInAwakeDoesNotHideTheNextOne) {
    GameObject* object = world->CreateObject("A");
    // Inactive while it is filled, so both components wake in one walk. Otherwise the first would
    // be gone before the second was added.
    object->SetActive(false);
    object->AddComponent<SelfDestroyer>();
    object->AddComponent<Recorder>("next");
    object->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"next:Awake", "next:OnEnable"}));
}

// The calls on the destroyed object come before any frame has run, because its memory is kept only
// until a frame ends. What is added to it is dead at once, as the empty Refs show, and a living
// object cannot be moved beneath it.
TEST_F(LifecycleTest, WhatIsAddedToADestroyedObjectNeverRuns) {
    GameObject* object = world->CreateObject("Gone");
    world->DestroyImmediate(object);
    const Ref<Recorder> late = object->AddComponent<Recorder>("late");
    GameObject* child = world->CreateObject("Orphan", object);
    child->AddComponent<Recorder>("orphan");
    const Ref<GameObject> orphan = child;
    GameObject* stranger = world->CreateObject("Stranger");
    stranger->SetParent(object);
    EXPECT_FALSE(late);
    EXPECT_FALSE(orphan);
    world.Frames(3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(stranger->Parent(), nullptr); // refused: it stays where it was
}

TEST_F(LifecycleTest, WhatAnOnDestroyMakesWhileTheWorldGoesNeverRuns) {
    {
        TestWorld doomed;
        doomed->CreateObject("Spawner")->AddComponent<Spawner>();
        doomed.Frames(1);
    } // the world's end destroys the spawner, whose OnDestroy makes a new object
    EXPECT_TRUE(events.empty());
}

} // namespace

// Components without one of the per-frame calls leave that pass, and the others keep their waking
// order in it frame after frame, however components come and go around them.
TEST_F(LifecycleTest, ComponentsWithoutAPerFrameCallLeaveItsPassAndTheRestKeepTheirOrder) {
    world->CreateObject("late1")->AddComponent<LateOnly>();
    world->CreateObject("plain")->AddComponent<Component>();
    world->CreateObject("fixed")->AddComponent<FixedOnly>();
    world->CreateObject("rec")->AddComponent<Recorder>("rec");
    world->CreateObject("late2")->AddComponent<LateOnly>();
    // Gets waking and Start out of the way, so the lists below hold per-frame calls only.
    world.Frames(1, 0.02); // one fixed step a frame
    for (int frame = 0; frame < 3; ++frame) {
        events.clear();
        if (frame == 1) world->DestroyImmediate(world->Find("late1"));
        // The events were cleared just before, so the disabling itself is the first entry of frame
        // 2, ahead of that frame's own calls.
        if (frame == 2) world->Find("rec")->SetActive(false);
        world.Frames(1, 0.02);
        const std::vector<std::string> expected =
            frame == 0   ? std::vector<std::string>{"fixed:FixedUpdate", "rec:Update", "late1:LateUpdate",
                                                  "rec:LateUpdate", "late2:LateUpdate"}
            : frame == 1 ? std::vector<std::string>{"fixed:FixedUpdate", "rec:Update", "rec:LateUpdate",
                                                  "late2:LateUpdate"}
                         : std::vector<std::string>{"rec:OnDisable", "fixed:FixedUpdate", "late2:LateUpdate"};
        EXPECT_EQ(events, expected) << "frame " << frame;
    }
    events.clear();
    // Switched on again, rec takes back its old place ahead of late2, because the order goes by
    // first waking and not by last enabling. late3 has only now woken and comes last.
    world->Find("rec")->SetActive(true);
    world->CreateObject("late3")->AddComponent<LateOnly>();
    world.Frames(1, 0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"rec:OnEnable", "fixed:FixedUpdate", "rec:Update",
                                                "rec:LateUpdate", "late2:LateUpdate", "late3:LateUpdate"}));
}
