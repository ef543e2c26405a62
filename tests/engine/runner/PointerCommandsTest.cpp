// The runner's mouse commands: a click lands where the player would click (a UI element's centre,
// a world object's collider or renderer as the main camera sees it, or what a reference field
// names), a drag plays the event system's whole drag, and a target that cannot be clicked is an
// error that presses nothing.

#include "engine/EngineTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runner/ScriptRunner.h"
#include "engine/ui/EventHandlers.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> events;

// Notes the pointer events a UI element hears.
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IDropHandler {
public:
    static void DeclareFields(FieldTable<PointerLog>&) {}
    void Note(const char* what) { events.push_back(std::string(what) + " " + gameObject().Name()); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
};

// What a click in the world hits: a ray from the main camera through the pointer, as the game's
// clickable things test it.
class ClickRay : public Component {
public:
    static void DeclareFields(FieldTable<ClickRay>&) {}
    void Update() override {
        const Input& input = world().System<Input>();
        if (input.GetMouseButtonUp(0)) events.push_back("released");
        if (!input.GetMouseButtonDown(0)) return;
        RaycastHit hit;
        const Ray ray = Camera::Main(world())->ScreenPointToRay(input.MousePosition());
        events.push_back(world().System<Physics>().Raycast(ray, hit, 100) ? "pressed " + hit.object->Name()
                                                                          : "pressed nothing");
    }
};

// A door whose keyhole and knob are parts of it that a player clicks.
class Latch : public Component {
public:
    Ref<BoxCollider> keyhole;
    Ref<BoxCollider> oldKeyhole;
    Ref<GameObject> knob;
    Ref<GameObject> spare;
    float width = 4;
    static void DeclareFields(FieldTable<Latch>& table) {
        table.Field("keyhole", &Latch::keyhole)
            .Field("oldKeyhole", &Latch::oldKeyhole)
            .Field("knob", &Latch::knob)
            .Field("spare", &Latch::spare)
            .Field("width", &Latch::width);
    }
};

// The camera at the origin looks north over a chest, a door with a keyhole and a knob, a statue
// that is only drawn, and things it cannot see; the UI has two slots, a panel moved off the screen
// as hidden panels are, an inactive one and a switched-off canvas.
const char* kScene = R"({"objects": [
    {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "ClickRay"}]},
    {"name": "Chest", "position": [3, 0, 10], "components": [{"type": "BoxCollider", "center": [0, 1, 0]}]},
    {"name": "Door", "position": [-2, 0, 20], "components": [
        {"type": "BoxCollider", "size": [4, 4, 1]},
        {"type": "Latch", "keyhole": {"ref": "keyhole"}, "oldKeyhole": {"ref": "old"}, "knob": {"ref": "knob"}}],
     "children": [
        {"name": "Keyhole", "position": [1.5, 0, -0.6], "components": [
            {"type": "BoxCollider", "id": "keyhole", "size": [0.2, 0.2, 0.2]}]},
        {"name": "Old Keyhole", "position": [-1.5, 1, -0.6], "components": [
            {"type": "BoxCollider", "id": "old", "enabled": false, "size": [0.2, 0.2, 0.2]}]},
        {"name": "Knob", "id": "knob", "position": [-1.5, 0, -0.6], "components": [
            {"type": "BoxCollider", "enabled": false}, {"type": "BoxCollider", "size": [0.3, 0.3, 0.3]}]}]},
    {"name": "Statue", "position": [-3, 0, 10], "components": [{"type": "MeshRenderer"}]},
    {"name": "Ghost", "position": [0, 0, 10], "components": [{"type": "MeshRenderer", "enabled": false}]},
    {"name": "Behind", "position": [0, 0, -5], "components": [{"type": "BoxCollider"}]},
    {"name": "Far Left", "position": [-100, 0, 10], "components": [{"type": "BoxCollider"}]},
    {"name": "Hidden Crate", "active": false, "position": [0, 0, 10], "components": [{"type": "BoxCollider"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720]}], "children": [
        {"name": "Slot A", "position": [-400, 250, 0], "components": [
            {"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "Image"}, {"type": "PointerLog"}]},
        {"name": "Slot B", "position": [400, 250, 0], "components": [
            {"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "Image"}, {"type": "PointerLog"}]},
        {"name": "Hidden Page", "position": [0, 2000, 0], "components": [{"type": "RectTransform"}], "children": [
            {"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "PointerLog"}]}]},
        {"name": "Closed", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "Off Canvas", "components": [{"type": "Canvas", "enabled": false}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]})";

class PointerCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes(TypeRegistry::Global());
        TypeRegistry::Global().Add<PointerLog>("PointerLog");
        TypeRegistry::Global().Add<ClickRay>("ClickRay");
        TypeRegistry::Global().Add<Latch>("Latch");
    }
    struct Played {
        std::string printed;
        int failed = 0;
        std::uint64_t frames = 0; // frames the line stepped
    };
    Played Play(testing_support::TestWorld& world, const std::string& line) {
        events.clear();
        std::ostringstream out;
        ScriptRunner runner(world.world(), out);
        const std::uint64_t before = world->Time().frameCount;
        std::istringstream in(line);
        const int failed = runner.Run(in);
        return {out.str(), failed, world->Time().frameCount - before};
    }
};

TEST_F(PointerCommandsTest, ClickAndDragPlayWhatAMouseWouldAndATargetThatCannotBeClickedPressesNothing) {
    using Events = std::vector<std::string>;
    const Events uiClick{"pressed nothing", "down Slot A", "released", "up Slot A", "click Slot A"};
    struct Case {
        const char* line;
        Events heard;
        const char* error; // "" when the line succeeds
    };
    const Case cases[] = {
        {"click \"Canvas/Slot A\"", uiClick, ""},
        {"click Chest", {"pressed Chest", "released"}, ""},
        {"click Door", {"pressed Door", "released"}, ""},
        {"click Door/Knob", {"pressed Knob", "released"}, ""}, // its first enabled collider
        {"click Door Latch.keyhole", {"pressed Keyhole", "released"}, ""},
        {"click Door Latch.knob", {"pressed Knob", "released"}, ""},
        {"drag \"Canvas/Slot A\" \"Canvas/Slot B\"",
         {"pressed nothing", "down Slot A", "begin Slot A", "drag Slot A", "drag Slot A", "drag Slot A",
          "drag Slot A", "released", "up Slot A", "drop Slot B", "end Slot A"},
         ""},
        {"click Nowhere", {}, "no object \"Nowhere\""},
        {"click Ghost", {}, "\"Ghost\" has no enabled collider or renderer to click"},
        {"click Behind", {}, "\"Behind.BoxCollider\" is behind the camera"},
        {"click \"Far Left\"", {}, "\"Far Left.BoxCollider\" is off screen at ("},
        {"click \"Hidden Crate\"", {}, "\"Hidden Crate\" is hidden (inactive)"},
        {"click \"Canvas/Hidden Page/Button\"",
         {},
         "\"Canvas/Hidden Page/Button\" is hidden (off screen at ("},
        {"click Canvas/Closed", {}, "\"Canvas/Closed\" is hidden (inactive)"},
        {"click \"Off Canvas/Label\"", {}, "\"Off Canvas/Label\" is hidden (not under an enabled canvas)"},
        {"click Door Latch.spare", {}, "\"Door\" Latch.spare refers to nothing"},
        {"click Door Latch.oldKeyhole", {}, "\"Door/Old Keyhole.BoxCollider\" is switched off"},
        {"click Door Latch.width", {}, "Latch.width is not a reference"},
        {"click Door Latch", {}, "\"Latch\" is not Type.field"},
        {"click Door Hinge.pin", {}, "unknown component type \"Hinge\""},
        {"click Chest Latch.keyhole", {}, "\"Chest\" has no Latch component"},
        {"click", {}, "usage: click PATH [FIELD]"},
        {"drag \"Canvas/Slot A\"", {}, "usage: drag PATH PATH"},
        {"drag Chest \"Canvas/Slot B\"", {}, "\"Chest\" is not a UI element"},
        {"drag \"Canvas/Slot A\" \"Canvas/Hidden Page/Button\"",
         {},
         "\"Canvas/Hidden Page/Button\" is hidden (off screen at ("},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.line);
        testing_support::TestWorld world;
        ASSERT_TRUE(world.Load("Yard", kScene));
        world.Frames(2); // the colliders take their places in the first fixed steps
        const Played played = Play(world, each.line);
        EXPECT_EQ(events, each.heard);
        if (*each.error) {
            EXPECT_EQ(played.failed, 1);
            EXPECT_TRUE(played.printed.starts_with(std::string("line 1: error: ") + each.error))
                << played.printed;
            EXPECT_EQ(played.frames, 0u);
        } else {
            EXPECT_EQ(played.failed, 0) << played.printed;
            EXPECT_EQ(played.printed, "");
            // A click presses in one frame and lets go in the next; a drag also moves for four.
            EXPECT_EQ(played.frames, std::string(each.line).starts_with("drag") ? 6u : 2u);
        }
    }
}

TEST_F(PointerCommandsTest, AnObjectThatIsOnlyDrawnIsClickedWhereItsRendererStands) {
    testing_support::TestWorld world;
    ASSERT_TRUE(world.Load("Yard", kScene));
    EXPECT_EQ(Play(world, "click Statue").failed, 0);
    const Vector3 statue = Camera::Main(world.world())->WorldToScreenPoint({-3, 0, 10});
    const Vector2 pointer = world->System<Input>().MousePosition();
    EXPECT_NEAR(pointer.x, statue.x, 1e-3);
    EXPECT_NEAR(pointer.y, statue.y, 1e-3);
}

} // namespace
