// Layout rectangles: anchors, pivot and anchored position on a scaled canvas, panels hidden by
// moving them, re-anchoring to the bottom corners, and moving between parents.

#include "tests/engine/ui/UiFixture.h"

#include <cmath>

using namespace engine;

namespace ui_testing {
namespace {

// Builds rectangles under an 800 x 600 canvas and compares their computed world rectangles with
// hand-worked numbers, y growing upwards from the bottom-left corner. Tests make elements through
// the fixture's Rect and Panel, change anchors, scale, parent or canvas settings directly, then
// read WorldRect, HitAt or DrawList straight away, so layout has to answer for the current fields
// without a frame being run. ExpectRect is the shared check: it takes the minimum corner and the
// size, not two corners, and allows a thousandth of a unit for float rounding. Expected values are
// in screen pixels, so canvas and parent scales are already multiplied in.
void ExpectRect(const UiRect& rect, Vector2 min, Vector2 size) {
    EXPECT_NEAR(rect.min.x, min.x, 1e-3f);
    EXPECT_NEAR(rect.min.y, min.y, 1e-3f);
    EXPECT_NEAR(rect.size.x, size.x, 1e-3f);
    EXPECT_NEAR(rect.size.y, size.y, 1e-3f);
}

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheRectangle) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vector2 min, size;
    };
    // Size is the anchor span times the parent size plus sizeDelta; the pivot point lies at the
    // pivot's fraction of the anchor span, plus the position; min is that point less pivot times
    // size. For "stretched across the bottom", the width is 800 - 100 = 700 and the pivot sits at
    // x = 400, so min.x = 400 - 350 = 50. For "hanging below a point", pivot y = 1 puts the top at
    // 100 and min.y at 100 - 40 = 60.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275}, {100, 50}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {100, 50}},
        {"top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {690, 530}, {100, 50}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10}, {780, 580}},
        {"stretched across the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-100, 40}, {50, 5}, {700, 40}},
        {"hanging below a point", {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, 100}, {200, 40}, {300, 60}, {200, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The box is created with centred anchors and repositioned by the assignments below; the
        // anchored position is kept as a number while the anchors change under it.
        RectTransform* rect = Rect("Box", canvasObject, c.position, c.sizeDelta);
        rect->anchorMin = c.anchorMin;
        rect->anchorMax = c.anchorMax;
        rect->pivot = c.pivot;
        ExpectRect(rect->WorldRect(), c.min, c.size);
    }
}

TEST_F(RectTransformTest, CanvasScaleFollowsTheScreenByWidthHeightOrBlend) {
    struct Case {
        Vector2 screen;
        float match;
        float factor;
    };
    // Match 0 uses the width ratio, match 1 the height ratio, and values between blend them as
    // powers. At 1600 x 600 the ratios are 2 and 1, so one half gives 2^0.5 * 1^0.5, the square
    // root of 2, and not the average 1.5.
    const Case cases[] = {
        {{1600, 1200}, 0, 2},
        {{1600, 1200}, 1, 2},
        {{1600, 600}, 0, 2},
        {{1600, 600}, 1, 1},
        {{1600, 600}, 0.5f, std::sqrt(2.0f)},
        {{400, 600}, 0, 0.5f},
        {{800, 600}, 3, 1}, // the match is clamped to [0, 1]
    };
    // Anchor and pivot are at the bottom-left corner, so position and size both scale by the
    // factor alone and no term for the canvas size enters the expected rectangle.
    RectTransform* rect = Rect("Box", canvasObject, {10, 20}, {100, 50}, {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y << " match " << c.match);
        world->System<UiSystem>().SetScreenSize(c.screen.x, c.screen.y);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-5f);
        ExpectRect(rect->WorldRect(), Vector2(10, 20) * c.factor, Vector2(100, 50) * c.factor);
        // The canvas always covers the whole screen.
        EXPECT_NEAR(canvas->Size().x * c.factor, c.screen.x, 1e-2f);
    }
    // With screen scaling off, the constant factor is used as it stands, whatever screen size and
    // match the last case left behind.
    canvas->scaleWithScreenSize = false;
    canvas->constantScaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
}

TEST_F(RectTransformTest, ABadScreenSizeIsRefusedAndTheOldOneKept) {
    world->System<UiSystem>().SetScreenSize(0, 600);
    // NaN needs its own case because comparisons with it are false, so a plain "not positive" test
    // would let it through and spoil later layout.
    world->System<UiSystem>().SetScreenSize(NAN, 600);
    EXPECT_EQ(world->System<UiSystem>().ScreenSize(), Vector2(800, 600));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "screen size"));
}

