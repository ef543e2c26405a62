// Drag and drop through the event system: an icon dragged between two drop slots, drops on
// nothing, lost releases, clicks that are not drags, and enter and exit across icons and slots.

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace ui_testing {
namespace {

// Shared by every handler in the tests, in call order, as lines such as "drop SlotB". SetUp clears
// it, and some tests clear it again between steps.
std::vector<std::string> eventLog;

void Note(const std::string& what, const Component& by) {
    eventLog.push_back(what + " " + by.gameObject().Name());
}

// A dragged icon as the game builds one for its slots: it stops taking rays while dragged (when
// told to), follows the pointer under the draggables layer, and goes home if no slot took it.
class DragIcon : public Component,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerClickHandler {
public:
    // Tests set this to false to see what happens when the icon itself stays under the pointer's
    // ray.
    bool stopRaysWhileDragged = true;
    GameObject* draggables = nullptr;
    GameObject* originalSlot = nullptr;
    void OnBeginDrag(PointerEventData&) override {
        Note("begin", *this);
        if (stopRaysWhileDragged) GetComponent<CanvasGroup>()->blocksRaycasts = false;
        // The slot must be remembered before the parent changes; one line later the parent is the
        // draggables layer and the way home would be lost.
        originalSlot = gameObject().Parent();
        GetComponent<RectTransform>()->SetParent(draggables);
    }
    void OnDrag(PointerEventData& event) override {
        Note("drag", *this);
        auto* rect = GetComponent<RectTransform>();
        // The pointer's movement is in screen pixels and the anchored position in canvas units, so
        // it is divided by the scale. At a factor of 2, a move of 10 pixels shifts the icon by 5
        // units. Only differences are added, so the icon keeps the offset at which it was grabbed.
        rect->SetAnchoredPosition(rect->AnchoredPosition() + event.delta / rect->RootCanvas()->ScaleFactor());
    }
    void OnEndDrag(PointerEventData&) override {
        Note("end", *this);
        GetComponent<CanvasGroup>()->blocksRaycasts = true;
        // A slot that took the icon has already changed its parent. Still being in the layer means
        // that no drop happened. This works only because the drop is delivered before the end of
        // the drag.
        if (gameObject().Parent() == draggables) PlaceIn(*originalSlot);
    }
    void OnPointerClick(PointerEventData&) override { Note("click", *this); }
    void PlaceIn(GameObject& slot) {
        GetComponent<RectTransform>()->SetParent(&slot, false);
        // Set after the new parent is in place, because the position is measured from anchors in
        // the parent.
        GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    }
};

class DropSlot : public Component, public IDropHandler {
public:
    void OnDrop(PointerEventData& event) override {
        Note("drop", *this);
        // The event is delivered to the slot, and pointerDrag names the object being dragged.
        // Something without a DragIcon is noted in the log but not placed.
        if (auto* icon = event.pointerDrag->GetComponent<DragIcon>()) icon->PlaceIn(gameObject());
    }
};

class HoverRecorder : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Note("enter", *this); }
    void OnPointerExit(PointerEventData&) override { Note("exit", *this); }
};

