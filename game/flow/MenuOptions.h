#pragma once
// What the main menu and the in-game menu share: their six option toggles with the settings keys
// they write (each write saved at once), and panels shown and hidden by moving them.

#include "engine/core/Component.h"
#include "engine/ui/Toggle.h"

#include <functional>

namespace engine {
class World;
}

namespace game::menu_options {

// Hidden panels wait this far above their shown place.
inline constexpr float kHideOffset = 2000;

void MoveTo(const engine::Ref<engine::GameObject>& panel, const engine::Vector2& position);
engine::Vector2 LocalPosition(const engine::Ref<engine::GameObject>& panel);

void StoreInt(engine::World& world, const char* key, int value);

// Each applies one option to the game manager (and the audio) and stores it; the arrow pad and
// touch options also turn the other toggle of their pair to the opposite.
void AmbientSound(engine::World& world, bool value);
void HeadBob(engine::World& world, bool value);
void Arrows(engine::World& world, bool value, engine::Toggle* touchToggle);
void Touch(engine::World& world, bool value, engine::Toggle* arrowsToggle);
void SwapFlag(engine::World& world, bool value);
void SoftFlash(engine::World& world, bool value);

struct Toggles {
    engine::Toggle* ambient;
    engine::Toggle* headBob;
    engine::Toggle* arrows;
    engine::Toggle* touch;
    engine::Toggle* swap;
    engine::Toggle* softFlash = nullptr;
};
// Sets the toggles from the game manager at start-up; `beforeTouch` runs between the arrow pad
// toggles and the touch ones. Listening handlers apply and store each toggle that changes.
void ShowFromGameManager(const Toggles& toggles, const std::function<void()>& beforeTouch = {});

} // namespace game::menu_options