// The icon's pivot is at (400, 300), so growing from 100 to 150 units moves its minimum corner to
// 400 - 75 = 325 and 300 - 75 = 225. Its top-right corner becomes (475, 375), where the label's
// own top-right corner is pinned; 50 * 1.5 = 75 then puts the label's minimum at (400, 300).
TEST_F(RectTransformTest, LocalScaleGrowsAnElementAndItsChildrenAboutThePivot) {
    RectTransform* icon = Rect("Icon", canvasObject, {0, 0}, {100, 100});
    RectTransform* label = Rect("Label", &icon->gameObject(), {0, 0}, {50, 50}, {1, 1});
    icon->transform().SetLocalScale({1.5f, 1.5f, 1});
    ExpectRect(icon->WorldRect(), {325, 225}, {150, 150});
    // The child's corner anchor sits on the grown parent's corner, and the child grows too.
    ExpectRect(label->WorldRect(), {400, 300}, {75, 75});
}

TEST_F(RectTransformTest, APanelMovedTwoThousandUnitsAwayIsNeitherDrawnOnScreenNorHit) {
    RectTransform* background = Panel("Background", canvasObject, {0, 0}, {800, 600});
    RectTransform* page = Panel("Page", canvasObject, {0, 0}, {400, 300});
    GameObject* control = &Panel("Control", &page->gameObject(), {0, 0}, {100, 40})->gameObject();
    const Vector2 centre{400, 300};
    // This has to hold first: the later hit on the background means something only if the control
    // was on top at this point beforehand.
    ASSERT_EQ(HitAt(centre), control);

    const Vector3 shown = page->transform().LocalPosition();
    // Only the page is moved; the control has to follow as its child, or it would still be hit at
    // the centre.
    page->transform().SetLocalPosition(shown + Vector3(0, 2000, 0));
    EXPECT_EQ(HitAt(centre), &background->gameObject());
    const UiRect screen{{0, 0}, world->System<UiSystem>().ScreenSize()};
    // The draw list may still contain the moved panels. What matters is that their rectangles do
    // not touch the screen.
    for (const UiDrawItem& item : world->System<UiSystem>().DrawList()) {
        if (&item.graphic->gameObject() != &background->gameObject()) {
            EXPECT_FALSE(item.rect.Overlaps(screen));
        }
    }

    page->transform().SetLocalPosition(shown);
    EXPECT_EQ(HitAt(centre), control);
}

TEST_F(RectTransformTest, ReanchoringToABottomCornerKeepsTheOffsetFromTheAnchor) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot;
        bool toRight;
        Vector2 corner;
        float expectedMinX;
    };
    // The offset keeps its sign and is not mirrored. Going to the right corner puts the pivot at
    // 800 + 20 = 820, and a width of 200 gives a minimum x of 620. Going to the left corner gives
    // 20 whatever the old anchors were.
    const Case cases[] = {
        {"left to right", {0, 0}, {0, 0}, {0, 0}, true, {1, 0}, 800 + 20 - 200},
        {"right to left", {1, 0}, {1, 0}, {1, 0}, false, {0, 0}, 20},
        {"left to left", {0, 0}, {0, 0}, {0, 0}, false, {0, 0}, 20},
        {"from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, true, {1, 0}, 620},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* pad = Rect("Pad", canvasObject, {20, 10}, {200, 100});
        pad->anchorMin = c.anchorMin;
        pad->anchorMax = c.anchorMax;
        pad->pivot = c.pivot;
        if (c.toRight)
            pad->AnchorToBottomRight();
        else
            pad->AnchorToBottomLeft();
        EXPECT_EQ(pad->anchorMin, c.corner);
        EXPECT_EQ(pad->anchorMax, c.corner);
        EXPECT_EQ(pad->pivot, c.corner);
        EXPECT_EQ(pad->AnchoredPosition(), Vector2(20, 10));
        ExpectRect(pad->WorldRect(), {c.expectedMinX, 10}, {200, 100});
    }
}

