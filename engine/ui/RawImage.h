#pragma once
// A texture drawn in the element's rectangle, showing the part of it that uvRect names (x, y,
// width, height in texture coordinates, 0..1 across the texture); outside 0..1 the texture
// repeats or its edge is stretched, as `wrap` says. Run-time textures (the auto-map) draw this way.

#include "engine/data/EnumNames.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace engine {

enum class TextureWrap { Clamp, Repeat };

template <> struct EnumNames<TextureWrap> {
    static constexpr std::string_view names[] = {"clamp", "repeat"};
};

class RawImage : public Graphic {
public:
    // The texture's name: an asset, or one the game makes at run time.
    std::string texture;
    Vector4 uvRect{0, 0, 1, 1};

    static void DeclareFields(FieldTable<RawImage>& table);

    TextureWrap Wrap() const { return wrap_; }
    void SetWrap(TextureWrap wrap) { wrap_ = wrap; }

private:
    TextureWrap wrap_ = TextureWrap::Clamp;
};

} // namespace engine
