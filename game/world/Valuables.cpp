/*
 * Announces a key by its Type, marks it collected and hides it with a sound. The collected flag is
 * saved, and after a load it hides the key again without message or sound.
 */
#include "game/world/Valuables.h"

#include "game/messages/HeroText.h"
#include "game/save/SaveBinding.h"

namespace game {

namespace {
constexpr const char* kFoundMessages[] = {"You found a copper key", "You found a silver key",
                                          "You found a gold key",   "You found a smaragd key",
                                          "You found a ruby key",   "You found a skull key"};
// Messages are found by enum value: GoldKey is 2 and reads the third text. Only the count is
// checked here, so the order must be kept by hand.
static_assert(std::size(kFoundMessages) == std::size(engine::EnumNames<Valuables::LootType>::names));
} // namespace

void Valuables::OnClick() {
    if (HeroText::Instance) HeroText::Instance->hero(kFoundMessages[static_cast<int>(Type)], 0.5f);
    OnCollect("Key");
}

void Valuables::OnCollect(const std::string& sound) {
    collected = true;
    PlayAndHide(sound);
}

void Valuables::BindSaveFields(SaveBinding<Valuables, ValuablesItemData>& bind) {
    bind.Field("collected", &ValuablesItemData::collected, &Valuables::collected)
        .AfterLoad([](Valuables& key) {
            if (key.collected) key.HideFromWorld();
        });
}

} // namespace game
