#pragma once
// Notes on the map page, a legend of its marks and two zoom steps. A click on a cell the map shows
// opens the note editor for it (a new note, or the one there to edit or remove): eight icons, a
// short text typed in, Return to keep it, Escape to leave it. The note key (N, or the left stick
// pressed in) opens the editor on the hero's own cell, so keyboard and gamepad place notes too.
// The pointer resting on a note shows its text. The zoom shows the whole level, or the hero's
// surroundings at twice the size, following him. A note goes only on a cell already on the map.

#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "game/automap/MapNote.h"

#include <optional>
#include <string>

namespace engine {
class Camera;
}

namespace game {

class MapNotes : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr float kWholeLevelCells = 36;
    static constexpr float kZoomedCells = 18;

    static inline engine::Ref<MapNotes> Instance;

    engine::Ref<engine::GameObject> picture; // the map's picture on the page
    engine::Ref<engine::GameObject> editor;
    engine::Ref<engine::Text> editorText;
    engine::Ref<engine::GameObject> tooltip;
    engine::Ref<engine::Text> tooltipText;
    engine::Ref<engine::Text> zoomLabel;

    static void DeclareFields(engine::FieldTable<MapNotes>& table);

    // Puts a note on the open cell nearest the world point, or changes the one there. Refused
    // for a wall or rock, and for a cell the map does not show yet.
    static engine::Result<MapNote*> Place(engine::World& world, const engine::Vector3& point, NoteIcon icon,
                                          const std::string& text);
    static engine::Result<void> Remove(engine::World& world, const engine::Vector3& point);
    static MapNote* NoteAt(engine::World& world, const engine::Vector3& cellCentre);

    // The world point under a screen point on the picture; none off it.
    std::optional<engine::Vector3> WorldPointAt(const engine::Vector2& screenPoint) const;
    // Opens the editor on the cell nearest the point; false (and why, in the tooltip) when no note
    // can go there.
    bool EditAt(const engine::Vector3& point);
    bool Editing() const;
    void ChooseIcon(int icon);
    void NoteDone();
    void NoteRemove();
    void NoteCancel();
    void ToggleZoom();
    bool Zoomed() const { return zoomed_; }

    void OnPointerClick(engine::PointerEventData& event) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool PageShown() const;
    void ShowEditor();
    void CloseEditor();
    void Type();
    void ShowTooltip();
    void FollowZoom();
    engine::Camera* MapCamera() const;

    std::optional<engine::Vector3> editedCell_;
    NoteIcon editedIcon_ = NoteIcon::Question;
    std::string editedText_;
    bool zoomed_ = false;
    static constexpr float kRefusalSeconds = 1.5f;
    float refusalShown_ = 0; // seconds "Not on the map yet" still shows
    float wholeLevelFieldOfView_ = 0;
    engine::Vector3 unzoomedAt_{0, 0, 0};
    int unzoomedLevel_ = 0;
};

} // namespace game
