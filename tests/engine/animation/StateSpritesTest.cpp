// Pictures chosen by animation state: a listed state shows its tile from the frame it starts,
// an unlisted one keeps what was shown.
#include "engine/animation/StateSprites.h"
#include "engine/EngineTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestWorld;

namespace {

TEST(StateSprites, TheSpriteFollowsTheListedStatesAndKeepsItsPictureOtherwise) {
    RegisterEngineTypes(TypeRegistry::Global());
    TestWorld world;
    ASSERT_TRUE(world.Load("Test", R"({"objects": [{"name": "Chest", "id": "chest", "components": [
        {"type": "Animator", "states": [{"name": "Closed", "loop": true}, {"name": "Open", "length": 0.5},
                                        {"name": "Shake", "length": 0.5, "next": "Closed"}]},
        {"type": "SpriteRenderer", "sprite": "ChestClosed"},
        {"type": "StateSprites", "animator": {"ref": "chest"},
         "states": [{"state": "Closed", "sprite": "ChestClosed"}, {"state": "Open", "sprite": "ChestOpen"}]}]}]})"));
    GameObject* chest = world->Find("Chest");
    Animator& animator = *chest->GetComponent<Animator>();
    const SpriteRenderer& picture = *chest->GetComponent<SpriteRenderer>();
    world.Frames(1);
    EXPECT_EQ(picture.sprite, "ChestClosed");

    animator.Play("Open");
    world.Frames(1);
    EXPECT_EQ(picture.sprite, "ChestOpen");
    world.Seconds(1); // the clip ended and holds its last frame: still open
    EXPECT_EQ(picture.sprite, "ChestOpen");

    animator.Play("Shake");
    world.Frames(1);
    EXPECT_EQ(picture.sprite, "ChestOpen");
    world.Seconds(1);
    EXPECT_EQ(picture.sprite, "ChestClosed");
}

} // namespace
