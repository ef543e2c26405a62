// The world's conventions: +x east, +y up, +z north, Euler degrees read back in [0, 360).

#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestWorld;

namespace {

// Compares within 1e-4 on each axis, since angles that pass through a quaternion and trigonometry
// come back slightly rounded.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct EulerCase {
    Vector3 given;
    Vector3 readBack;
};

TEST(Euler, AnglesReadBackWrappedIntoZeroTo360) {
    // Whole turns are added or removed: -90 + 360 = 270 and 450 - 360 = 90. The 360 case must read
    // near 0; a result just under 360 is equal as a rotation but would fail here.
    const EulerCase cases[] = {
        {{0, -90, 0}, {0, 270, 0}},   {{0, 450, 0}, {0, 90, 0}},  {{-10, 0, 0}, {350, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}}, {{0, 0, -45}, {0, 0, 315}}, {{0, 360, 0}, {0, 0, 0}},
    };
    for (const EulerCase& each : cases) {
        // Failures are reported from inside ExpectNear, so the trace is what tells which case
        // failed.
        SCOPED_TRACE(testing::Message()
                     << "given (" << each.given.x << ", " << each.given.y << ", " << each.given.z << ")");
        ExpectNear(QuaternionToEuler(EulerToQuaternion(each.given)), each.readBack);
    }
}

TEST(Euler, YawTurnsForwardFromNorthTowardEast) {
    TestWorld world;
    Transform& transform = world->CreateObject("Facing")->transform();
    // A quarter turn of yaw takes forward from +z to +x, and right from +x to -z, which is south.
    transform.SetEulerAngles({0, 90, 0});
    ExpectNear(transform.Forward(), {1, 0, 0});
    ExpectNear(transform.Right(), {0, 0, -1});
    transform.SetEulerAngles({0, 0, 0});
    ExpectNear(transform.Forward(), {0, 0, 1});
    ExpectNear(transform.Right(), {1, 0, 0});
    transform.SetEulerAngles({30, 0, 0}); // a positive pitch looks down
    EXPECT_LT(transform.Forward().y, 0);
}

TEST(Hierarchy, SetParentKeepsOrResetsTheWorldPlacement) {
    TestWorld world;
    GameObject* parent = world->CreateObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    GameObject* kept = world->CreateObject("Kept");
    // This point lies 4 north of the parent. The parent faces east, so its right is south and
    // north is its local -x: keeping the world position gives a local position of (-4, 0, 0).
    kept->transform().SetPosition({10, 0, 4});
    kept->SetParent(parent, true);
    ExpectNear(kept->transform().Position(), {10, 0, 4});
    ExpectNear(kept->transform().LocalPosition(), {-4, 0, 0});

    GameObject* moved = world->CreateObject("Moved");
    // Without a parent, local and world position are the same. Passing false then keeps the local
    // (0, 0, 4) and lets the world position change to 10 + 4 = 14 on x.
    moved->transform().SetLocalPosition({0, 0, 4});
    moved->SetParent(parent, false);
    ExpectNear(moved->transform().Position(), {14, 0, 0}); // 4 ahead of a parent facing east
    EXPECT_EQ(parent->FindChild("Moved"), moved);
    EXPECT_EQ(moved->Path(), "Parent/Moved");
}

TEST(Hierarchy, AnObjectCannotBecomeItsOwnDescendant) {
    TestWorld world;
    GameObject* parent = world->CreateObject("Parent");
    GameObject* child = world->CreateObject("Child", parent);
    // The child already hangs below the parent, so this would close a loop. The call is refused
    // with a logged error, and the parent stays at the top.
    parent->SetParent(child);
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "own descendant"));
}

} // namespace
