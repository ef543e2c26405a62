// Ray casts and sphere overlaps against box and sphere colliders placed through their transforms.
#include "engine/EngineTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestWorld;

namespace {

// Places box and sphere colliders in a fresh world and casts rays or overlaps spheres through the
// physics system, checking which collider is found, at what distance, and which object and tag are
// reported. Box builds an object with a collider and synchronises, Cast queries, and the tests
// then read the shared hit. A test that moves, turns, resizes or relayers something after Box has
// returned must synchronise again or run frames before the next query. Switching off, deactivating
// and destroying are checked with no such step between.
class RaycastTest : public ::testing::Test {
protected:
    BoxCollider* Box(const char* name, Vector3 position, Vector3 size = {1, 1, 1},
                     GameObject* parent = nullptr) {
        GameObject* object = world->CreateObject(name, parent);
        object->transform().SetPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->size = size;
        physics().SyncTransforms();
        return box;
    }
    Physics& physics() { return world->System<Physics>(); }
    bool Cast(Vector3 origin, Vector3 direction, float length, LayerMask mask = kAllLayers,
              bool triggers = true) {
        // Cleared before each query, so a miss cannot leave the previous collider or distance
        // behind for a later check to read.
        hit = RaycastHit{};
        return physics().Raycast(origin, direction, length, hit, mask, triggers);
    }

    TestWorld world;
    RaycastHit hit;
};

TEST_F(RaycastTest, NearestHitWinsWhateverTheOrderOfCreation) {
    Box("Far", {0, 0, 10});
    BoxCollider* nearBox = Box("Near", {0, 0, 5});
    // The box centred at z = 5 has half-depth 0.5, so its near face is at 4.5. The farther box was
    // created first, so returning the first one found would fail here.
    ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 1}, 100));
    EXPECT_EQ(hit.collider, nearBox);
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-5f);
    // An unnormalised direction measures the same distance.
    ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 7}, 100));
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
}

TEST_F(RaycastTest, MaximumLengthCountsExactlyAtTheBoundary) {
    Box("Wall", {0, 0, 4.5f}); // near face at z = 4
    struct Case {
        float length;
        bool hits;
    };
    // The limit is inclusive: 4 reaches the face at exactly 4, while 3.999 falls short. A
    // zero-length ray finds nothing.
    for (const Case& c : {Case{4, true}, Case{4.25f, true}, Case{3.999f, false}, Case{0, false}}) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(Cast({0, 0, 0}, {0, 0, 1}, c.length), c.hits);
    }
    // The same through the far side of a grid cell.
    Box("East wall", {-8.1f, 0, 0}, {0.2f, 4, 4}); // face at x = -8
    EXPECT_TRUE(Cast({-4, 0, 0}, {-1, 0, 0}, 4));

    // A face lying on a cell boundary, reached by slanted rays cast again exactly as far as they
    // first found it.
    Box("Cell wall", {2, 2, 6}, {4, 4, 4}); // near face at z = 4, the grid's cell edge
    int misses = 0;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) {
            // Origins run from 0.1 to 3.71 in x and y, all in front of the wall's 0..4 face, and j
            // also swings the x slant from 0.3 to -0.27.
            const Vector3 origin{0.1f + 0.19f * static_cast<float>(i), 0.1f + 0.19f * static_cast<float>(j),
                                 1.3f};
            const Vector3 direction = glm::normalize(Vector3{0.3f - 0.03f * static_cast<float>(j), 0.2f, 1});
            // Slanted rays can pass the wall's edge or meet the smaller box first, and those are
            // skipped. The failed cast must be tested first, since after a miss there is no
            // collider to ask for a name.
            if (!Cast(origin, direction, 20) || hit.collider->gameObject().Name() != "Cell wall") continue;
            // The length is passed by value, so Cast may clear hit without losing the distance it
            // is about to use. The negated result adds 1 for each repeat that fails to reach the
            // face.
            misses += !Cast(origin, direction, hit.distance);
        }
    EXPECT_EQ(misses, 0);
}

TEST_F(RaycastTest, TriggersAreHitUnlessLeftOut) {
    BoxCollider* volume = Box("Volume", {0, 0, 5});
    volume->isTrigger = true;
    BoxCollider* wall = Box("Wall", {0, 0, 9});
    ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 1}, 20));
    EXPECT_EQ(hit.collider, volume);
    // With triggers left out the ray goes on through the volume at z = 5 and reports the solid
    // wall behind it.
    ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, false));
    EXPECT_EQ(hit.collider, wall);
}

