// Each component's dice: the same on every run for the same world seed, and its own, so that an
// object added or taken away elsewhere in the world changes no one else's throws.

#include "engine/core/Component.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::TestWorld;

namespace {

class Torch : public Component {};
class Bats : public Component {};

template <class Thrower> Thrower& MakeThrower(World& world, const std::string& name, GameObject* parent = nullptr) {
    return *world.CreateObject(name, parent)->AddComponent<Thrower>();
}

std::vector<int> Throw(Component& thrower, int count) {
    std::vector<int> throws;
    for (int i = 0; i < count; ++i)
        throws.push_back(thrower.Dice().Range(0, 1 << 30));
    return throws;
}

TEST(Dice, AnotherThrowerElsewhereLeavesAnObjectsThrowsAlone) {
    TestWorld alone;
    Component& torch = MakeThrower<Torch>(alone.world(), "Torch", alone->CreateObject("Hall"));
    std::vector<int> expected = Throw(torch, 12);

    // The same torch in a world that also has a swarm, made first and throwing between its throws.
    TestWorld crowded;
    Component& swarm = MakeThrower<Bats>(crowded.world(), "Swarm");
    Throw(swarm, 5);
    Component& sameTorch = MakeThrower<Torch>(crowded.world(), "Torch", crowded->CreateObject("Hall"));
    std::vector<int> throws = Throw(sameTorch, 4);
    Throw(swarm, 7);
    const std::vector<int> rest = Throw(sameTorch, 8);
    throws.insert(throws.end(), rest.begin(), rest.end());

    EXPECT_EQ(throws, expected);
}

// Throwers that must not share a stream: two would move in step (two torches flickering alike).
TEST(Dice, ThrowersDifferingInAnyWayThrowDifferently) {
    struct Case {
        const char* what;
        const char* firstPath;
        const char* secondPath; // empty: the second thrower is on the first one's object
        bool secondIsBats;
        std::uint32_t secondWorldSeed;
    };
    const Case cases[] = {
        {"another name", "Torch", "Torch2", false, TestWorld::kTestSeed},
        {"another parent", "Hall/Torch", "Cellar/Torch", false, TestWorld::kTestSeed},
        {"two objects of one name", "Hall/Torch", "Hall/Torch", false, TestWorld::kTestSeed},
        {"another type on the same object", "Torch", "", true, TestWorld::kTestSeed},
        {"two of one type on the same object", "Torch", "", false, TestWorld::kTestSeed},
        {"another world seed", "Torch", "Torch", false, TestWorld::kTestSeed + 1},
    };
    auto place = [](World& world, std::string path) {
        GameObject* parent = nullptr;
        for (std::size_t slash; (slash = path.find('/')) != std::string::npos; path.erase(0, slash + 1))
            parent = world.CreateObject(path.substr(0, slash), parent);
        return world.CreateObject(path, parent);
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        TestWorld first;
        GameObject* firstObject = place(first.world(), each.firstPath);
        const std::vector<int> a = Throw(*firstObject->AddComponent<Torch>(), 4);

        TestWorld other;
        other->ReseedDice(each.secondWorldSeed);
        World& second = each.secondWorldSeed == TestWorld::kTestSeed ? first.world() : other.world();
        GameObject* object = *each.secondPath ? place(second, each.secondPath) : firstObject;
        Component* thrower = each.secondIsBats ? static_cast<Component*>(object->AddComponent<Bats>())
                                               : object->AddComponent<Torch>();
        EXPECT_NE(Throw(*thrower, 4), a);
    }
}

TEST(Dice, ReseedingStartsEveryStreamAgain) {
    TestWorld world;
    Component& torch = MakeThrower<Torch>(world.world(), "Torch");
    const std::vector<int> first = Throw(torch, 6);
    world->ReseedDice(TestWorld::kTestSeed);
    EXPECT_EQ(Throw(torch, 6), first);
    world->ReseedDice(TestWorld::kTestSeed + 1);
    EXPECT_NE(Throw(torch, 6), first);
}

// A level throws alike however the player came to it: its objects' streams do not depend on
// how many of the same name earlier scenes made.
TEST(Dice, ASceneLoadStartsTheCountOfSameNamedThrowersAgain) {
    TestWorld world;
    world.content().AddScene("Cave", R"({"objects": []})");
    Component& firstVisit = MakeThrower<Bats>(world.world(), "Swarm");
    const std::vector<int> first = Throw(firstVisit, 6);
    Component& sameScene = MakeThrower<Bats>(world.world(), "Swarm");
    EXPECT_NE(Throw(sameScene, 6), first);

    ASSERT_TRUE(world->LoadSceneNow("Cave"));
    Component& secondVisit = MakeThrower<Bats>(world.world(), "Swarm");
    EXPECT_EQ(Throw(secondVisit, 6), first);
}

TEST(Dice, TheStableHashIsFnv1a) {
    // Recorded runs depend on it: another hash would reseed every object of every level. The
    // values are FNV-1a's published ones.
    const std::pair<const char*, std::uint64_t> cases[] = {
        {"", 0xcbf29ce484222325ull}, {"a", 0xaf63dc4c8601ec8cull}, {"foobar", 0x85944171f73967e8ull}};
    for (const auto& [text, hash] : cases)
        EXPECT_EQ(StableHash(text), hash) << text;
}

} // namespace