// While stretched, the width is 800 - 100 = 700 and sizeDelta.x is negative. Once both anchors
// meet at one corner the span adds nothing, so sizeDelta.x has to become 700, or the bar would end
// up with a negative width.
TEST_F(RectTransformTest, ReanchoringAStretchedRectangleKeepsItsSize) {
    RectTransform* bar = Rect("Bar", canvasObject, {0, 0}, {-100, 40});
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    bar->AnchorToBottomLeft();
    ExpectRect(bar->WorldRect(), {0, 0}, {700, 40});
}

TEST_F(RectTransformTest, AnchorsChangedKeepingPlaceLeaveTheRectangleWhereItWas) {
    RectTransform* parent = Rect("Frame", canvasObject, {50, 40}, {400, 300}, {0, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    // In frame units the pivot is at (110, 195) and the minimum corner at (80, 150). Doubling and
    // adding the frame's corner (50, 40) gives (210, 340) on screen, with size 240 x 120.
    RectTransform* box = Rect("Box", &parent->gameObject(), {10, -30}, {120, 60}, {0.25f, 0.75f});
    const UiRect before = box->WorldRect();
    // The new anchors span 400 x 150 frame units, so sizeDelta has to turn into (-280, -90) to
    // keep 120 x 60. The parent's scale must not leak into these numbers, as they are in the
    // parent's own units.
    box->SetAnchorsKeepingPlace({0, 0}, {1, 0.5f}, {1, 0});
    ExpectRect(box->WorldRect(), before.min, before.size);
    EXPECT_EQ(box->anchorMax, Vector2(1, 0.5f));
    // The second change starts from the result of the first, going from stretched anchors back to
    // a point.
    box->SetAnchorsKeepingPlace({1, 1}, {1, 1}, {0.5f, 0.5f});
    ExpectRect(box->WorldRect(), before.min, before.size);
}

TEST_F(RectTransformTest, MovingUnderAnotherParentKeepsThePlaceOnScreen) {
    RectTransform* slot = Rect("Slot", canvasObject, {100, 80}, {64, 64}, {0, 0});
    RectTransform* icon = Rect("Icon", &slot->gameObject(), {0, 0}, {60, 60});
    RectTransform* layer = Rect("Draggables", canvasObject, {-40, 0}, {0, 0}, {1, 1});
    layer->transform().SetLocalScale({0.5f, 0.5f, 1});
    const UiRect before = icon->WorldRect();

    icon->SetParent(&layer->gameObject());
    EXPECT_EQ(icon->gameObject().Parent(), &layer->gameObject());
    // Only the centre is compared, since the new parent has a different scale.
    EXPECT_NEAR(icon->WorldRect().Center().x, before.Center().x, 1e-3f);
    EXPECT_NEAR(icon->WorldRect().Center().y, before.Center().y, 1e-3f);

    // Under the half-scaled layer at (760, 600), keeping the centre at (132, 112) took an anchored
    // position of about (-1256, -976). Passing false carries those numbers over to the slot, which
    // throws the icon far off screen.
    icon->SetParent(&slot->gameObject(), false);
    EXPECT_EQ(icon->gameObject().Parent(), &slot->gameObject());
    EXPECT_NE(icon->WorldRect().Center(), before.Center()); // the anchored position came along unchanged
}

TEST_F(RectTransformTest, ElementsOutsideAnEnabledCanvasHaveNoLayout) {
    GameObject* loose = world->CreateObject("Loose");
    auto* rect = loose->AddComponent<RectTransform>();
    // Layout has no result without an enabled canvas above the element, so callers have to test it
    // before using the rectangle.
    EXPECT_FALSE(rect->Layout());
    EXPECT_EQ(rect->RootCanvas(), nullptr);
    RectTransform* inside = Rect("Inside", canvasObject, {0, 0}, {10, 10});
    EXPECT_EQ(inside->RootCanvas(), canvas);
    canvas->SetEnabled(false);
    EXPECT_FALSE(inside->Layout());
    EXPECT_TRUE(world->System<UiSystem>().DrawList().empty());
}

} // namespace
} // namespace ui_testing
