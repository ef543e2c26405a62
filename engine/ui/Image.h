#pragma once
// A sprite drawn in the element's rectangle, tinted by its colour. With a fill method only part
// of it is drawn: fillAmount (always within [0, 1]) of the width, the height, or a full turn
// (radial360, starting at fillOrigin and going clockwise unless told otherwise), as cool-down
// overlays use.

#include "engine/data/EnumNames.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where a radial fill starts (and where a horizontal or vertical one grows from: left/bottom
// for the first two, right/top for the others).
enum class FillOrigin { Bottom, Right, Top, Left };

template <> struct EnumNames<FillMethod> {
    static constexpr std::string_view names[] = {"none", "horizontal", "vertical", "radial360"};
};
template <> struct EnumNames<FillOrigin> {
    static constexpr std::string_view names[] = {"bottom", "right", "top", "left"};
};

class Image : public Graphic {
public:
    // The sprite's name in the game's assets; empty draws a plain rectangle of the colour.
    std::string sprite;
    bool fillClockwise = true;
    bool preserveAspect = false;

    static void DeclareFields(FieldTable<Image>& table);

    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    // Within [0, 1] whatever was set or loaded; not a number reads as 0.
    float FillAmount() const;
    void SetFillAmount(float amount);

private:
    FillMethod fillMethod_ = FillMethod::None;
    FillOrigin fillOrigin_ = FillOrigin::Bottom;
    float fillAmount_ = 1;
};

} // namespace engine
