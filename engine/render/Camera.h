#pragma once
// A view into the world: a vertical field of view, near and far clipping distances and a clear
// colour. It draws to the screen, or to the runtime texture named by targetTexture (the auto-map
// camera draws into one that a UI RawImage shows). The main camera is the first enabled camera on
// an active object tagged "MainCamera". Screen points are pixels with the origin bottom-left.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/physics/PhysicsTypes.h"

#include <glm/mat4x4.hpp>
#include <string>

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Color clearColor{0, 0, 0, 1};
    // Empty: the screen. Otherwise the runtime texture drawn into, made at targetSize when missing.
    std::string targetTexture;
    Vector2 targetSize{256, 256};
    // Cameras draw in rising depth order; the screen cameras after the texture ones.
    int depth = 0;
    // Bit n draws objects on layer n; -1 draws every layer.
    int cullingMask = -1;
    // False: the scene's fog stays out of this camera's view (a map seen from high above).
    bool fog = true;

    static void DeclareFields(FieldTable<Camera>& table);
    void Awake() override;

    // The enabled camera on an active object tagged "MainCamera", or null.
    static Camera* Main(const World& world);

    // The size in pixels of what this camera draws into.
    Vector2 PixelSize() const;
    float Aspect() const;
    // World to view space: x right, y up, z forward (left-handed, as the world).
    glm::mat4 ViewMatrix() const;
    // View to clip space for OpenGL (depth -1..1).
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    // The ray from the camera through a screen point, starting on the near plane.
    Ray ScreenPointToRay(const Vector2& screenPoint) const;
    // A world point on the screen: x, y in pixels, z its distance in front of the camera
    // (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(cullingMask) >> layer) & 1u) != 0;
    }
};

} // namespace engine
