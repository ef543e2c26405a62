#pragma once
// What the weapon and magic hands share: the cool-down with its radial fill, the mana test, and
// a look into a shot's template before it is made.

#include "engine/core/Clock.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Image.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {
class Content;
}

namespace game {

// Sets `isCoolDown` and fills `image` (if any) from empty to full over `duration()` seconds, asked
// anew every frame; in the frame after it is full the fill is emptied and the flag cleared, so
// the control is blocked for the duration and one frame. Cut short, it clears the flag as well.
engine::Sequence CoolDownFill(const engine::Clock& clock, bool& isCoolDown, engine::Ref<engine::Image> image,
                              std::function<float()> duration);

// The hero has mana for `cost` (half a point short still counts).
bool HasManaFor(float cost);

// The data of the first component of `type` on the template's object, or null when the template
// is missing or has none.
const nlohmann::json* TemplateComponent(const engine::Content& content, const std::string& templateName,
                                        std::string_view type);

} // namespace game
