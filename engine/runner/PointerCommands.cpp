/*
 * Adds the click and drag commands to a script runner. A path is looked up in the world, turned
 * into a pixel position through the UI layout or the main camera, and then played by setting the
 * pointer and the button on Input with frames stepped between. The helpers return a Result whose
 * error text becomes the command's reply, and targets are resolved before Input is changed. The
 * handlers keep references to the runner and the world, so both must still exist whenever a
 * command runs.
 */
#include "engine/runner/PointerCommands.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/ValueText.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runner/ScriptRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <fmt/format.h>

namespace engine {
namespace {

constexpr int kPrimaryButton = 0;
// Frames a drag spends moving from the first element to the second, between the press and the
// release: enough for the event system to see the drag begin and go on.
constexpr int kDragMoveFrames = 4;

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// The far edges are excluded: on a screen 1920 wide, x 1919.5 is inside and x 1920 is not. A NaN
// coordinate fails the comparisons and counts as off screen.
bool OnScreen(const Vector2& point, const Vector2& size) {
    return point.x >= 0 && point.y >= 0 && point.x < size.x && point.y < size.y;
}

// A RectTransform counts even when LayoutOf finds no layout, so such an element still goes to
// UiPoint and gets its "hidden" message instead of being tried as a world object.
bool IsUiElement(const GameObject& object) {
    return object.GetComponent<RectTransform>() || RectTransform::LayoutOf(object);
}

// The centre of a UI element on the screen. Hidden panels are moved off the screen, so an
// element there counts as hidden.
Result<Vector2> UiPoint(const World& world, const GameObject& element) {
    const std::string name = Quoted(element.Path());
    if (!element.ActiveInHierarchy()) return Fail(name + " is hidden (inactive)");
    const std::optional<UiLayout> layout = RectTransform::LayoutOf(element);
    if (!layout) return Fail(name + " is hidden (not under an enabled canvas)");
    const Vector2 centre = layout->ScreenRect().Center();
    // Without a UiSystem there is no screen size to test against, so the element is reported as
    // off screen.
    const UiSystem* ui = world.FindSystem<UiSystem>();
    if (!ui || !OnScreen(centre, ui->ScreenSize()))
        return Fail(fmt::format("{} is hidden (off screen at {})", name, ToText(centre)));
    return centre;
}

// A world point as the main camera shows it.
Result<Vector2> ProjectedPoint(const World& world, const Vector3& point, const std::string& name) {
    const Camera* camera = Camera::Main(world);
    if (!camera) return Fail("there is no main camera to see " + name);
    const Vector3 screen = camera->WorldToScreenPoint(point);
    // Depth is tested before the bounds, since a point behind a camera can still project to a
    // pixel inside the screen. A depth of exactly 0 is refused too.
    if (screen.z <= 0) return Fail(name + " is behind the camera");
    const Vector2 pixel{screen.x, screen.y};
    if (!OnScreen(pixel, camera->PixelSize()))
        return Fail(fmt::format("{} is off screen at {}", name, ToText(pixel)));
    return pixel;
}

Result<Vector2> ColliderPoint(const World& world, const Collider& collider) {
    const std::string name = Quoted(collider.gameObject().Path() + "." + collider.TypeName());
    if (!collider.IsActiveAndEnabled()) return Fail(name + " is switched off");
    return ProjectedPoint(world, collider.WorldBounds().Center(), name);
}

// A world object's first enabled collider, else its renderer (every renderer is drawn centred on
// its object).
Result<Vector2> WorldObjectPoint(const World& world, const GameObject& object) {
    const std::string name = Quoted(object.Path());
    if (!object.ActiveInHierarchy()) return Fail(name + " is hidden (inactive)");
    // The first enabled collider decides alone: if its centre is off screen the click fails,
    // without trying another collider or the renderer.
    for (const Collider* collider : object.GetComponents<Collider>())
        if (collider->IsActiveAndEnabled()) return ColliderPoint(world, *collider);
    // A missing renderer and a disabled one count alike, so an enabled sprite can still serve when
    // the mesh renderer is off.
    const auto drawn = [](const Component* renderer) { return renderer && renderer->Enabled(); };
    if (drawn(object.GetComponent<MeshRenderer>()) || drawn(object.GetComponent<SpriteRenderer>()))
        return ProjectedPoint(world, object.transform().Position(), name);
    return Fail(name + " has no enabled collider or renderer to click");
}

Result<Vector2> ObjectPoint(const World& world, const GameObject& object) {
    return IsUiElement(object) ? UiPoint(world, object) : WorldObjectPoint(world, object);
}

// What `click PATH FIELD` aims at: the object or component the field refers to.
Result<Vector2> ReferencePoint(const World& world, const GameObject& object, const std::string& member) {
    const Result<ComponentField> found = FindComponentField(object, member);
    if (!found) return Fail(found.error);
    // A field with no target accessor is not a reference at all, while an accessor that returns
    // null is a reference left empty; each case has its own message.
    if (!found->field->target) return Fail(fmt::format("{} is not a reference", member));
    const Object* target = found->field->target(found->Owner());
    if (!target) return Fail(fmt::format("{} {} refers to nothing", Quoted(object.Path()), member));
    // Colliders are tested first because a Collider is a Component too: a referenced collider is
    // aimed at itself, while another kind of component stands for its whole object.
    if (const auto* collider = dynamic_cast<const Collider*>(target)) return ColliderPoint(world, *collider);
    if (const auto* component = dynamic_cast<const Component*>(target))
        return ObjectPoint(world, component->gameObject());
    return ObjectPoint(world, *dynamic_cast<const GameObject*>(target));
}

Result<GameObject*> FindObject(const World& world, const std::string& path) {
    GameObject* object = world.Find(path);
    if (!object) return Fail(fmt::format("no object {}", Quoted(path)));
    return object;
}

} // namespace

void AddPointerCommands(ScriptRunner& runner, World& world) {
    runner.AddCommand("click", "click PATH [FIELD]", [&runner, &world](const auto& args, std::string& reply) {
        // The comma expression sets the reply and then yields false, so the message and the
        // failure fit in one return.
        if (args.empty() || args.size() > 2) return reply = "usage: click PATH [FIELD]", false;
        const Result<GameObject*> object = FindObject(world, args[0]);
        if (!object) return reply = object.error, false;
        const Result<Vector2> point =
            args.size() == 2 ? ReferencePoint(world, **object, args[1]) : ObjectPoint(world, **object);
        if (!point) return reply = point.error, false;
        Input& input = world.System<Input>();
        // The pointer is placed before the press, so the button goes down over the target. Without
        // the step between press and release, both changes would fall into the same frame.
        input.SetPointer(point->x, point->y);
        input.PressMouse(kPrimaryButton);
        runner.StepFrames(1);
        input.ReleaseMouse(kPrimaryButton);
        runner.StepFrames(1);
        return true;
    });
    runner.AddCommand("drag", "drag PATH PATH", [&runner, &world](const auto& args, std::string& reply) {
        if (args.size() != 2) return reply = "usage: drag PATH PATH", false;
        // Both ends are resolved before the press, so a bad second path cannot leave the button
        // held. The release point is thus where the second element stood before the drag, even if
        // it moves meanwhile.
        Vector2 ends[2];
        for (int i = 0; i < 2; ++i) {
            const Result<GameObject*> object = FindObject(world, args[i]);
            if (!object) return reply = object.error, false;
            if (!IsUiElement(**object)) return reply = Quoted(args[i]) + " is not a UI element", false;
            const Result<Vector2> point = UiPoint(world, **object);
            if (!point) return reply = point.error, false;
            ends[i] = *point;
        }
        Input& input = world.System<Input>();
        input.SetPointer(ends[0].x, ends[0].y);
        input.PressMouse(kPrimaryButton);
        runner.StepFrames(1);
        for (int step = 1; step <= kDragMoveFrames; ++step) {
            // The cast keeps this from being an integer division. The fractions are 0.25, 0.5,
            // 0.75 and 1, so a drag from x 100 to x 300 visits 150, 200, 250 and 300, and the last
            // move lands on the target itself.
            const Vector2 at = glm::mix(ends[0], ends[1], static_cast<float>(step) / kDragMoveFrames);
            input.SetPointer(at.x, at.y);
            runner.StepFrames(1);
        }
        input.ReleaseMouse(kPrimaryButton);
        runner.StepFrames(1);
        return true;
    });
}

} // namespace engine
