/*
 * Binds an image's fields to data and keeps its fill amount within 0 to 1.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine {

void Image::DeclareFields(FieldTable<Image>& table) {
    DeclareGraphicFields(table);
    table.Field("sprite", &Image::sprite)
        .Field("fillMethod", &Image::fillMethod_)
        .Field("fillOrigin", &Image::fillOrigin_)
        .Field("fillAmount", &Image::fillAmount_)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
}

// The field table binds fillAmount_ itself, not SetFillAmount, so the range is enforced on reading
// too: a loaded 1.7 reads as 1.
float Image::FillAmount() const {
    return std::isnan(fillAmount_) ? 0 : Clamp01(fillAmount_);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0 : Clamp01(amount);
}

} // namespace engine
