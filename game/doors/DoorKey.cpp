/*
 * Turns a click on either keyhole into a question to the bag and, when the key is given up, into a
 * toggle of the door; the click check stands apart from DoorKey so that DoorLock can use it too.
 */
#include "game/doors/DoorKey.h"

#include "game/audio/AudioManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/messages/HeroText.h"
#include "game/world/ClickTest.h"

namespace game {

bool UseKeyhole(const engine::Ray& ray, const engine::Collider* keyhole1, const engine::Collider* keyhole2,
                float reach, KeyType type, bool& keySuccess) {
    // The second keyhole is tried only if the first was missed, so one click asks for one key at
    // most; a miss on both leaves keySuccess as it was.
    if (!RayHits(ray, keyhole1, reach) && !RayHits(ray, keyhole2, reach, false)) return false;
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Key");
    keySuccess =
        InventoryManager::Instance && InventoryManager::Instance->CheckItem(static_cast<int>(type), true);
    if (!keySuccess && HeroText::Instance)
        HeroText::Instance->hero("You need the right key to open this door", 0.5f);
    return keySuccess;
}

void DoorKey::Pressed(const engine::Ray& ray) {
    if (UseKeyhole(ray, KeyCollider1.Get(), KeyCollider2.Get(), DistanceToButton, Type, keySuccess)) Toggle();
}

} // namespace game
