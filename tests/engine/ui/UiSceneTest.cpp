// Menus described in scene data: buttons, toggles and triggers bound to operations by name,
// the UI fields read by name, and the messages for bindings that cannot work.

#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>

using namespace engine;

namespace ui_testing {
namespace {

// Loads menus from JSON text, clicks them with the fixture's pointer and checks which operations
// ran and what was logged. TestMenu is the target of the bindings and only records its calls.
// Control and MenuScene assemble the scene text, LoadMenu loads it and fetches the TestMenu
// inside, and ClickAt drives the pointer, after which tests read the records. SetUp registers the
// component type and its operations before a scene is loaded, because the scene data refers to
// them by name.
class TestMenu : public Component {
public:
    int started = 0;
    std::vector<bool> sound;
    std::vector<int> chosen;
    std::vector<bool> heldWhenAttacking;
    void StartGame() { ++started; }
    void SetSound(bool on) { sound.push_back(on); }
    void Choose(int spell) { chosen.push_back(spell); }
    void Attack() { heldWhenAttacking.push_back(world().System<EventSystem>().Pointer().primaryHeld); }
};

// A control at `y` on an 800 x 600 canvas, 200 x 50 units, with the given components after its image.
std::string Control(const char* name, int y, const std::string& components) {
    // The comma after Image is already written, so `components` has to hold at least one JSON
    // object. The Image comes first because it gives the pointer something to hit.
    return std::string(R"({"name": ")") + name + R"(", "position": [0, )" + std::to_string(y) +
           R"(, 0], "components": [{"type": "RectTransform", "sizeDelta": [200, 50]}, {"type": "Image"}, )" +
           components + "]}";
}

// `controls` is one or more JSON objects separated by commas; an empty string would leave a
// dangling comma after the Menu object. The id "menu" is what bindings name in their "ref".
std::string MenuScene(const std::string& controls) {
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [800, 600]}],
        "children": [{"name": "Menu", "id": "menu", "components": [{"type": "TestMenu"}]}, )" +
           controls + "]}]}";
}

class UiSceneTest : public UiFixture {
protected:
    void SetUp() override {
        TypeRegistry::Global().Add<TestMenu>("TestMenu");
        // The order of these registrations is visible: the message for an unknown operation lists
        // them in this order, and a test below compares that text.
        UiActions::Register<TestMenu>("StartGame", &TestMenu::StartGame);
        UiActions::Register<TestMenu>("SetSound", &TestMenu::SetSound);
        UiActions::Register<TestMenu>("Choose", &TestMenu::Choose);
        UiActions::Register<TestMenu>("Attack", &TestMenu::Attack);
    }
    bool LoadMenu(const std::string& controls) {
        if (!world.Load("Menu", MenuScene(controls))) return false;
        // The pointer is fetched again on each load because the component belongs to the scene
        // just loaded. When loading fails, `menu` is left as it was, so tests assert the result
        // before using it.
        menu = world->Find("Canvas/Menu")->GetComponent<TestMenu>();
        return true;
    }
    // `y` is measured from the middle of the canvas, as in Control, so 100 becomes the screen
    // point (400, 400). Press and release take a frame each, which lets the event system see a
    // full click.
    void ClickAt(int y) {
        Press({400.0f, 300.0f + static_cast<float>(y)});
        Release({400.0f, 300.0f + static_cast<float>(y)});
    }
    TestMenu* menu = nullptr;
};

// The second button has two bindings, so one click has to run both, each with the argument stored
// beside it in the data.
TEST_F(UiSceneTest, ButtonsCallTheirBoundOperationWithOrWithoutAnArgument) {
    ASSERT_TRUE(LoadMenu(
        Control("Play", 100,
                R"({"type": "Button", "onClick": [{"target": {"ref": "menu"}, "method": "StartGame"}]})") +
        ", " +
        Control(
            "Mute", 0,
            R"({"type": "Button", "onClick": [{"target": {"ref": "menu"}, "method": "SetSound", "bool": false},
                                                  {"target": {"ref": "menu"}, "method": "Choose", "int": 7}]})")));
    ClickAt(100);
    EXPECT_EQ(menu->started, 1);
    ClickAt(0);
    EXPECT_EQ(menu->sound, std::vector<bool>{false});
    EXPECT_EQ(menu->chosen, std::vector<int>{7});
    // Clicking the second button must leave the first one's count alone.
    EXPECT_EQ(menu->started, 1);
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "operation"));
}

// The binding names no "bool", so the operation receives the toggle's new state. Starting from on,
// two clicks give false and then true.
TEST_F(UiSceneTest, AToggleGivesItsOwnValueToAnOperationThatTakesOne) {
    ASSERT_TRUE(LoadMenu(Control(
        "Ambient", 0,
        R"({"type": "Toggle", "isOn": true, "onValueChanged": [{"target": {"ref": "menu"}, "method": "SetSound"}]})")));
    ClickAt(0);
    ClickAt(0);
    EXPECT_EQ(menu->sound, (std::vector<bool>{false, true}));
    // A change made from code reaches the bound operation just as a click does.
    world->Find("Canvas/Ambient")->GetComponent<Toggle>()->SetIsOn(false);
    EXPECT_EQ(menu->sound, (std::vector<bool>{false, true, false}));
}