class DragAndDropTest : public UiFixture {
protected:
    void SetUp() override {
        eventLog.clear();
        slotA = MakeSlot("SlotA", {100, 100});
        slotB = MakeSlot("SlotB", {300, 100});
        RectTransform* layer = Rect("Draggables", canvasObject, {0, 0}, {0, 0});
        // Anchors in opposite corners stretch the layer over its whole parent, the canvas.
        layer->anchorMin = {0, 0};
        layer->anchorMax = {1, 1};
        // An icon of 60 units in a slot of 64 leaves a rim of 2 units where the pointer is on the
        // slot but not on the icon. The hover test uses it.
        RectTransform* iconRect = Panel("Icon", slotA, {0, 0}, {60, 60});
        iconRect->gameObject().AddComponent<CanvasGroup>();
        icon = iconRect->gameObject().AddComponent<DragIcon>();
        icon->draggables = &layer->gameObject();
    }
    // A slot with its corner at (100, 100) covers 100 to 164 on both axes, so its centre is (132,
    // 132), the point the tests press on.
    GameObject* MakeSlot(const char* name, Vector2 corner) {
        RectTransform* slot = Panel(name, canvasObject, corner, {64, 64}, {0, 0});
        slot->gameObject().AddComponent<DropSlot>();
        return &slot->gameObject();
    }
    // Press on the icon in slot A, drag in steps to `to`, release there.
    void DragIconTo(Vector2 to) {
        // The centre of slot A. Going to (332, 132), the four steps hold at x = 182, 232, 282 and
        // 332, and the release comes at the last point.
        const Vector2 from{132, 132};
        Press(from);
        for (int step = 1; step <= 4; ++step)
            HoldAt(from + (to - from) * (static_cast<float>(step) / 4));
        Release(to);
    }
    // Leaves out lines that begin with the given text. "drag" removes the repeated "drag Icon"
    // lines but keeps "drop SlotB", so the order of the other events can be compared.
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

TEST_F(DragAndDropTest, AnIconDraggedOntoAnotherSlotIsDroppedThereBeforeTheDragEnds) {
    DragIconTo({332, 132});
    // The order matters: if the end came first, OnEndDrag would find the icon still in the layer
    // and send it home before the slot could take it.
    EXPECT_EQ(Without("drag"), (std::vector<std::string>{"begin Icon", "drop SlotB", "end Icon"}));
    EXPECT_EQ(std::ranges::count(eventLog, std::string("drag Icon")), 4);
    EXPECT_EQ(icon->gameObject().Parent(), slotB);
    EXPECT_TRUE(icon->GetComponent<CanvasGroup>()->blocksRaycasts);
    EXPECT_FALSE(Events().IsDragging());
}

TEST_F(DragAndDropTest, TheDraggedIconFollowsThePointer) {
    Press({132, 132});
    HoldAt({150, 132});
    HoldAt({250, 182});
    EXPECT_TRUE(Events().IsDragging());
    EXPECT_EQ(Events().DraggedObject(), &icon->gameObject());
    // Pressed at its centre, the icon must stay centred under the pointer: 132 + 118 = 250 across
    // and 132 + 50 = 182 up.
    const Vector2 centre = icon->GetComponent<RectTransform>()->WorldRect().Center();
    EXPECT_NEAR(centre.x, 250, 1e-3f);
    EXPECT_NEAR(centre.y, 182, 1e-3f);
    Release({250, 182});
}

TEST_F(DragAndDropTest, AnIconDroppedOnNothingOnlyEndsItsDragAndGoesHome) {
    DragIconTo({600, 500});
    EXPECT_EQ(Without("drag"), (std::vector<std::string>{"begin Icon", "end Icon"}));
    EXPECT_EQ(icon->gameObject().Parent(), slotA);
}

TEST_F(DragAndDropTest, APressWhoseReleaseWasLostEndsTheOldDragWithoutADrop) {
    Press({132, 132});
    HoldAt({250, 132});
    HoldAt({332, 132}); // over slot B when the button is let go outside the window
    // A second press with no release between them. The old drag has to end first, and its last
    // position over slot B must not count as a drop.
    Press({600, 500});
    EXPECT_EQ(Without("drag"), (std::vector<std::string>{"begin Icon", "end Icon"}));
    EXPECT_EQ(icon->gameObject().Parent(), slotA); // back home, not dropped on B
    EXPECT_FALSE(Events().IsDragging());
    Release({600, 500});
}

TEST_F(DragAndDropTest, AnIconStillTakingRaysHidesTheSlotUnderItFromTheDrop) {
    // The ray at the release now meets the icon, which does not handle drops, so slot B hears
    // nothing and OnEndDrag sends the icon home.
    icon->stopRaysWhileDragged = false;
    DragIconTo({332, 132});
    EXPECT_EQ(Without("drag"), (std::vector<std::string>{"begin Icon", "end Icon"}));
    EXPECT_EQ(icon->gameObject().Parent(), slotA);
}

TEST_F(DragAndDropTest, APressAndReleaseWithoutMovingIsAClickNotADrag) {
    struct Case {
        const char* what;
        Vector2 releaseAt;
        std::vector<std::string> log;
    };
    // The second case moves 6 across and 4 up, about 7.2 in all, and still counts as a click. The
    // third ends where it was pressed, but a drag once begun rules out the click.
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
        // The third case lets go over slot A, which can log a drop of its own; such lines are left
        // out of the comparison.
        EXPECT_EQ(Without("drop"), c.log);
    }
}

TEST_F(DragAndDropTest, PointerEnterAndExitFollowThePointerAcrossIconsAndSlots) {
    slotA->AddComponent<HoverRecorder>();
    slotB->AddComponent<HoverRecorder>();
    icon->gameObject().AddComponent<HoverRecorder>();
    HoverAt({132, 132});
    // The icon is a child of slot A, so the pointer enters both, the inner one first. Moving to
    // the slot's rim then leaves only the icon.
    EXPECT_EQ(eventLog, (std::vector<std::string>{"enter Icon", "enter SlotA"}));
    eventLog.clear();
    HoverAt({101, 101}); // on slot A's edge, outside the icon
    EXPECT_EQ(eventLog, (std::vector<std::string>{"exit Icon"}));
    eventLog.clear();
    HoverAt({332, 132});
    EXPECT_EQ(eventLog, (std::vector<std::string>{"exit SlotA", "enter SlotB"}));
    eventLog.clear();
    // The pointer has not moved and is over the same object, so no handler is called again.
    HoverAt({332, 132});
    EXPECT_TRUE(eventLog.empty());
    slotB->SetActive(false);
    HoverAt({332, 133});
    EXPECT_TRUE(eventLog.empty()); // an inactive object hears nothing, not even its exit
    EXPECT_EQ(Events().HoveredObject(), nullptr);
}

TEST_F(DragAndDropTest, ADestroyedDraggedIconEndsTheDragQuietly) {
    Press({132, 132});
    HoldAt({200, 132});
    // The icon pointer must not be used after this line, so the checks rely on the log and the
    // event system alone. No "end" is logged, as the component that would note it is gone.
    world->DestroyImmediate(&icon->gameObject());
    HoldAt({250, 132});
    Release({332, 132});
    EXPECT_EQ(Without("drag"), (std::vector<std::string>{"begin Icon"}));
    EXPECT_FALSE(Events().IsDragging());
}

} // namespace
} // namespace ui_testing
