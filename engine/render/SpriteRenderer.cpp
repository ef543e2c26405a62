/*
 * Pairs the sprite renderer's members with their names in the field table; a member not listed
 * here is not declared to it.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::DeclareFields(FieldTable<SpriteRenderer>& table) {
    table.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("facing", &SpriteRenderer::facing)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("size", &SpriteRenderer::size)
        .Field("unlit", &SpriteRenderer::unlit);
}

} // namespace engine
