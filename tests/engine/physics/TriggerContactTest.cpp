// Trigger contacts: enter, stay and exit between trigger volumes and bodies, with colliders and
// objects switched on and off, destroyed mid-contact, and layers kept apart.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::TestWorld;

namespace {

// Writes "Receiver:Enter:Other" for every trigger callback; may run an action on a callback.
class ContactLog : public Component {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        Note("Enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Note("Stay", other); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }

private:
    void Note(const char* what, Collider& other) {
        log->push_back(gameObject().Name() + ":" + what + ":" + other.gameObject().Name());
    }
};

class TriggerContactTest : public ::testing::Test {
protected:
    // A cell-sized trigger volume at the origin and a hero with a small box and a body.
    void SetUp() override {
        volume = world->CreateObject("Volume");
        volumeCollider = volume->AddComponent<BoxCollider>();
        volumeCollider->size = {4, 4, 4};
        volumeCollider->isTrigger = true;
        volume->AddComponent<ContactLog>()->log = &log;

        hero = world->CreateObject("Hero");
        hero->transform().SetPosition({0, 0, -8});
        hero->AddComponent<BoxCollider>();
        body = hero->AddComponent<Rigidbody>();
        hero->AddComponent<ContactLog>()->log = &log;
        volumeRef = volume;
        heroRef = hero;
    }
    // Steps one frame of exactly one fixed step.
    void Step() { world->Step(world->Time().fixedDeltaTime); }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    std::vector<std::string> log; // before the world: its teardown still reports exits
    TestWorld world;
    GameObject* volume = nullptr;
    BoxCollider* volumeCollider = nullptr;
    GameObject* hero = nullptr;
    Rigidbody* body = nullptr;
    Ref<GameObject> volumeRef, heroRef;
};

TEST_F(TriggerContactTest, AWalkThroughEntersOnceStaysWhileInsideAndExitsOnce) {
    body->velocity = {0, 0, 50}; // one unit per fixed step, from z = -8 through the volume to z = 8
    std::vector<std::string> firstInside;
    for (int step = 0; step < 16; ++step) {
        log.clear();
        Step();
        if (step == 5) firstInside = log; // at z = -2: the boxes overlap by half a unit
    }
    EXPECT_EQ(firstInside, (std::vector<std::string>{"Volume:Enter:Hero", "Hero:Enter:Volume"}));

    log.clear();
    body->velocity = {0, 0, -50};
    hero->transform().SetPosition({0, 0, 8});
    for (int step = 0; step < 16; ++step)
        Step(); // and back again, the other way
    EXPECT_EQ(Count("Volume:Enter:Hero"), 1);
    EXPECT_EQ(Count("Hero:Enter:Volume"), 1);
    EXPECT_EQ(Count("Volume:Exit:Hero"), 1);
    EXPECT_EQ(Count("Hero:Exit:Volume"), 1);
    // The boxes overlap at z = 2, 1, 0, -1, -2: Enter at the first, Stay at the other four.
    EXPECT_EQ(Count("Volume:Stay:Hero"), 4);
    EXPECT_EQ(Count("Hero:Stay:Volume"), 4);
}

TEST_F(TriggerContactTest, AVolumeSwitchedOnAroundAStandingBodyReportsEnter) {
    volumeCollider->SetEnabled(false);
    hero->transform().SetPosition({0, 0, 0});
    Step();
    Step();
    EXPECT_TRUE(log.empty());
    volumeCollider->SetEnabled(true);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Volume:Enter:Hero", "Hero:Enter:Volume"}));
    // The same when the object, rather than the collider, is switched back on.
    volume->SetActive(false);
    log.clear();
    volume->SetActive(true);
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Volume:Enter:Hero", "Hero:Enter:Volume"}));
}

struct EndCase {
    const char* name;
    std::function<void()> end;
    std::vector<std::string> heard;
};

TEST_F(TriggerContactTest, SwitchingOffOrDestroyingOneSideTellsTheOtherAtOnce) {
    const std::vector<EndCase> cases{
        {"volume collider off", [this] { volumeCollider->SetEnabled(false); }, {"Hero:Exit:Volume"}},
        {"volume deactivated", [this] { volume->SetActive(false); }, {"Hero:Exit:Volume"}},
        {"volume destroyed", [this] { world->DestroyImmediate(volume); }, {"Hero:Exit:Volume"}},
        {"hero destroyed", [this] { world->DestroyImmediate(hero); }, {"Volume:Exit:Hero"}},
        {"hero's body removed", [this] { world->DestroyImmediate(body); }, {}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh pair for every case.
        if (volumeRef) world->DestroyImmediate(volumeRef.Get());
        if (heroRef) world->DestroyImmediate(heroRef.Get());
        SetUp();
        log.clear();
        hero->transform().SetPosition({0, 0, 0});
        Step();
        Step();
        ASSERT_EQ(Count("Volume:Stay:Hero"), 1);
        log.clear();
        c.end();
        if (c.heard.empty())
            Step(); // without a body the pair ends at the next step
        else
            EXPECT_EQ(log, c.heard);
        for (int i = 0; i < 3; ++i)
            Step();
        if (c.heard.empty())
            EXPECT_EQ(log, (std::vector<std::string>{"Volume:Exit:Hero", "Hero:Exit:Volume"}));
        else
            EXPECT_EQ(log, c.heard) << "nothing more after the contact ended";
    }
}

TEST_F(TriggerContactTest, LayersKeptApartByTheMatrixNeverMeet) {
    volume->SetLayer(9);
    hero->SetLayer(10);
    world->System<Physics>().IgnoreLayerCollision(10, 9);
    EXPECT_TRUE(world->System<Physics>().GetIgnoreLayerCollision(9, 10));
    hero->transform().SetPosition({0, 0, 0});
    for (int i = 0; i < 3; ++i)
        Step();
    EXPECT_TRUE(log.empty());
    world->System<Physics>().IgnoreLayerCollision(9, 10, false);
    Step();
    EXPECT_EQ(Count("Volume:Enter:Hero"), 1);
}

TEST_F(TriggerContactTest, NoContactWithoutABodyNeighbouringCellsOrTwoSolids) {
    // Without any body nothing is reported.
    world->DestroyImmediate(body);
    hero->transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_TRUE(log.empty());
    // A body filling the next cell only touches the volume.
    body = hero->AddComponent<Rigidbody>();
    hero->GetComponent<BoxCollider>()->size = {4, 4, 4};
    hero->transform().SetPosition({0, 0, 4});
    Step();
    EXPECT_TRUE(log.empty());
    // Two solid colliders overlapping are no trigger contact.
    volumeCollider->isTrigger = false;
    hero->transform().SetPosition({0, 0, 1});
    Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerContactTest, ACallbackMayDestroyWhatItTouches) {
    // A pit that swallows the hero on contact, and a second volume in the same place.
    GameObject* second = world->CreateObject("Second");
    auto* secondCollider = second->AddComponent<SphereCollider>();
    secondCollider->radius = 2;
    secondCollider->isTrigger = true;
    second->AddComponent<ContactLog>()->log = &log;
    volume->GetComponent<ContactLog>()->onEnter = [&](Collider& other) {
        world->DestroyImmediate(&other.gameObject());
    };
    hero->transform().SetPosition({0, 0, 0});
    Step();
    Step();
    EXPECT_EQ(Count("Volume:Enter:Hero"), 1);
    EXPECT_EQ(Count("Hero:Enter:Volume"), 0) << "the hero was gone before its turn";
    EXPECT_EQ(Count("Second:Enter:Hero"), 0);
    EXPECT_EQ(Count("Volume:Exit:Hero"), 1) << "the volume heard the hero go";
    EXPECT_EQ(Count("Second:Exit:Hero"), 0) << "no Exit without an Enter";
    EXPECT_EQ(world->System<Physics>().ColliderCount(), 2u);
}

TEST_F(TriggerContactTest, CollidersOfAChildBelongToTheParentsBody) {
    // The body sits on the hero; its collider on a child. Both objects hear the contact.
    world->DestroyImmediate(hero->GetComponent<BoxCollider>());
    GameObject* feet = world->CreateObject("Feet", hero);
    feet->AddComponent<BoxCollider>();
    feet->AddComponent<ContactLog>()->log = &log;
    hero->transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Volume:Enter:Feet", "Feet:Enter:Volume", "Hero:Enter:Volume"}));
}

TEST_F(TriggerContactTest, ADeepChainMovedUnderABodyBelongsToItFromThen) {
    // A collider five levels below a plain root; then the whole chain goes under the hero.
    world->DestroyImmediate(hero->GetComponent<BoxCollider>());
    GameObject* level = world->CreateObject("Root");
    GameObject* root = level;
    for (int depth = 1; depth <= 4; ++depth)
        level = world->CreateObject("Level" + std::to_string(depth), level);
    level->AddComponent<BoxCollider>();
    root->transform().SetPosition({0, 0, -8});
    Step();
    root->SetParent(hero, false);
    root->transform().SetLocalPosition({0, 0, 0});
    hero->transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Count("Volume:Enter:Level4"), 1);
    EXPECT_EQ(Count("Hero:Enter:Volume"), 1);
}

} // namespace

// A static volume (a level's floor plate) is filed once: bodies still meet it, and switched off,
// moved and on again it is filed anew where it stands.
TEST_F(TriggerContactTest, AStaticVolumeMeetsBodiesAndIsFiledAgainWhenSwitchedBackOn) {
    volumeCollider->SetEnabled(false);
    GameObject* plate = world->CreateObject("Plate");
    plate->SetActive(false); // put together first, as a scene builds it
    plate->SetStatic(true);
    plate->transform().SetPosition({0, 0, 8});
    auto* plateCollider = plate->AddComponent<BoxCollider>();
    plateCollider->size = {4, 4, 4};
    plateCollider->isTrigger = true;
    plate->AddComponent<ContactLog>()->log = &log;
    plate->SetActive(true);
    body->velocity = {0, 0, 10};
    for (int step = 0; step < 120; ++step)
        Step();
    EXPECT_EQ(Count("Plate:Enter:Hero"), 1);
    EXPECT_EQ(Count("Plate:Exit:Hero"), 1);

    log.clear();
    body->velocity = {0, 0, 0};
    plateCollider->SetEnabled(false);
    plate->transform().SetPosition(hero->transform().Position());
    plateCollider->SetEnabled(true);
    Step();
    EXPECT_EQ(Count("Plate:Enter:Hero"), 1) << "filed where it stands now";
}
