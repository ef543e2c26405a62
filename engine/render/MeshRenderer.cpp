/*
 * Names the fields of materials and mesh renderers for the field table, and looks up a renderer's
 * own floats, which are not among those fields.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

void Material::DeclareFields(FieldTable<Material>& table) {
    table.Field("texture", &Material::texture)
        .Field("color", &Material::color)
        .Field("textureScale", &Material::textureScale)
        .Field("unlit", &Material::unlit)
        .Field("cutout", &Material::cutout);
}

void MeshRenderer::DeclareFields(FieldTable<MeshRenderer>& table) {
    table.Field("mesh", &MeshRenderer::mesh).Field("material", &MeshRenderer::material);
}

// An absent property gives nullopt, so callers can tell it from a stored 0.
std::optional<float> MeshRenderer::GetFloat(const std::string& property) const {
    auto found = properties_.find(property);
    if (found == properties_.end()) return std::nullopt;
    return found->second;
}

} // namespace engine
