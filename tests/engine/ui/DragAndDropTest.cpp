// Pointer events: dragging icons between inventory slots, drops on nothing, clicks that are not
// drags, enter and exit, the selected element, and what rays pass through.

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace ui_testing {
namespace {

std::vector<std::string> eventLog;

void Note(const std::string& what, const Component& by) {
    eventLog.push_back(what + " " + by.gameObject().Name());
}

// An inventory icon as the game builds one: it stops taking rays while dragged (when told to),
// follows the pointer under the draggables layer, and goes home if no slot took it.
class DragIcon : public Component,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerClickHandler {
public:
    bool stopRaysWhileDragged = true;
    GameObject* draggables = nullptr;
    GameObject* originalSlot = nullptr;
    void OnBeginDrag(PointerEventData&) override {
        Note("begin", *this);
        if (stopRaysWhileDragged) GetComponent<CanvasGroup>()->blocksRaycasts = false;
        originalSlot = gameObject().Parent();
        GetComponent<RectTransform>()->SetParent(draggables);
    }
    void OnDrag(PointerEventData& event) override {
        Note("drag", *this);
        auto* rect = GetComponent<RectTransform>();
        rect->SetAnchoredPosition(rect->AnchoredPosition() + event.delta / rect->RootCanvas()->ScaleFactor());
    }
    void OnEndDrag(PointerEventData&) override {
        Note("end", *this);
        GetComponent<CanvasGroup>()->blocksRaycasts = true;
        if (gameObject().Parent() == draggables) PlaceIn(*originalSlot);
    }
    void OnPointerClick(PointerEventData&) override { Note("click", *this); }
    void PlaceIn(GameObject& slot) {
        GetComponent<RectTransform>()->SetParent(&slot, false);
        GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    }
};

class DropSlot : public Component, public IDropHandler {
public:
    void OnDrop(PointerEventData& event) override {
        Note("drop", *this);
        if (auto* icon = event.pointerDrag->GetComponent<DragIcon>()) icon->PlaceIn(gameObject());
    }
};

class HoverRecorder : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Note("enter", *this); }
    void OnPointerExit(PointerEventData&) override { Note("exit", *this); }
};

class InventoryTest : public UiFixture {
protected:
    void SetUp() override {
        eventLog.clear();
        slotA = MakeSlot("SlotA", {100, 100});
        slotB = MakeSlot("SlotB", {300, 100});
        RectTransform* layer = Rect("Draggables", canvasObject, {0, 0}, {0, 0});
        layer->anchorMin = {0, 0};
        layer->anchorMax = {1, 1};
        RectTransform* iconRect = Panel("Icon", slotA, {0, 0}, {60, 60});
        iconRect->gameObject().AddComponent<CanvasGroup>();
        icon = iconRect->gameObject().AddComponent<DragIcon>();
        icon->draggables = &layer->gameObject();
    }
    GameObject* MakeSlot(const char* name, Vector2 corner) {
        RectTransform* slot = Panel(name, canvasObject, corner, {64, 64}, {0, 0});
        slot->gameObject().AddComponent<DropSlot>();
        return &slot->gameObject();
    }
    // Press on the icon in slot A, drag in steps to `to`, release there.
    void DragIconTo(Vector2 to) {
        const Vector2 from{132, 132};
        Press(from);
        for (int step = 1; step <= 4; ++step)
            HoldAt(from + (to - from) * (static_cast<float>(step) / 4));
        Release(to);
    }
    std::vector<std::string> Without(const char* kind) {
        std::vector<std::string> kept;
        for (const std::string& line : eventLog)
            if (line.rfind(kind, 0) != 0) kept.push_back(line);
        return kept;
    }

    GameObject* slotA = nullptr;
    GameObject* slotB = nullptr;
    DragIcon* icon = nullptr;
};

TEST_F(InventoryTest, AnIconDraggedOntoAnotherSlotIsDroppedThereBeforeTheDragEnds) {
    DragIconTo({332, 132});
    EXPECT_EQ(Without("drag"), (std::vector<std::string>{"begin Icon", "drop SlotB", "end Icon"}));
    EXPECT_EQ(std::ranges::count(eventLog, std::string("drag Icon")), 4);
    EXPECT_EQ(icon->gameObject().Parent(), slotB);
    EXPECT_TRUE(icon->GetComponent<CanvasGroup>()->blocksRaycasts);
    EXPECT_FALSE(Events().IsDragging());
}

