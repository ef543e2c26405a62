// The keyboard on menus: arrows move the selection to the nearest usable control that way, Return
// presses or flips the selected control, Escape reaches the nearest cancel handler above it, and
// controls that are off screen, covered, or unusable are never reached.

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>

using namespace engine;

namespace ui_testing {
namespace {

class CancelCounter : public Component, public ICancelHandler {
public:
    int cancels = 0;
    void OnCancel() override { ++cancels; }
};

// A menu panel: a column of three buttons and a toggle to the right of the middle one; another
// panel moved 2000 units up, out of sight, as the game hides its panels.
class KeyboardNavigationTest : public UiFixture {
protected:
    void SetUp() override {
        menu = &Panel("Menu", canvasObject, {0, 0}, {600, 400})->gameObject();
        cancel = menu->AddComponent<CancelCounter>();
        top = AddButton("Top", menu, {0, 100});
        middle = AddButton("Middle", menu, {0, 0});
        bottom = AddButton("Bottom", menu, {0, -100});
        toggle = &Panel("Toggle", menu, {200, 10}, {40, 40})->gameObject();
        toggle->AddComponent<Toggle>();
        hidden = &Panel("Hidden", canvasObject, {0, 2000}, {600, 400})->gameObject();
        AddButton("Hidden Button", hidden, {0, 0});
    }
    GameObject* AddButton(const char* name, GameObject* parent, Vector2 position) {
        GameObject* object = &Panel(name, parent, position, {160, 40})->gameObject();
        object->AddComponent<Button>()->onClick.AddListener([this, name] { pressed += name; });
        return object;
    }
    void Tap(const char* key) {
        world->System<Input>().PressKey(key);
        world.Frames(1);
        world->System<Input>().ReleaseKey(key);
        world.Frames(1);
    }
    std::string Selected() { return Events().SelectedObject() ? Events().SelectedObject()->Name() : "none"; }

    GameObject* menu = nullptr;
    GameObject* top = nullptr;
    GameObject* middle = nullptr;
    GameObject* bottom = nullptr;
    GameObject* toggle = nullptr;
    GameObject* hidden = nullptr;
    CancelCounter* cancel = nullptr;
    std::string pressed;
};

TEST_F(KeyboardNavigationTest, ArrowsMoveToTheNearestControlThatWayAndStopAtTheEdge) {
    ASSERT_TRUE(Events().SelectFirstIn(*canvasObject));
    EXPECT_EQ(Selected(), "Top");
    struct Step {
        const char* key;
        const char* then;
    };
    const Step steps[] = {{"down", "Middle"},  {"down", "Bottom"},  {"down", "Bottom"}, {"up", "Middle"},
                          {"right", "Toggle"}, {"right", "Toggle"}, {"left", "Middle"}, {"up", "Top"},
                          {"up", "Top"}}; // never up into the panel hidden above the screen
    for (const Step& step : steps) {
        Tap(step.key);
        EXPECT_EQ(Selected(), step.then) << "after " << step.key;
    }
}

TEST_F(KeyboardNavigationTest, ControlsThatCannotBeUsedOrSeenAreSkipped) {
    middle->GetComponent<Button>()->interactable = false;
    // A dialog over the bottom button hides it from the keyboard as it does from the pointer.
    Panel("Dialog", canvasObject, {0, -100}, {300, 80});
    middle->GetComponent<Button>()->Select();
    EXPECT_FALSE(Events().IsNavigable(*middle));
    EXPECT_FALSE(Events().IsNavigable(*bottom));
    EXPECT_EQ(Events().FindNeighbour(*top, {0, -1}), toggle);
    top->SetActive(false);
    EXPECT_TRUE(Events().SelectFirstIn(*menu));
    EXPECT_EQ(Selected(), "Toggle"); // the first usable one in hierarchy order
    EXPECT_FALSE(Events().SelectFirstIn(*hidden));
    EXPECT_EQ(Selected(), "Toggle");
}

TEST_F(KeyboardNavigationTest, ReturnPressesAButtonOrFlipsAToggleOnce) {
    Tap("return");
    EXPECT_EQ(pressed, ""); // nothing selected
    middle->GetComponent<Button>()->Select();
    Tap("return");
    Tap("[enter]");
    EXPECT_EQ(pressed, "MiddleMiddle");
    middle->GetComponent<Button>()->interactable = false;
    Tap("return");
    EXPECT_EQ(pressed, "MiddleMiddle");

    auto* flip = toggle->GetComponent<Toggle>();
    ASSERT_TRUE(flip->IsOn());
    flip->Select();
    Tap("return");
    EXPECT_FALSE(flip->IsOn());
    Tap("return");
    EXPECT_TRUE(flip->IsOn());
}

TEST_F(KeyboardNavigationTest, EscapeReachesTheNearestCancelHandlerAboveTheSelection) {
    Tap("escape");
    EXPECT_EQ(cancel->cancels, 0); // nothing selected
    bottom->GetComponent<Button>()->Select();
    Tap("escape");
    EXPECT_EQ(cancel->cancels, 1);
    EXPECT_EQ(pressed, "");
    EXPECT_EQ(Selected(), "Bottom");
}

} // namespace
} // namespace ui_testing
