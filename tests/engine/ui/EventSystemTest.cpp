// Pointer events on controls: the selected element, clicks, the pointer's source, and what rays
// pass through and what is on top.

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace ui_testing {
namespace {

// Builds a menu panel centred on the 800 x 600 screen with one button in its upper half, and
// counts that button's clicks. SetUp may be run again within a test: it puts a new menu over the
// old one and points the members at the new objects, while clicks runs on.
class PointerTest : public UiFixture {
protected:
    void SetUp() override {
        menu = Panel("Menu", canvasObject, {0, 0}, {400, 400});
        buttonRect = Panel("Play", &menu->gameObject(), {0, 100}, {200, 50});
        button = buttonRect->gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    void Click(Vector2 at) {
        Press(at);
        Release(at);
    }
    RectTransform* menu = nullptr;
    RectTransform* buttonRect = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    // The menu spans 200 to 600 across and 100 to 500 up. The button's centre is 100 above the
    // menu's, at (400, 400), and it covers 300 to 500 by 375 to 425; so (400, 200) meets the menu
    // alone and (20, 20) lies outside both.
    const Vector2 onButton{400, 400};
    const Vector2 onMenu{400, 200};
    const Vector2 onNothing{20, 20};
};

TEST_F(PointerTest, APressOnAControlSelectsItAndAPressElsewhereClearsIt) {
    Click(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Events().SelectedObject(), &button->gameObject());
    Click(onButton);
    EXPECT_EQ(Events().SelectedObject(), &button->gameObject());
    Click(onMenu);
    EXPECT_EQ(Events().SelectedObject(), nullptr);
    // Selects the button again so that the click on empty screen has something to clear; the count
    // ends at 3 as the clicks beside the button add nothing.
    Click(onButton);
    Click(onNothing);
    EXPECT_EQ(Events().SelectedObject(), nullptr);
    EXPECT_EQ(clicks, 3);
}

TEST_F(PointerTest, ReleasingAwayFromThePressedControlIsNoClick) {
    Press(onButton);
    Release(onMenu);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, ControlsThatCannotBeUsedNeitherClickNorGetSelected) {
    struct Case {
        const char* what;
        bool buttonInteractable;
        bool groupInteractable;
    };
    const Case cases[] = {{"not interactable", false, true}, {"in a group that is not", true, false}};
    // Sits on the menu, so the second case reaches the button through its parent. Both flags are
    // set in each case, or the first case's would carry over into the second.
    auto* group = menu->gameObject().AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button->interactable = c.buttonInteractable;
        group->interactable = c.groupInteractable;
        Click(onButton);
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(Events().SelectedObject(), nullptr);
        EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
    }
}

TEST_F(PointerTest, WithoutAHandFeedThePointerComesFromInput) {
    Input& input = world->System<Input>();
    input.SetPointer(onButton.x, onButton.y);
    input.PressMouse(0);
    world.Frames(1);
    EXPECT_TRUE(Events().Pointer().primaryHeld);
    input.ReleaseMouse(0);
    world.Frames(1);
    EXPECT_EQ(clicks, 1);
    // A hand feed takes over until the system is told to read Input again.
    Events().SetPointer({onNothing, false, false, false});
    input.SetPointer(onButton.x, onButton.y);
    world.Frames(1);
    EXPECT_EQ(Events().Pointer().position, onNothing);
    Events().UseInputPointer();
    // Asked without a frame in between: the switch takes effect at once, with the position Input
    // was given while the hand feed hid it.
    EXPECT_EQ(Events().Pointer().position, onButton);
}

// Counts the pointer entering its object.
class EnterCounter : public Component, public IPointerEnterHandler {
public:
    void OnPointerEnter(PointerEventData&) override { ++enters; }
    int enters = 0;
};

// Where a pointer comes from: it is put at a point, held down or not, for the next frame.
struct PointerSource {
    const char* what; // the test's name
    void (*place)(EventSystem&, Input&, Vector2 at, bool held);
    bool hovers; // a finger is only on the screen while it presses
};

const PointerSource kPointerSources[] = {
    {"HandFeed",
     [](EventSystem& events, Input&, Vector2 at, bool held) {
         // The two edges are worked out from the state fed last: going from up to held gives {at,
         // true, true, false}, letting go gives {at, false, false, true}, and staying held gives
         // no second press.
         const bool wasHeld = events.Pointer().primaryHeld;
         events.SetPointer({at, held && !wasHeld, held, !held && wasHeld});
     },
     true},
    {"Mouse",
     [](EventSystem&, Input& input, Vector2 at, bool held) {
         input.SetPointer(at.x, at.y);
         // Sent on a change only, so holding on or hovering does not press or release again.
         if (held && !input.GetMouseButton(0)) input.PressMouse(0);
         if (!held && input.GetMouseButton(0)) input.ReleaseMouse(0);
     },
     true},
    {"Touch",
     [](EventSystem&, Input& input, Vector2 at, bool held) {
         // A touch has to begin before it can end, which is why the test skips the hover step when
         // hovers is false.
         if (held) input.BeginTouch(1, at.x, at.y);
         else input.EndTouch(1, at.x, at.y);
     },
     false},
};

class PointerArrivalTest : public PointerTest, public ::testing::WithParamInterface<PointerSource> {
protected:
    void Place(Vector2 at, bool held) {
        GetParam().place(Events(), world->System<Input>(), at, held);
        world.Frames(1);
    }
};

TEST_P(PointerArrivalTest, NothingIsUnderAPointerBeforeItComesAndOnceItComesHoverAndClickReachTheirControl) {
    // A panel in the corner where the pointer's position starts, before any pointer has been there.
    RectTransform* corner = Panel("Corner", canvasObject, {0, 0}, {100, 100}, {0, 0});
    // The panel covers 0 to 100 both ways, so a position of (0, 0) taken for a real pointer would
    // count as an entry here.
    auto* counter = corner->gameObject().AddComponent<EnterCounter>();
    world.Frames(3);
    EXPECT_EQ(counter->enters, 0);
    EXPECT_EQ(Events().HoveredObject(), nullptr);

    if (GetParam().hovers) {
        Place(onButton, false);
        EXPECT_EQ(Events().HoveredObject(), &buttonRect->gameObject());
        EXPECT_EQ(button->CurrentState(), SelectionState::Highlighted);
        world.Frames(2); // a pointer that stays put stays over its control
        EXPECT_EQ(Events().HoveredObject(), &buttonRect->gameObject());
    }
    Place(onButton, true);
    Place(onButton, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(counter->enters, 0);
    // Pressed rather than hovered, so that a finger gets there too. The count going to 1 also
    // shows that the zeros before it did not come from a counter that hears nothing.
    Place({50, 50}, true);
    EXPECT_EQ(counter->enters, 1);
    EXPECT_EQ(Events().HoveredObject(), &corner->gameObject());
}

// The string becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores, and no duplicates.
INSTANTIATE_TEST_SUITE_P(EverySource, PointerArrivalTest, ::testing::ValuesIn(kPointerSources),
                         [](const auto& source) { return std::string(source.param.what); });

TEST_F(PointerTest, PointerOverUiIsAskedAtThePointerAsItIsNow) {
    // No frame runs between setting the pointer and asking, so the answer cannot come from what
    // the last frame found under it.
    Events().SetPointer({onMenu, false, false, false});
    EXPECT_TRUE(Events().IsPointerOverUI());
    Events().SetPointer({onNothing, false, false, false});
    EXPECT_FALSE(Events().IsPointerOverUI());
}

TEST_F(PointerTest, RaysPassThroughWhatIsInactiveDisabledOrNotATarget) {
    struct Case {
        const char* what;
        void (*change)(RectTransform&);
    };
    const Case cases[] = {
        {"inactive", [](RectTransform& control) { control.gameObject().SetActive(false); }},
        {"image disabled", [](RectTransform& control) { control.GetComponent<Image>()->SetEnabled(false); }},
        {"not a ray target",
         [](RectTransform& control) { control.GetComponent<Image>()->raycastTarget = false; }},
        {"group lets rays through",
         [](RectTransform& control) {
             control.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp(); // a fresh button each time, over the old one
        ASSERT_EQ(HitAt(onButton), &buttonRect->gameObject());
        c.change(*buttonRect);
        // The new menu still lies under the point and may take the ray, so the check is that the
        // button is missed, not that nothing is hit.
        EXPECT_NE(HitAt(onButton), &buttonRect->gameObject());
    }
}

TEST_F(PointerTest, AHigherSortOrderCanvasIsOnTopWhateverItsPlaceInTheHierarchy) {
    GameObject* popupCanvas = world->CreateObject("Popup");
    auto* popup = popupCanvas->AddComponent<Canvas>();
    popup->referenceResolution = {800, 600};
    // Fills the whole screen, so it is over the button until its canvas is given a lower order.
    RectTransform* cover = Panel("Cover", popupCanvas, {0, 0}, {800, 600});
    EXPECT_EQ(HitAt(onButton), &cover->gameObject());
    popup->sortOrder = -1;
    EXPECT_EQ(HitAt(onButton), &buttonRect->gameObject());
    // Drawn bottom first: the popup's cover comes before the menu now.
    const std::vector<UiDrawItem> items = world->System<UiSystem>().DrawList();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().graphic->gameObject().Name(), "Cover");
}

TEST_F(PointerTest, CanvasGroupAlphaFadesWhatIsDrawnBelowIt) {
    menu->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    buttonRect->GetComponent<Image>()->color = {1, 0, 0, 0.5f};
    for (const UiDrawItem& item : world->System<UiSystem>().DrawList()) {
        if (item.graphic->gameObject().Name() != "Play") continue;
        // 0.5 of its own times 0.5 from the menu's group makes 0.25: the item's colour is already
        // faded, and groupAlpha gives the group's share apart.
        EXPECT_FLOAT_EQ(item.color.w, 0.25f);
        EXPECT_FLOAT_EQ(item.groupAlpha, 0.5f);
    }
}

} // namespace
} // namespace ui_testing
