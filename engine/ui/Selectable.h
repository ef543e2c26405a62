#pragma once
// The base of the UI's controls (buttons, toggles, sliders): whether it can be used, the state
// the pointer puts it in, and the tint that state gives its target graphic. A press on an
// interactable control makes it the event system's selected element. Canvas groups above it
// with interactable off make it unusable too.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    bool interactable = true;
    // The graphic that shows the state; by default a graphic on the same object.
    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    template <class T> static void DeclareSelectableFields(FieldTable<T>& table) {
        table.Field("interactable", &Selectable::interactable)
            .Field("targetGraphic", &Selectable::targetGraphic)
            .Field("normalColor", &Selectable::normalColor)
            .Field("highlightedColor", &Selectable::highlightedColor)
            .Field("pressedColor", &Selectable::pressedColor)
            .Field("selectedColor", &Selectable::selectedColor)
            .Field("disabledColor", &Selectable::disabledColor);
    }
    static void DeclareFields(FieldTable<Selectable>& table) { DeclareSelectableFields(table); }

    // interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    bool IsSelected() const;
    void Select();
    SelectionState CurrentState() const;

    void Awake() override;
    void LateUpdate() override { RefreshTint(); }
    void OnDisable() override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

protected:
    void RefreshTint();

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

} // namespace engine
