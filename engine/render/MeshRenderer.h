#pragma once
// Draws one of the built-in shapes with a material: a tile of the texture atlas (or a runtime
// texture) tinted by a colour, lit by the scene's lights unless unlit. Shapes, in local units:
// cube/box 1×1×1 centred; quad 1×1 in the x–y plane facing −z; plane 1×1 in the x–z plane facing
// up; sphere of diameter 1; capsule and cylinder 1 wide and 2 tall along y. Quads and planes are
// seen from both sides. The property block holds named floats for this renderer alone: "_Fill"
// (0..1) draws the part of the mesh beyond that fraction of its width dimmed, as a bar.

#include "engine/core/Component.h"
#include "engine/data/EnumNames.h"
#include "engine/data/FieldTable.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class MeshShape { Cube, Box, Quad, Plane, Sphere, Capsule, Cylinder };

template <> struct EnumNames<MeshShape> {
    static constexpr std::string_view names[] = {"cube",   "box",     "quad",    "plane",
                                                 "sphere", "capsule", "cylinder"};
};

// What a renderer is drawn with; renderers with equal materials are drawn in one batch.
struct Material {
    std::string texture; // a tile name of the atlas or a runtime texture; empty: plain colour
    Color color{1, 1, 1, 1};
    Vector2 textureScale{1, 1}; // repeats of the texture across each face
    bool unlit = false;         // full brightness, no lights or ambient (fire, glowing things)
    bool cutout = false;        // pixels of low alpha are cut out (bars, foliage); drawn after the solid ones

    static void DeclareFields(FieldTable<Material>& table);
    bool operator==(const Material&) const = default;
};

class MeshRenderer : public Component {
public:
    MeshShape mesh = MeshShape::Cube;
    Material material;

    static void DeclareFields(FieldTable<MeshRenderer>& table);

    void SetFloat(const std::string& property, float value) { properties_[property] = value; }
    std::optional<float> GetFloat(const std::string& property) const;
    void ClearProperties() { properties_.clear(); }
    const std::map<std::string, float>& Properties() const { return properties_; }

private:
    friend class StaticRenderers;
    std::map<std::string, float> properties_;
    std::uint32_t filedGeneration_ = 0; // StaticRenderers has looked at it in this generation
    bool filedStatic_ = false;
};

} // namespace engine