TEST_F(InventoryTest, TheDraggedIconFollowsThePointer) {
    Press({132, 132});
    HoldAt({150, 132});
    HoldAt({250, 182});
    EXPECT_TRUE(Events().IsDragging());
    EXPECT_EQ(Events().DraggedObject(), &icon->gameObject());
    const Vector2 centre = icon->GetComponent<RectTransform>()->WorldRect().Center();
    EXPECT_NEAR(centre.x, 250, 1e-3f);
    EXPECT_NEAR(centre.y, 182, 1e-3f);
    Release({250, 182});
}

TEST_F(InventoryTest, AnIconDroppedOnNothingOnlyEndsItsDragAndGoesHome) {
    DragIconTo({600, 500});
    EXPECT_EQ(Without("drag"), (std::vector<std::string>{"begin Icon", "end Icon"}));
    EXPECT_EQ(icon->gameObject().Parent(), slotA);
}

TEST_F(InventoryTest, APressWhoseReleaseWasLostEndsTheOldDragWithoutADrop) {
    Press({132, 132});
    HoldAt({250, 132});
    HoldAt({332, 132}); // over slot B when the button is let go outside the window
    Press({600, 500});
    EXPECT_EQ(Without("drag"), (std::vector<std::string>{"begin Icon", "end Icon"}));
    EXPECT_EQ(icon->gameObject().Parent(), slotA); // back home, not dropped on B
    EXPECT_FALSE(Events().IsDragging());
    Release({600, 500});
}

TEST_F(InventoryTest, AnIconStillTakingRaysHidesTheSlotUnderItFromTheDrop) {
    icon->stopRaysWhileDragged = false;
    DragIconTo({332, 132});
    EXPECT_EQ(Without("drag"), (std::vector<std::string>{"begin Icon", "end Icon"}));
    EXPECT_EQ(icon->gameObject().Parent(), slotA);
}

TEST_F(InventoryTest, APressAndReleaseWithoutMovingIsAClickNotADrag) {
    struct Case {
        const char* what;
        Vector2 releaseAt;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"still", {132, 132}, {"click Icon"}},
        {"moved under the threshold", {138, 136}, {"click Icon"}},
        {"dragged away and back", {132, 132}, {"begin Icon", "drag Icon", "end Icon"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eventLog.clear();
        Press({132, 132});
        if (std::string(c.what) == "dragged away and back") HoldAt({200, 132});
        Release(c.releaseAt);
        EXPECT_EQ(Without("drop"), c.log);
    }
}

TEST_F(InventoryTest, PointerEnterAndExitFollowThePointerAcrossIconsAndSlots) {
    slotA->AddComponent<HoverRecorder>();
    slotB->AddComponent<HoverRecorder>();
    icon->gameObject().AddComponent<HoverRecorder>();
    HoverAt({132, 132});
    EXPECT_EQ(eventLog, (std::vector<std::string>{"enter Icon", "enter SlotA"}));
    eventLog.clear();
    HoverAt({101, 101}); // on slot A's edge, outside the icon
    EXPECT_EQ(eventLog, (std::vector<std::string>{"exit Icon"}));
    eventLog.clear();
    HoverAt({332, 132});
    EXPECT_EQ(eventLog, (std::vector<std::string>{"exit SlotA", "enter SlotB"}));
    eventLog.clear();
    HoverAt({332, 132});
    EXPECT_TRUE(eventLog.empty());
    slotB->SetActive(false);
    HoverAt({332, 133});
    EXPECT_TRUE(eventLog.empty()); // an inactive object hears nothing, not even its exit
    EXPECT_EQ(Events().HoveredObject(), nullptr);
}

TEST_F(InventoryTest, ADestroyedDraggedIconEndsTheDragQuietly) {
    Press({132, 132});
    HoldAt({200, 132});
    world->DestroyImmediate(&icon->gameObject());
    HoldAt({250, 132});
    Release({332, 132});
    EXPECT_EQ(Without("drag"), (std::vector<std::string>{"begin Icon"}));
    EXPECT_FALSE(Events().IsDragging());
}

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
    EXPECT_EQ(Events().Pointer().position, onButton);
}

TEST_F(PointerTest, PointerOverUiIsAskedAtThePointerAsItIsNow) {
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
        EXPECT_NE(HitAt(onButton), &buttonRect->gameObject());
    }
}

TEST_F(PointerTest, AHigherSortOrderCanvasIsOnTopWhateverItsPlaceInTheHierarchy) {
    GameObject* popupCanvas = world->CreateObject("Popup");
    auto* popup = popupCanvas->AddComponent<Canvas>();
    popup->referenceResolution = {800, 600};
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
        EXPECT_FLOAT_EQ(item.color.w, 0.25f);
        EXPECT_FLOAT_EQ(item.groupAlpha, 0.5f);
    }
}

} // namespace
} // namespace ui_testing
