/*
 * Converts between world space and pixels for one camera, and picks what that camera draws into.
 * Awake makes the named render target if it does not exist yet; PixelSize then reads that
 * texture's size, or the screen's. Aspect, the projection and both screen-point conversions build
 * on PixelSize, so they all follow the same target.
 */
#include "engine/render/Camera.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/UiSystem.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

void Camera::DeclareFields(FieldTable<Camera>& table) {
    table.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("clearColor", &Camera::clearColor)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("targetSize", &Camera::targetSize)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("fog", &Camera::fog);
}

void Camera::Awake() {
    if (targetTexture.empty()) return;
    TextureLibrary& textures = world().System<TextureLibrary>();
    // An existing texture of that name is used as it is, so targetSize counts only when the
    // texture is made here.
    if (textures.Find(targetTexture)) return;
    const int width = static_cast<int>(targetSize.x);
    const int height = static_cast<int>(targetSize.y);
    if (width < 1 || height < 1 || width > 8192 || height > 8192) {
        Log::Errorf(
            "Camera on \"{}\": targetSize {}x{} is not a texture size (1 to 8192); drawing to the screen",
            gameObject().Path(), targetSize.x, targetSize.y);
        // With the name cleared, PixelSize falls back to the screen size.
        targetTexture.clear();
        return;
    }
    textures.CreateRenderTarget(targetTexture, width, height);
}

Camera* Camera::Main(const World& world) {
    for (GameObject* object : world.FindObjectsWithTag("MainCamera"))
        for (Camera* camera : object->GetComponents<Camera>())
            if (camera->Enabled()) return camera;
    return nullptr;
}

Vector2 Camera::PixelSize() const {
    if (!targetTexture.empty())
        if (const Texture* texture = world().System<TextureLibrary>().Find(targetTexture))
            return {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return world().System<UiSystem>().ScreenSize();
}

float Camera::Aspect() const {
    const Vector2 size = PixelSize();
    return size.y > 0 ? size.x / size.y : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    // The object's scale is left out, so a scaled camera object does not stretch the view.
    const glm::mat4 placement =
        glm::translate(glm::mat4(1), transform().Position()) * glm::mat4_cast(transform().Rotation());
    return glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix() const {
    // The limits keep the near distance above zero and the far one beyond it, as the perspective
    // division needs.
    const float nearDistance = std::max(nearClip, 0.001f);
    const float farDistance = std::max(farClip, nearDistance * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(Clamp(fieldOfView, 1.0f, 179.0f)), Aspect(), nearDistance,
                                 farDistance);
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
    const Vector2 size = PixelSize();
    // Maps pixels to -1..1: x = 200 on a target 800 wide gives -0.5. A target without size gives
    // the centre instead of dividing by zero.
    const Vector2 ndc{size.x > 0 ? screenPoint.x / size.x * 2 - 1 : 0,
                      size.y > 0 ? screenPoint.y / size.y * 2 - 1 : 0};
    const glm::mat4 inverse = glm::inverse(ViewProjection());
    auto unproject = [&](float depthNdc) {
        const glm::vec4 point = inverse * glm::vec4(ndc.x, ndc.y, depthNdc, 1);
        return Vector3(point) / point.w;
    };
    // Depths -1 and 1 are the near and far planes in OpenGL clip space, so the two points span the
    // view along this pixel.
    const Vector3 nearPoint = unproject(-1);
    const Vector3 farPoint = unproject(1);
    return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Vector2 size = PixelSize();
    const glm::vec4 view = ViewMatrix() * glm::vec4(worldPoint, 1);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // w is the depth in view space, so zero means a point level with the camera, which has no
    // place on the screen.
    if (clip.w == 0) return {size.x * 0.5f, size.y * 0.5f, 0};
    const Vector2 ndc = Vector2(clip) / clip.w;
    // Behind the camera w is negative and x and y come out mirrored, so check that z is positive
    // before using them.
    return {(ndc.x + 1) * 0.5f * size.x, (ndc.y + 1) * 0.5f * size.y, view.z};
}

} // namespace engine
