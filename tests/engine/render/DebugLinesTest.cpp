// The debugging lines: how long queued lines last, and the collider outlines the console's
// COLLIDERS command switches on.

#include "engine/render/DebugLines.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/DeveloperConsole.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::DebugLines;
using engine::Vector3;

// Queues lines and switches collider outlines on and off, then checks what Gather returns for
// drawing. Queued lines are drawn directly and expire as frames and seconds pass. Outlines depend
// on a console command, run through Type, which hands back the console's reply, and on the
// colliders in the world at the time.
class DebugLinesTest : public ::testing::Test {
protected:
    DebugLines& Lines() { return world->System<DebugLines>(); }
    std::string Type(const std::string& line) {
        return world->System<engine::DeveloperConsole>().Commands().Run(line);
    }
    testing_support::TestWorld world;
};

TEST_F(DebugLinesTest, AOneFrameLineIsGatheredInItsFrameOnlyAndATimedLineForItsSeconds) {
    Lines().DrawLine({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1});
    Lines().DrawRay({0, 0, 0}, {0, 2, 0}, {0, 0, 1, 1}, 0.5);
    // Gathering does not use the lines up: the later checks call it twice in a row and still find
    // the timed line.
    const auto now = Lines().Gather();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[1].to, Vector3(0, 2, 0));

    world.Frames(1); // the frame that drew them ends
    ASSERT_EQ(Lines().Gather().size(), 1u);
    // Blue is the ray's colour, so the line that survived the frame is the timed one.
    EXPECT_EQ(Lines().Gather()[0].color, engine::Color(0, 0, 1, 1));
    world.Seconds(0.5);
    EXPECT_TRUE(Lines().Gather().empty());
}

TEST_F(DebugLinesTest, CollidersAreOutlinedOnlyWhileShownTriggersInTheirOwnColour) {
    engine::GameObject* wall = world->CreateObject("Wall");
    wall->transform().SetPosition({4, 2, 8});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->size = {4, 4, 0.5f};
    engine::GameObject* volume = world->CreateObject("Volume");
    auto* sphere = volume->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 1;
    engine::GameObject* hidden = world->CreateObject("Hidden");
    hidden->AddComponent<engine::BoxCollider>()->SetEnabled(false);

    EXPECT_TRUE(Lines().Gather().empty());
    EXPECT_EQ(Type("colliders"), "Collider outlines on");
    const auto lines = Lines().Gather();
    // Colour is the only thing here that tells the wall's edges from the trigger's circles.
    const auto solid = std::count_if(lines.begin(), lines.end(),
                                     [](const auto& line) { return line.color == DebugLines::kSolidColor; });
    // A box has 12 edges. The disabled box would bring this to 24 if it were outlined.
    EXPECT_EQ(solid, 12); // the wall's box; the disabled one is left out
    // Each circle is made of 24 segments, 72 lines in all.
    EXPECT_EQ(lines.size() - static_cast<std::size_t>(solid), 3u * 24u); // three circles round the volume
    for (const auto& line : lines) {
        if (line.color == DebugLines::kSolidColor) {
            // Every corner of the wall's box, and nothing else.
            for (const Vector3& end : {line.from, line.to}) {
                // Taking the distance from the wall's centre lets one check cover both sides: x is
                // 2 or 6, each 2 away from 4.
                EXPECT_FLOAT_EQ(std::abs(end.x - 4), 2);
                EXPECT_FLOAT_EQ(std::abs(end.y - 2), 2);
                EXPECT_FLOAT_EQ(std::abs(end.z - 8), 0.25f);
            }
        } else {
            // The volume stands at the origin with radius 1, so a point on its outline has length
            // 1.
            EXPECT_NEAR(glm::length(line.from), 1, 1e-5);
        }
    }
    // The same command switches the outlines off again, and its case does not matter.
    EXPECT_EQ(Type("COLLIDERS"), "Collider outlines off");
    EXPECT_TRUE(Lines().Gather().empty());
}

} // namespace
