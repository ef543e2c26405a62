/*
 * Binds a raw image's texture, uvRect and wrap to data beside the shared graphic fields.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::DeclareFields(FieldTable<RawImage>& table) {
    DeclareGraphicFields(table);
    table.Field("texture", &RawImage::texture)
        .Field("uvRect", &RawImage::uvRect)
        .Field("wrap", &RawImage::wrap_);
}

} // namespace engine
