/*
 * Turns clicks, keys and pointer positions on the map page into MapNote objects, one cell at a
 * time. EditAt loads a cell into the draft (editedCell_, editedIcon_, editedText_), ShowEditor
 * draws it, and the world's notes stay untouched until NoteDone or NoteRemove acts on it. Update
 * first lets the zoomed camera follow the hero, then serves either the open editor or the note key
 * and tooltip. WorldPointAt reads the same field of view that ToggleZoom changes, so pointing
 * stays right at both zoom steps. ToggleZoom relies on the field of view that Start records.
 */
#include "game/automap/MapNotes.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/RectTransform.h"
#include "game/automap/Map.h"
#include "game/automap/MapTile.h"
#include "game/flow/GameManager.h"
#include "game/flow/SlideUI.h"
#include "game/level/LevelCells.h"

#include <cctype>
#include <cmath>
#include <fmt/format.h>

namespace game {

namespace {

constexpr float kCellSize = 4;
constexpr float kSameCell = 0.5f;
constexpr float kTileHeight = Map::kPatternHeight;

// Height is left out because notes, tiles and cell centres may lie at different heights. The
// tolerance is strict and per axis: x values 10 and 10.3 match, 10 and 10.5 do not.
bool SameCell(const engine::Vector3& a, const engine::Vector3& b) {
    return std::abs(a.x - b.x) < kSameCell && std::abs(a.z - b.z) < kSameCell;
}

// A cell counts as seen once a MapTile lies on its centre, so the tiles themselves are the record
// and no separate list has to be kept in step.
bool Seen(engine::World& world, const engine::Vector3& cellCentre) {
    for (const MapTile* tile : world.FindObjectsOfType<MapTile>())
        if (SameCell(tile->transform().Position(), cellCentre)) return true;
    return false;
}

// The character a key types into a note, or none.
std::optional<char> Typed(std::string_view key) {
    // The cast matters: std::isalnum is undefined for a negative char. Longer key names such as
    // "tab" fail the size test and type nothing.
    if (key.size() == 1 && (std::isalnum(static_cast<unsigned char>(key[0])) || std::string_view("-,.'!?:").find(key[0]) != std::string_view::npos))
        return key[0];
    if (key == "space") return ' ';
    return std::nullopt;
}

// An error from FindOpenCell is passed on as it is; the seen test needs the centre of the cell
// found.
engine::Result<LevelCells::Cell> SeenCell(engine::World& world, const engine::Vector3& point) {
    engine::Result<LevelCells::Cell> cell = FindOpenCell(world, point);
    if (!cell) return cell;
    if (!Seen(world, cell->centre))
        return engine::Fail(fmt::format("the cell at {}, {} is not on the map yet: a note goes on a cell the "
                                        "hero has seen",
                                        cell->centre.x, cell->centre.z));
    return cell;
}

} // namespace

void MapNotes::DeclareFields(engine::FieldTable<MapNotes>& table) {
    table.Field("picture", &MapNotes::picture)
        .Field("editor", &MapNotes::editor)
        .Field("editorText", &MapNotes::editorText)
        .Field("tooltip", &MapNotes::tooltip)
        .Field("tooltipText", &MapNotes::tooltipText)
        .Field("zoomLabel", &MapNotes::zoomLabel);
}

engine::Result<MapNote*> MapNotes::Place(engine::World& world, const engine::Vector3& point, NoteIcon icon,
                                         const std::string& text) {
    // The cell is checked here as well as in EditAt, so a caller that skips the editor is held to
    // the same rule.
    engine::Result<LevelCells::Cell> cell = SeenCell(world, point);
    if (!cell) return engine::Fail(cell.error);
    MapNote* note = NoteAt(world, cell->centre);
    // An existing note is changed in place, which keeps Place from stacking a second one on the
    // cell.
    if (!note) {
        engine::GameObject* tiles = world.FindWithTag("TmpClones");
        engine::GameObject* made = world.Instantiate("MapNote", {cell->centre.x, MapNote::kNoteHeight, cell->centre.z},
                                                     engine::Identity(), tiles);
        note = made ? made->GetComponent<MapNote>() : nullptr;
        if (!note) return engine::Fail("the template \"MapNote\" makes no note");
    }
    note->icon = icon;
    // Type stops at the same limit, but other callers may pass more: of 45 characters the first 40
    // stay.
    note->text = text.substr(0, MapNote::kLongestText);
    note->Show();
    return note;
}

engine::Result<void> MapNotes::Remove(engine::World& world, const engine::Vector3& point) {
    // Unlike Place, this asks only for an open cell, so a note can be removed whether or not a
    // tile lies there.
    engine::Result<LevelCells::Cell> cell = FindOpenCell(world, point);
    if (!cell) return engine::Fail(cell.error);
    MapNote* note = NoteAt(world, cell->centre);
    if (!note) return engine::Fail(fmt::format("there is no note at {}, {}", cell->centre.x, cell->centre.z));
    world.DestroyImmediate(&note->gameObject());
    return {};
}

MapNote* MapNotes::NoteAt(engine::World& world, const engine::Vector3& cellCentre) {
    for (MapNote* note : world.FindObjectsOfType<MapNote>())
        if (SameCell(note->transform().Position(), cellCentre)) return note;
    return nullptr;
}

void MapNotes::Awake() {
    Instance = this;
    MapNote::MakeIconTextures(world().System<engine::TextureLibrary>()); // the legend and editor show them
    if (editor) editor->SetActive(false);
    if (tooltip) tooltip->SetActive(false);
}

void MapNotes::Start() {
    // Must be read before the first ToggleZoom narrows the lens. Without a camera the value stays
    // 0, and ToggleZoom then leaves the field of view alone.
    if (const engine::Camera* camera = MapCamera()) wholeLevelFieldOfView_ = camera->fieldOfView;
    if (zoomLabel) zoomLabel->text = "Zoom: whole level";
}

void MapNotes::OnDisable() {
    // If the page goes away with the editor open, CloseEditor may not have run, and the input
    // would stay in text entry.
    world().System<engine::Input>().SetTextEntry(false);
}

engine::Camera* MapNotes::MapCamera() const {
    engine::GameObject* rig = Map::Instance ? Map::Instance->mapCamera.Get() : nullptr;
    if (!rig) rig = world().FindWithTag("MapCamera");
    return rig ? rig->GetComponentInChildren<engine::Camera>() : nullptr;
}

bool MapNotes::PageShown() const {
    return SlideUI::Instance && SlideUI::Instance->MapActive;
}

std::optional<engine::Vector3> MapNotes::WorldPointAt(const engine::Vector2& screenPoint) const {
    const engine::Camera* camera = MapCamera();
    if (!picture || !camera) return std::nullopt;
    const std::optional<engine::UiLayout> layout = engine::RectTransform::LayoutOf(*picture);
    if (!layout) return std::nullopt;
    const engine::UiRect rect = layout->ScreenRect();
    // An empty rectangle is refused here because the next step divides by its size.
    if (!rect.Contains(screenPoint) || rect.size.x <= 0 || rect.size.y <= 0) return std::nullopt;
    const engine::Vector2 fraction = (screenPoint - rect.min) / rect.size;
    const engine::Vector3 eye = camera->transform().Position();
    // The width of ground seen at tile height, for a camera looking straight down with a square
    // picture. With the eye 10 above the tiles and a 90 degree view it is 20, so a fraction of
    // 0.75 lies 5 past the eye.
    const float across = 2 * (eye.y - kTileHeight) * std::tan(glm::radians(camera->fieldOfView) / 2);
    return engine::Vector3{eye.x + (fraction.x - 0.5f) * across, 0, eye.z + (fraction.y - 0.5f) * across};
}

void MapNotes::OnPointerClick(engine::PointerEventData& event) {
    // A click while the editor is open would otherwise replace the unsaved draft with another
    // cell's.
    if (Editing()) return;
    if (const std::optional<engine::Vector3> point = WorldPointAt(event.position)) EditAt(*point);
}

bool MapNotes::EditAt(const engine::Vector3& point) {
    engine::Result<LevelCells::Cell> cell = SeenCell(world(), point);
    if (!cell) {
        if (tooltip && tooltipText) {
            tooltipText->text = "Not on the map yet";
            tooltip->SetActive(true);
            // Holds the message up: ShowTooltip leaves the tooltip alone until this has run down.
            refusalShown_ = kRefusalSeconds;
        }
        return false;
    }
    editedCell_ = cell->centre;
    const MapNote* note = NoteAt(world(), cell->centre);
    editedIcon_ = note ? note->icon : NoteIcon::Question;
    editedText_ = note ? note->text : std::string();
    ShowEditor();
    return true;
}

bool MapNotes::Editing() const {
    return editor && editor->ActiveSelf();
}

// Also the redraw after every change to the draft, so calling it with the editor already open is
// normal. The coloured underscore marks where the next character goes.
void MapNotes::ShowEditor() {
    if (!editor) return;
    editor->SetActive(true);
    world().System<engine::Input>().SetTextEntry(true);
    if (editorText)
        editorText->text = fmt::format("{}: {}<color=#f2cc73>_</color>", MapNote::IconName(editedIcon_), editedText_);
}

void MapNotes::CloseEditor() {
    if (editor) editor->SetActive(false);
    world().System<engine::Input>().SetTextEntry(false);
    // With no cell set, a later NoteDone or NoteRemove changes nothing.
    editedCell_.reset();
}

void MapNotes::ChooseIcon(int icon) {
    // Keeps the cast below within the enum, 0 to 7.
    if (icon < 0 || icon >= MapNote::kIconCount) return;
    editedIcon_ = static_cast<NoteIcon>(icon);
    ShowEditor();
}

void MapNotes::NoteDone() {
    // Has to come before CloseEditor, which clears the cell. The result is dropped and the editor
    // closes either way.
    if (editedCell_) (void)Place(world(), *editedCell_, editedIcon_, editedText_);
    CloseEditor();
}

void MapNotes::NoteRemove() {
    if (editedCell_) (void)Remove(world(), *editedCell_);
    CloseEditor();
}

void MapNotes::NoteCancel() {
    CloseEditor();
}

void MapNotes::ToggleZoom() {
    zoomed_ = !zoomed_;
    engine::Camera* camera = MapCamera();
    if (camera && wholeLevelFieldOfView_ > 0) {
        const float height = camera->transform().Position().y - kTileHeight;
        const float wholeAcross = 2 * height * std::tan(glm::radians(wholeLevelFieldOfView_) / 2);
        // The width is scaled, not the angle, because the two are not proportional. At height 10 a
        // 90 degree view spans 20; half of that, 10, needs about 53 degrees, where 45 would span
        // only 8.3.
        const float across = zoomed_ ? wholeAcross * kZoomedCells / kWholeLevelCells : wholeAcross;
        camera->fieldOfView = glm::degrees(2 * std::atan(across / 2 / height));
    }
    if (zoomLabel) zoomLabel->text = zoomed_ ? "Zoom: around the hero" : "Zoom: whole level";
    // Back to where the whole level was seen from; the level's middle if the map changed level.
    const int level = GameManager::Instance ? GameManager::Instance->Level : 0;
    if (Map::Instance && Map::Instance->mapCamera) {
        engine::Transform& rig = Map::Instance->mapCamera->transform();
        if (zoomed_) {
            // Saved before FollowZoom below moves the rig onto the hero.
            unzoomedAt_ = rig.Position();
            unzoomedLevel_ = level;
        } else {
            rig.SetPosition(level == unzoomedLevel_ ? unzoomedAt_ : Map::Instance->LevelCentre(level));
        }
    }
    // Centres on the hero at once, without waiting for the next Update.
    FollowZoom();
}

void MapNotes::FollowZoom() {
    if (!zoomed_ || !Map::Instance || !Map::Instance->mapCamera) return;
    if (const engine::GameObject* hero = world().FindWithTag("Hero")) {
        const engine::Vector3 at = hero->transform().Position();
        Map::Instance->mapCamera->transform().SetPosition({at.x, Map::kCameraHeight, at.z});
    }
}

void MapNotes::Update() {
    FollowZoom();
    if (Editing()) {
        Type();
        // Keeps "n" a plain letter while a note is typed, not the key that opens the editor.
        return;
    }
    if (!PageShown()) {
        if (tooltip) tooltip->SetActive(false);
        return;
    }
    const engine::Input& input = world().System<engine::Input>();
    if (input.GetKeyDown("n"))
        if (const engine::GameObject* hero = world().FindWithTag("Hero")) EditAt(hero->transform().Position());
    ShowTooltip();
}

void MapNotes::Type() {
    const std::optional<std::string_view> key = world().System<engine::Input>().PhysicalKeyDown();
    if (!key) return;
    // The keys that close the editor return at once; falling through to ShowEditor at the end
    // would open it again.
    if (*key == "return" || *key == "pad a") return NoteDone();
    if (*key == "escape" || *key == "pad b") return NoteCancel();
    if (*key == "delete") return NoteRemove();
    if (*key == "backspace") {
        if (!editedText_.empty()) editedText_.pop_back();
    } else if (*key == "tab" || *key == "pad right") {
        editedIcon_ = static_cast<NoteIcon>((static_cast<int>(editedIcon_) + 1) % MapNote::kIconCount);
    } else if (*key == "pad left") {
        // The count is added before 1 is taken away so the remainder never goes negative: from
        // icon 0, (0 + 8 - 1) % 8 gives 7.
        editedIcon_ = static_cast<NoteIcon>((static_cast<int>(editedIcon_) + MapNote::kIconCount - 1) % MapNote::kIconCount);
    } else if (const std::optional<char> typed = Typed(*key); typed && editedText_.size() < MapNote::kLongestText) {
        // Only the first character is raised, so "key" becomes "Key"; after the text is erased the
        // next one is raised again.
        editedText_ += editedText_.empty() ? static_cast<char>(std::toupper(static_cast<unsigned char>(*typed))) : *typed;
    }
    ShowEditor();
}

void MapNotes::ShowTooltip() {
    if (!tooltip || !tooltipText) return;
    const engine::Vector2 pointer = world().System<engine::Input>().MousePosition();
    const std::optional<engine::Vector3> point = WorldPointAt(pointer);
    const MapNote* note = nullptr;
    if (point)
        if (engine::Result<LevelCells::Cell> cell = FindOpenCell(world(), *point)) note = NoteAt(world(), cell->centre);
    // Counts down only while the page is shown and the editor closed, as Update returns earlier
    // otherwise.
    if (refusalShown_ > 0) {
        refusalShown_ -= Time().Delta();
        return;
    }
    if (!note) {
        tooltip->SetActive(false);
        return;
    }
    // A note without text shows its icon's name, such as "question".
    tooltipText->text = note->text.empty() ? std::string(MapNote::IconName(note->icon)) : note->text;
    tooltip->SetActive(true);
}

} // namespace game
