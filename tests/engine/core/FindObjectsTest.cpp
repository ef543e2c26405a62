// Finding components by type: every live one on an active object, in the order they woke, kept
// right however components come, go, or their objects switch on and off between two searches.

#include "engine/core/Component.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestWorld;

namespace {

class Shape : public Component {};
class Square : public Shape {};
class Other : public Component {};

template <class T> std::vector<std::string> NamesOf(World& world) {
    std::vector<std::string> names;
    for (T* found : world.FindObjectsOfType<T>())
        names.push_back(found->gameObject().Name());
    return names;
}

using Names = std::vector<std::string>;

TEST(FindObjectsTest, FindsEveryKindOfATypeInWakingOrderAndFollowsEachChange) {
    TestWorld world;
    world->CreateObject("A")->AddComponent<Shape>();
    world->CreateObject("B")->AddComponent<Other>();
    GameObject* c = world->CreateObject("C");
    c->AddComponent<Square>();
    EXPECT_EQ(NamesOf<Shape>(world.world()), (Names{"A", "C"}));
    EXPECT_EQ(NamesOf<Square>(world.world()), (Names{"C"}));

    world->CreateObject("D")->AddComponent<Square>();
    EXPECT_EQ(NamesOf<Shape>(world.world()), (Names{"A", "C", "D"})) << "one added since the last search";

    c->SetActive(false);
    EXPECT_EQ(NamesOf<Shape>(world.world()), (Names{"A", "D"})) << "an inactive object's are left out";
    c->SetActive(true);
    EXPECT_EQ(NamesOf<Shape>(world.world()), (Names{"A", "C", "D"}));

    world->DestroyImmediate(world->Find("A"));
    EXPECT_EQ(NamesOf<Shape>(world.world()), (Names{"C", "D"})) << "one destroyed at once";
    world->Destroy(c);
    EXPECT_EQ(NamesOf<Shape>(world.world()), (Names{"C", "D"})) << "a destroy waits for the frame's end";
    world.Frames(1);
    EXPECT_EQ(NamesOf<Shape>(world.world()), (Names{"D"}));

    // Objects made and destroyed again and again, so new ones may take the old ones' memory.
    for (int round = 0; round < 20; ++round) {
        GameObject* passing = world->CreateObject("Passing");
        passing->AddComponent<Square>();
        EXPECT_EQ(NamesOf<Shape>(world.world()), (Names{"D", "Passing"}));
        world->DestroyImmediate(passing);
        EXPECT_EQ(NamesOf<Square>(world.world()), (Names{"D"}));
    }
    EXPECT_EQ(NamesOf<Other>(world.world()), (Names{"B"}));
}

// An interface two unrelated kinds of component share, with a member of its own so that its part
// lies elsewhere in each than the component's.
class Labelled {
public:
    virtual ~Labelled() = default;
    std::string label;
};
class LabelledShape : public Shape, public Labelled {};
class LabelledOther : public Other, public Labelled {
    int padding_ = 0;
};

TEST(FindObjectsTest, AnInterfaceIsFoundOnEveryKindOfComponentThatHasItWithItsOwnPart) {
    TestWorld world;
    const auto labels = [&] {
        Names found;
        for (const auto& [component, labelled] : world->FindObjectsOfInterface<Labelled>())
            found.push_back(component->gameObject().Name() + "=" + labelled->label);
        return found;
    };
    world->CreateObject("A")->AddComponent<LabelledShape>()->label = "a";
    world->CreateObject("B")->AddComponent<Square>();
    GameObject* c = world->CreateObject("C");
    c->AddComponent<LabelledOther>()->label = "c";
    world->CreateObject("D")->AddComponent<LabelledShape>()->label = "d";
    EXPECT_EQ(labels(), (Names{"A=a", "C=c", "D=d"}));

    c->SetActive(false);
    EXPECT_EQ(labels(), (Names{"A=a", "D=d"})) << "an inactive object's are left out";
    c->SetActive(true);
    world->DestroyImmediate(world->Find("A"));
    EXPECT_EQ(labels(), (Names{"C=c", "D=d"})) << "one destroyed at once";
}

} // namespace

namespace {

std::vector<std::string> TaggedNames(World& world, std::string_view tag) {
    std::vector<std::string> names;
    for (GameObject* found : world.FindObjectsWithTag(tag))
        names.push_back(found->Name());
    return names;
}

} // namespace

TEST(FindObjectsTest, TaggedObjectsAreFoundInTreeOrderAndFollowEveryChange) {
    TestWorld world;
    GameObject* a = world->CreateObject("A");
    GameObject* b = world->CreateObject("B");
    b->SetTag("Enemy");
    GameObject* child = world->CreateObject("A/Child");
    child->SetParent(a, false);
    child->SetTag("Enemy"); // made after B, but a walk of the tree meets it first
    world->CreateObject("C")->SetTag("Enemy");
    EXPECT_EQ(TaggedNames(world.world(), "Enemy"), (Names{"A/Child", "B", "C"}));
    EXPECT_EQ(world->FindWithTag("Enemy"), child);
    EXPECT_EQ(world->FindWithTag("Hero"), nullptr);

    a->SetActive(false);
    EXPECT_EQ(TaggedNames(world.world(), "Enemy"), (Names{"B", "C"})) << "below an inactive object";
    a->SetActive(true);
    b->SetTag("Hero");
    EXPECT_EQ(TaggedNames(world.world(), "Enemy"), (Names{"A/Child", "C"})) << "retagged";
    EXPECT_EQ(world->FindWithTag("Hero"), b);
    world->DestroyImmediate(child);
    EXPECT_EQ(TaggedNames(world.world(), "Enemy"), (Names{"C"})) << "destroyed at once";
    world->Destroy(b);
    world.Frames(1);
    EXPECT_EQ(world->FindWithTag("Hero"), nullptr) << "destroyed at the frame's end";
    // The default tag is everyone's who has no other.
    EXPECT_EQ(TaggedNames(world.world(), "Untagged"), (Names{"A"}));
    // New objects may take the memory of destroyed ones without being found for their tags.
    for (int round = 0; round < 20; ++round) {
        GameObject* passing = world->CreateObject("Passing");
        passing->SetTag("Enemy");
        EXPECT_EQ(TaggedNames(world.world(), "Enemy"), (Names{"C", "Passing"}));
        world->DestroyImmediate(passing);
        world.Frames(1);
        EXPECT_EQ(world->CreateObject("Plain")->Tag(), "Untagged");
        EXPECT_EQ(TaggedNames(world.world(), "Enemy"), (Names{"C"}));
    }
}
