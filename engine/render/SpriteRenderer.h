#pragma once
// Draws one tile of the atlas (or a runtime texture) as a flat picture centred on its object:
// a billboard turns fully towards the camera, upright turns about the vertical axis only (a
// standing figure), fixed keeps the object's own orientation (facing its −z, like a quad).
// Pixels of low alpha are cut out, so sprites need no sorting against walls.

#include "engine/core/Component.h"
#include "engine/data/EnumNames.h"
#include "engine/data/FieldTable.h"

#include <string>
#include <string_view>

namespace engine {

enum class SpriteFacing { Billboard, Upright, Fixed };

template <> struct EnumNames<SpriteFacing> {
    static constexpr std::string_view names[] = {"billboard", "upright", "fixed"};
};

class SpriteRenderer : public Component {
public:
    std::string sprite; // tile name
    Color color{1, 1, 1, 1};
    SpriteFacing facing = SpriteFacing::Upright;
    bool flipX = false;
    Vector2 size{1, 1}; // world units, before the object's scale
    bool unlit = false;

    static void DeclareFields(FieldTable<SpriteRenderer>& table);
};

} // namespace engine