TEST_F(RaycastTest, SwitchedOffCollidersAreNotHit) {
    BoxCollider* first = Box("First", {0, 0, 5});
    BoxCollider* second = Box("Second", {0, 0, 8});
    first->SetEnabled(false);
    ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 1}, 20));
    EXPECT_EQ(hit.collider, second);
    // The first collider is still off, so deactivating the second one's object leaves nothing to
    // hit.
    second->gameObject().SetActive(false);
    EXPECT_FALSE(Cast({0, 0, 0}, {0, 0, 1}, 20));
    first->SetEnabled(true);
    ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 1}, 20));
    EXPECT_EQ(hit.collider, first);
    // The second object is still inactive, so destroying the first empties the ray's path. The
    // pointer first must not be used after this.
    world->DestroyImmediate(&first->gameObject());
    EXPECT_FALSE(Cast({0, 0, 0}, {0, 0, 1}, 20));
}

TEST_F(RaycastTest, ReportsTheRigidBodysObjectAndItsTag) {
    GameObject* enemy = world->CreateObject("Enemy");
    enemy->SetTag("Enemy");
    enemy->AddComponent<Rigidbody>()->isKinematic = true;
    // The collider sits on a child of the object that carries the body, so the collider's own
    // object and the reported object differ.
    BoxCollider* part = Box("Body", {0, 0, 5}, {1, 1, 1}, enemy);
    ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 1}, 10));
    EXPECT_EQ(hit.collider, part);
    EXPECT_EQ(hit.object, enemy);
    EXPECT_EQ(hit.Tag(), "Enemy");
    EXPECT_EQ(part->AttachedRigidbody(), enemy->GetComponent<Rigidbody>());
    // Without a body the collider's own object is reported.
    world->DestroyImmediate(enemy->GetComponent<Rigidbody>());
    ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 1}, 10));
    EXPECT_EQ(hit.object, &part->gameObject());
    EXPECT_EQ(hit.Tag(), "Untagged");
}

TEST_F(RaycastTest, ARayStartingInsideABoxPassesOutOfIt) {
    Box("Around", {0, 0, 0}, {4, 4, 4});
    BoxCollider* beyond = Box("Beyond", {0, 0, 6});
    // The origin is inside the first box, which spans -2..2 on each axis. That box is not reported
    // on the way out, so the hit is the one beyond.
    ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 1}, 20));
    EXPECT_EQ(hit.collider, beyond);
}

TEST_F(RaycastTest, TurnedAndScaledBoxesAreHitWhereTheyStand) {
    // A long box turned a quarter to the east under a scaled parent: it spans x = -8..8 at z = 10.
    GameObject* parent = world->CreateObject("Parent");
    parent->transform().SetLocalScale({2, 2, 2});
    // The parent's scale of 2 makes this 2 x 2 x 16 in the world. The position given is a world
    // position, so the scale does not push the centre away from z = 10.
    BoxCollider* beam = Box("Beam", {0, 0, 10}, {1, 1, 8}, parent);
    beam->transform().SetLocalEulerAngles({0, 90, 0});
    physics().SyncTransforms();
    ASSERT_TRUE(Cast({7, 0, 0}, {0, 0, 1}, 20));
    EXPECT_NEAR(hit.distance, 9, 1e-4f); // half-thickness 1 after scaling
    EXPECT_FALSE(Cast({9, 0, 0}, {0, 0, 1}, 20));
    // Turned 45° the beam lies across the diagonal.
    beam->transform().SetLocalEulerAngles({0, 45, 0});
    physics().SyncTransforms();
    // At x = 5 the beam's centre line is at z = 15, ahead of the ray. Turned the other way, it
    // would pass through the origin at z = 5, and a ray starting inside reports no hit.
    EXPECT_TRUE(Cast({5, 0, 5}, {0, 0, 1}, 20));
    EXPECT_FALSE(Cast({9, 0, 0}, {0, 0, 1}, 20));
}

TEST_F(RaycastTest, MovedCollidersAreFoundInTheirNewCells) {
    BoxCollider* door = Box("Door", {0, 0, 5});
    door->transform().SetPosition({40, 0, 5});
    world.Frames(2); // fixed steps read the new placement
    // The old place must be empty too: a stale entry there would still be found.
    EXPECT_FALSE(Cast({0, 0, 0}, {0, 0, 1}, 20));
    ASSERT_TRUE(Cast({40, 0, 0}, {0, 0, 1}, 20));
    EXPECT_EQ(hit.collider, door);
    // A change of size is seen too.
    door->size = {1, 1, 5};
    physics().SyncTransforms();
    ASSERT_TRUE(Cast({40, 0, 0}, {0, 0, 1}, 20));
    // The depth is now 5, so the near face moves from 4.5 to 5 - 2.5 = 2.5.
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);
}

