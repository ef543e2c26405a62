// The Dungeon's HUD and pages are put together from panel templates, and the scene wires them to
// the hero: every reference between the pieces must reach its object once the scene is built.

#include "engine/data/SceneBuilder.h"
#include "engine/ui/EventTrigger.h"
#include "game/hero/GridCrawlerController.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <regex>

using namespace engine;
using testing_support::GameWorld;

namespace {

// Builds the Dungeon scene and inspects its wiring as built, without running a frame. SetUp builds
// between BeginConstruction and EndConstruction, and a failed build stops the test before its
// body. One test walks everything under the canvas and reports fields that still hold an empty
// reference, apart from those FoundWhenEmpty excuses; the other compares the arrow pad's calls
// with the hero's controller.
class DungeonHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        world->BeginConstruction();
        ASSERT_TRUE(BuildScene(world.world(), "Dungeon", roots, error)) << error;
        world->EndConstruction();
    }
    GameWorld world;
    std::vector<GameObject*> roots;
    std::string error;
};

// Fields a component fills in by itself when the data leaves them empty.
bool FoundWhenEmpty(const std::string& type, const std::string& field) {
    // Type and field are matched as a pair, so an empty Camera is excused on Die but reported on
    // another type.
    return (type == "Die" && field == "Camera") || (type == "Uptime" && field == "upTimeText") ||
           (type == "InventoryManager" &&
            (field == "interfaceCanvas" || field == "Hero" || field == "Bag" || field == "BagAnimator")) ||
           (type == "InventorySlot" && field == "currentItem");
}

// Checks the object's own components, then calls itself for each child, inactive or not. Fields
// are examined in their text form, so an empty reference inside a list or a nested value is found
// as well.
void ExpectEveryReferenceSet(const GameObject& object, int& seen) {
    // Matches null only as a whole word between the listed separators or the ends of the text:
    // "[null, 3]" matches, "nullable" does not. It is static so that the recursion compiles the
    // pattern once.
    static const std::regex empty(R"((^|[\s\[{(=,])null($|[\s\]}),]))");
    for (const auto& component : object.Components()) {
        const ComponentType* type = TypeRegistry::Global().Find(*component);
        // A failure here leaves only this call; the caller goes on with the object's siblings.
        ASSERT_NE(type, nullptr);
        for (const FieldInfo& field : type->fields.fields) {
            const std::string text = field.text(type->fieldOwner(*component));
            // Counted before the exemption, so the total covers excused fields too.
            ++seen;
            if (!FoundWhenEmpty(type->name, field.name)) {
                EXPECT_FALSE(std::regex_search(text, empty))
                    << object.Path() << " " << type->name << "." << field.name << " = " << text;
            }
        }
    }
    for (const auto& child : object.Children())
        ExpectEveryReferenceSet(*child, seen);
}

TEST_F(DungeonHudTest, EveryReferenceOfTheCanvasReachesItsObject) {
    GameObject* canvas = world->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    for (const char* panel :
         {"HUD/Poison Drop", "HUD/Message", "HUD/Play Time", "HUD/Compass/Needle",
          "HUD/Arrow Pad/Strafe Right/Glyph", "HUD/Right Hand", "HUD/Left Hand",
          "HUD/Health Bar Frame/Health Bar", "HUD/Health Figures", "HUD/Mana Bar Frame/Mana Bar",
          "HUD/Mana Figures", "HUD/Popup Text", "Inventory Page/Inventory Log",
          "Inventory Page/Stats/Secrets Line", "Inventory Page/Equipment/Feet Slot",
          "Inventory Page/Bag/Bag Slot 29", "Inventory Page/Drop Area", "Inventory Page/Draggables",
          "Inventory Page/Bag/Bag Icon"})
        EXPECT_NE(canvas->FindChild(panel), nullptr) << panel;
    int seen = 0;
    ExpectEveryReferenceSet(*canvas, seen);
    EXPECT_GT(seen, 100); // the walk sees the fields at all
}

TEST_F(DungeonHudTest, EachArrowButtonMovesTheHero) {
    const std::pair<const char*, const char*> buttons[] = {
        {"Turn Left", "playerRotateLeft"},   {"Forward", "playerMoveForward"},
        {"Turn Right", "playerRotateRight"}, {"Strafe Left", "playerStrafeLeft"},
        {"Backward", "playerMoveBackward"},  {"Strafe Right", "playerStrafeRight"},
    };
    GameObject* hero = world->Find("Hero");
    ASSERT_NE(hero, nullptr);
    for (const auto& [name, method] : buttons) {
        SCOPED_TRACE(name);
        GameObject* button = world->Find(std::string("Canvas/HUD/Arrow Pad/") + name);
        ASSERT_NE(button, nullptr);
        const auto& calls = button->GetComponent<EventTrigger>()->pointerDown;
        // This must stop the test on an empty list, because calls[0] is read next.
        ASSERT_EQ(calls.size(), 1u);
        // Compares addresses, so a button wired to a controller on another object fails even if
        // the method name is right.
        EXPECT_EQ(calls[0].target.Get(), hero->GetComponent<game::GridCrawlerController>());
        EXPECT_EQ(calls[0].method, method);
    }
}

} // namespace
