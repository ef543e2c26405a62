// The shipped screens laid out at the window sizes players use: nothing the player must read lies
// under something else, and nothing runs off the screen.

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/MainMenu.h"
#include "game/flow/SlideUI.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::GameWorld;

namespace {

constexpr Vector2 kScreens[] = {{1280, 720}, {1920, 1080}, {1024, 768}};

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.Max().x <= outer.Max().x &&
           inner.Max().y <= outer.Max().y;
}

class ScreenLayoutTest : public ::testing::Test {
protected:
    void Show(const char* scene, Vector2 screen) {
        world->System<UiSystem>().SetScreenSize(screen.x, screen.y);
        ASSERT_TRUE(world->LoadSceneNow(scene));
        world.Frames(2);
    }
    UiRect Rect(const std::string& path) {
        const GameObject* object = world->Find(path);
        EXPECT_NE(object, nullptr) << path;
        const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
        return rect ? rect->WorldRect() : UiRect{};
    }

    GameWorld world;
};

TEST_F(ScreenLayoutTest, TheInventoryPageFitsTheScreenAndItsStatsClearTheMenuButton) {
    for (const Vector2 screen : kScreens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Show("Dungeon", screen);
        game::SlideUI::Instance->OpenInventory();
        world.Seconds(0.5);
        const UiRect whole{{0, 0}, screen};
        EXPECT_FALSE(Overlap(Rect("Canvas/Inventory Page/Stats/Level Line"), Rect("Canvas/In-Game Menu/Menu Button")));
        EXPECT_FALSE(Overlap(Rect("Canvas/Inventory Page/Stats/Level Line"), Rect("Canvas/Inventory Page/Equipment")));
        EXPECT_TRUE(Inside(Rect("Canvas/Inventory Page/Equipment"), whole));
        EXPECT_TRUE(Inside(Rect("Canvas/Inventory Page/Bag"), whole));
        // The screen's middle, where a dragged item is let go to drop it, lies on no panel.
        const Vector2 middle = screen * 0.5f;
        EXPECT_FALSE(Rect("Canvas/Inventory Page/Equipment").Contains(middle));
        EXPECT_FALSE(Rect("Canvas/Inventory Page/Bag").Contains(middle));
    }
}

// The play time and the compass stand on dark backings of their own, drawn before them, so they
// read over torch-lit walls.
TEST_F(ScreenLayoutTest, ThePlayTimeAndTheCompassHaveADarkBacking) {
    Show("Dungeon", kScreens[0]);
    const struct {
        const char* shown;
        const char* backing;
        float readFromRight; // how much of the element, from its right end, carries what is read
    } cases[] = {{"Canvas/HUD/Play Time", "Canvas/HUD/Play Time Backing", 180},
                 {"Canvas/HUD/Compass", "Canvas/HUD/Compass Backing", 360}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const GameObject* shown = world->Find(c.shown);
        const GameObject* backing = world->Find(c.backing);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(backing, nullptr);
        ASSERT_EQ(shown->Parent(), backing->Parent());
        const auto& siblings = shown->Parent()->Children();
        const auto order = [&](const GameObject* object) {
            return std::find_if(siblings.begin(), siblings.end(), [&](const auto& child) { return child.get() == object; }) -
                   siblings.begin();
        };
        EXPECT_LT(order(backing), order(shown)) << "the backing is drawn first";
        const Image* image = backing->GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_GE(image->color.w, 0.5f);
        EXPECT_LT(image->color.x + image->color.y + image->color.z, 0.3f);
        const UiRect read = Rect(c.shown);
        const UiRect read_part{{read.Max().x - c.readFromRight, read.min.y}, {c.readFromRight, read.size.y}};
        EXPECT_TRUE(Inside(read_part, Rect(c.backing)));
    }
}

// The message line carries the signs' and the hints' longest words; at every size it stays clear
// of the menu button and the page controls beside it, so no word is written under a button.
TEST_F(ScreenLayoutTest, TheMessageLineClearsTheMenuButtonAndThePageControls) {
    for (const Vector2 screen : kScreens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Show("Dungeon", screen);
        const UiRect message = Rect("Canvas/HUD/Message");
        EXPECT_TRUE(Inside(message, UiRect{{0, 0}, screen}));
        EXPECT_FALSE(Overlap(message, Rect("Canvas/In-Game Menu/Menu Button")));
        for (const char* control : {"Inventory", "Map", "Spell Book"})
            EXPECT_FALSE(Overlap(message, Rect(std::string("Canvas/Page Controls/") + control))) << control;
    }
}

TEST_F(ScreenLayoutTest, TheMainMenusOptionsLeaveTheTitleAndSubtitleFree) {
    for (const Vector2 screen : kScreens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Show("MainMenu", screen);
        world->FindObjectOfType<game::MainMenu>()->ShowOptions();
        world.Frames(1);
        const UiRect options = Rect("Canvas/OptionsPanel");
        EXPECT_TRUE(Inside(options, UiRect{{0, 0}, screen}));
        EXPECT_FALSE(Overlap(options, Rect("Canvas/Subtitle")));
        EXPECT_FALSE(Overlap(options, Rect("Canvas/Title")));
    }
}

} // namespace