TEST_F(RaycastTest, RaysOfUnlimitedLengthAndFromOutsideTheGrid) {
    BoxCollider* far = Box("Far", {0, 0, 400});
    ASSERT_TRUE(Cast({0, 0, -1000}, {0, 0, 1}, kInfiniteDistance));
    EXPECT_EQ(hit.collider, far);
    // From z = -1000 to the near face at 399.5.
    EXPECT_FLOAT_EQ(hit.distance, 1399.5f);
    // With nothing in its way, an unlimited ray must still come to an end and report a miss.
    EXPECT_FALSE(Cast({0, 0, 0}, {0, 0, -1}, kInfiniteDistance));
    EXPECT_FALSE(Cast({0, 0, 0}, {0, 0, 0}, 10)); // no direction
}

TEST_F(RaycastTest, LayerMasksChooseWhatIsHit) {
    BoxCollider* glass = Box("Glass", {0, 0, 5});
    glass->gameObject().SetLayer(kIgnoreRaycastLayer);
    BoxCollider* wall = Box("Wall", {0, 0, 9});
    wall->gameObject().SetLayer(8);
    world.Frames(1);
    ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 1}, 20, kDefaultRaycastLayers));
    EXPECT_EQ(hit.collider, wall);
    // This mask leaves out the layers of both boxes, so neither can be hit.
    EXPECT_FALSE(Cast({0, 0, 0}, {0, 0, 1}, 20, ~(LayerBit(8) | LayerBit(kIgnoreRaycastLayer))));
}

TEST_F(RaycastTest, SpheresAndTheTestAgainstOneCollider) {
    GameObject* ball = world->CreateObject("Ball");
    ball->transform().SetPosition({0, 0, 6});
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = 1;
    BoxCollider* lever = Box("Lever", {0, 0, 10});
    physics().SyncTransforms();
    ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 1}, 20));
    EXPECT_EQ(hit.collider, sphere);
    // The centre at 6 less the radius of 1.
    EXPECT_FLOAT_EQ(hit.distance, 5);

    // The one-collider test sees through whatever stands in front.
    RaycastHit own;
    // The near face is at 10 - 0.5 = 9.5, within a length of 10 but beyond the 9 tried below.
    ASSERT_TRUE(lever->Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, own, 10));
    EXPECT_EQ(own.collider, lever);
    EXPECT_FLOAT_EQ(own.distance, 9.5f);
    EXPECT_FALSE(lever->Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, own, 9));
    lever->SetEnabled(false);
    // Asking the collider directly does not get round its being switched off.
    EXPECT_FALSE(lever->Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, own, 10));
}

TEST_F(RaycastTest, OverlapSphereFindsOverlappingButNotTouchingColliders) {
    BoxCollider* inside = Box("Inside", {1, 0, 0});
    BoxCollider* touching = Box("Touching", {3.5f, 0, 0}); // face at x = 3
    BoxCollider* other = Box("OtherLayer", {0, 0, 1});
    other->gameObject().SetLayer(9);
    world.Frames(1);
    (void)touching;
    // The box whose face is at exactly 3 only touches the sphere and is left out, while the mask
    // removes the one on layer 9.
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 3, ~LayerBit(9)), std::vector<Collider*>{inside});
    auto all = physics().OverlapSphere({0, 0, 0}, 3);
    EXPECT_EQ(all.size(), 2u);
    // A radius of 3.6 passes the face at 3, so the touching box now counts as the third.
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 3.6f).size(), 3u);
}

TEST_F(RaycastTest, CollidersAndBodiesLoadFromSceneData) {
    // The scene names its components by type, so the types are registered before it is loaded.
    RegisterEngineTypes(TypeRegistry::Global());
    ASSERT_TRUE(world.Load("Test", R"({"objects": [
        {"name": "Wall", "tag": "Wall", "layer": 8, "position": [0, 0, 8],
         "components": [{"type": "BoxCollider", "size": [4, 4, 0.5], "center": [0, 0, -1]}]},
        {"name": "Bolt", "position": [0, 0, 3],
         "components": [{"type": "SphereCollider", "radius": 0.25, "isTrigger": true},
                        {"type": "Rigidbody", "velocity": [0, 0, 5]}]}]})"));
    ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 1}, 20, kAllLayers, false));
    EXPECT_EQ(hit.Tag(), "Wall");
    // The centre offset moves the wall from 8 to 7, and half its depth of 0.5 puts the face at
    // 6.75.
    EXPECT_FLOAT_EQ(hit.distance, 6.75f);
    ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 1}, 20));
    EXPECT_EQ(hit.object->Name(), "Bolt");
    world.Seconds(0.2); // the bolt flies 1 unit
    ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 1}, 20));
    // The bolt's near side starts at 3 - 0.25 = 2.75 and moves 5 x 0.2 = 1. The tolerance allows
    // for rounding over the steps.
    EXPECT_NEAR(hit.distance, 3.75f, 1e-3f);
}

} // namespace