// The operation samples the pointer while it runs. A single `true` shows that it ran once, in the
// press frame; a call on release would have recorded false.
TEST_F(UiSceneTest, APressTriggerCallsWhileTheButtonIsHeld) {
    ASSERT_TRUE(LoadMenu(Control(
        "Weapon", 0,
        R"({"type": "EventTrigger", "pointerDown": [{"target": {"ref": "menu"}, "method": "Attack"}]})")));
    ClickAt(0);
    EXPECT_EQ(menu->heldWhenAttacking, std::vector<bool>{true});
}

TEST_F(UiSceneTest, BindingsThatCannotWorkAreReportedAndSkipped) {
    struct Case {
        const char* what;
        const char* call;
        const char* message;
    };
    // A missing argument is an error here because a button has no value of its own to pass, unlike
    // a toggle. A "float" is not converted for an operation that takes an int, even when it is a
    // whole number such as 2.
    const Case cases[] = {
        {"unknown operation", R"({"target": {"ref": "menu"}, "method": "Quit"})",
         R"(no operation "Quit" on "Canvas/Menu" (it offers: StartGame, SetSound, Choose, Attack))"},
        {"argument the operation does not take",
         R"({"target": {"ref": "menu"}, "method": "StartGame", "bool": true})",
         R"(operation "StartGame" takes no argument, but "bool" is given)"},
        {"argument left out", R"({"target": {"ref": "menu"}, "method": "SetSound"})",
         R"(operation "SetSound" takes a bool: give "bool": value)"},
        {"argument of the wrong kind", R"({"target": {"ref": "menu"}, "method": "Choose", "float": 2})",
         R"(operation "Choose" takes an int: give "int": value)"},
        {"two arguments", R"({"target": {"ref": "menu"}, "method": "Choose", "int": 1, "bool": true})",
         "give at most one of"},
        {"no target", R"({"target": null, "method": "StartGame"})", "the target is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Clear();
        // A broken binding does not stop the scene from loading; it is reported with the object's
        // path, the component and the binding's index.
        ASSERT_TRUE(LoadMenu(
            Control("Broken", 0, std::string(R"({"type": "Button", "onClick": [)") + c.call + "]}")));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, R"("Canvas/Broken", component Button, onClick[0]: )"));
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.message));
        // Clearing the log between the two checks makes sure the second message comes from the
        // click and not from loading.
        Log::Clear();
        ClickAt(0);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "onClick[0] was not run"));
        // The sum is zero only if no recorded operation ran, so a bad binding is skipped outright
        // and not called with a default argument.
        EXPECT_EQ(menu->started + menu->sound.size() + menu->chosen.size(), 0u);
    }
}

TEST_F(UiSceneTest, UiFieldsAreReadFromDataByName) {
    ASSERT_TRUE(
        world.Load("Hud", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "CoolDown", "components": [
            {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [64, 64]},
            {"type": "Image", "sprite": "Swirl", "fillMethod": "radial360", "fillOrigin": "top", "fillAmount": 2,
             "color": [1, 1, 1, 0.5], "raycastTarget": false}]},
        {"name": "Line", "components": [
            {"type": "Text", "text": "Level up!\n3", "fontSize": 20, "alignment": "middleCenter"},
            {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}]},
        {"name": "Map", "components": [{"type": "RawImage", "texture": "AutoMap", "uvRect": [0, 0, 0.5, 0.5], "wrap": "repeat"}]}
    ]}]})"));
    auto* image = world->Find("Canvas/CoolDown")->GetComponent<Image>();
    EXPECT_EQ(image->GetFillMethod(), FillMethod::Radial360);
    EXPECT_EQ(image->GetFillOrigin(), FillOrigin::Top);
    // The data gives 2; loading applies the same limit as SetFillAmount, so 1 is read back.
    EXPECT_EQ(image->FillAmount(), 1);
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_EQ(world->Find("Canvas/CoolDown")->GetComponent<RectTransform>()->pivot, Vector2(1, 0));
    auto* text = world->Find("Canvas/Line")->GetComponent<Text>();
    EXPECT_EQ(text->Alignment(), TextAnchor::MiddleCenter);
    // Inside the raw string the \n is a JSON escape that becomes a line break when parsed, and a
    // line break splits the text into two runs even without markup.
    EXPECT_EQ(text->Runs().size(), 2u);
    EXPECT_EQ(world->Find("Canvas/Map")->GetComponent<RawImage>()->Wrap(), TextureWrap::Repeat);
}

// Unlike a broken binding, an unknown choice makes the whole load fail, and no default is put in
// its place.
TEST_F(UiSceneTest, AnUnknownChoiceRefusesTheSceneNamingWhatIsAllowed) {
    EXPECT_FALSE(world.Load("Bad", R"({"objects": [{"name": "Icon", "components": [
        {"type": "Image", "fillMethod": "radial180"}]}]})"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error,
                              R"(object "Icon", component Image: field "fillMethod": expected one of )"
                              R"("none", "horizontal", "vertical", "radial360", got "radial180")"));
}

} // namespace
} // namespace ui_testing
