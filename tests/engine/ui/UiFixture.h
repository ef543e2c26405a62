#pragma once
// A world with the UI types registered, an 800 x 600 screen and a canvas designed for it (one
// canvas unit per pixel), helpers that build rectangles in code, and a pointer driven one frame
// at a time.

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace ui_testing {

using namespace engine;

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        RegisterUiTypes(TypeRegistry::Global());
        world->System<UiSystem>().SetScreenSize(800, 600);
        canvasObject = world->CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->referenceResolution = {800, 600};
    }

    // A rectangle under `parent` with point anchors and pivot at `anchor`, placed at `position`.
    RectTransform* Rect(const char* name, GameObject* parent, Vector2 position, Vector2 size,
                        Vector2 anchor = {0.5f, 0.5f}) {
        GameObject* object = world->CreateObject(name, parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
        rect->sizeDelta = size;
        rect->SetAnchoredPosition(position);
        return rect;
    }
    // The same with an Image that takes pointer rays.
    RectTransform* Panel(const char* name, GameObject* parent, Vector2 position, Vector2 size,
                         Vector2 anchor = {0.5f, 0.5f}) {
        RectTransform* rect = Rect(name, parent, position, size, anchor);
        rect->gameObject().AddComponent<Image>();
        return rect;
    }

    EventSystem& Events() { return world->System<EventSystem>(); }
    GameObject* HitAt(Vector2 point) { return world->System<UiSystem>().Raycast(point); }

    // One frame each, the pointer at `point`.
    void Press(Vector2 point) { Pointer({point, true, true, false}); }
    void HoldAt(Vector2 point) { Pointer({point, false, true, false}); }
    void Release(Vector2 point) { Pointer({point, false, false, true}); }
    void HoverAt(Vector2 point) { Pointer({point, false, false, false}); }
    void Pointer(const PointerState& state) {
        Events().SetPointer(state);
        world.Frames(1);
    }

    testing_support::TestWorld world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace ui_testing
