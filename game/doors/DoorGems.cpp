/*
 * Runs a door that opens once its three sockets are filled. Each press is tested against the empty
 * sockets; one that is hit asks the inventory for its own gem, and on success shows it and sets
 * its flag. The third flag starts the opening sequence, which ends by unblocking the way and
 * granting experience.
 */
#include "game/doors/DoorGems.h"

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/condition/XPSystem.h"
#include "game/inventory/InventoryManager.h"
#include "game/messages/HeroText.h"
#include "game/world/ClickTest.h"

namespace game {

// Row n - 1 holds the members of socket n, so the loops can treat the three alike; the row order
// also decides which gem ID and texture a socket gets.
const DoorGems::Socket DoorGems::kSockets[3] = {
    {&DoorGems::Gem1, &DoorGems::Gem1Wall, &DoorGems::Gem1Collider},
    {&DoorGems::Gem2, &DoorGems::Gem2Wall, &DoorGems::Gem2Collider},
    {&DoorGems::Gem3, &DoorGems::Gem3Wall, &DoorGems::Gem3Collider},
};

namespace {
void Say(const char* text) {
    if (HeroText::Instance) HeroText::Instance->hero(text, 0.5f);
}
} // namespace

void DoorGems::DeclareFields(engine::FieldTable<DoorGems>& table) {
    DeclareLeafFields(table);
    table.Field("Gem1Wall", &DoorGems::Gem1Wall)
        .Field("Gem2Wall", &DoorGems::Gem2Wall)
        .Field("Gem3Wall", &DoorGems::Gem3Wall)
        .Field("Gem1Collider", &DoorGems::Gem1Collider)
        .Field("Gem2Collider", &DoorGems::Gem2Collider)
        .Field("Gem3Collider", &DoorGems::Gem3Collider)
        .Field("Textures", &DoorGems::Textures)
        .Field("DistanceToGem", &DoorGems::DistanceToGem)
        .Field("HeroXP", &DoorGems::HeroXP)
        .Field("Gem1", &DoorGems::Gem1)
        .Field("Gem2", &DoorGems::Gem2)
        .Field("Gem3", &DoorGems::Gem3)
        .Field("keySuccess", &DoorGems::keySuccess);
}

void DoorGems::BindSaveFields(SaveBinding<DoorGems, DoorData>& bind) {
    bind.Field("doorOpen", &DoorData::doorOpen, &DoorLeaves::doorOpen)
        .Field("Gem1", &DoorData::Gem1, &DoorGems::Gem1)
        .Field("Gem2", &DoorData::Gem2, &DoorGems::Gem2)
        .Field("Gem3", &DoorData::Gem3, &DoorGems::Gem3)
        .AfterLoad([](DoorGems& door) {
            // A door loaded open doesn't run OpenDoor, so its blocking is lifted here.
            if (door.doorOpen) door.SetBlocking(false);
        });
}

void DoorGems::Start() {
    cam = engine::Camera::Main(world());
    StartLeaves(*this, LeafLayout::Rising);
    // Gems already set when the door starts get their texture here, as no press will show them.
    for (int socket = 1; socket <= 3; ++socket)
        if (this->*kSockets[socket - 1].filled) ShowGem(socket);
}

void DoorGems::Update() {
    const std::optional<engine::Ray> ray = DungeonPressRay(world(), cam.Get());
    if (!ray) return;
    for (int socket = 1; socket <= 3; ++socket) {
        const Socket& each = kSockets[socket - 1];
        // Skipping filled sockets keeps a second gem from being asked for, and keeps later presses
        // from starting OpenDoor again while doorOpen is still false.
        if (this->*each.filled || !RayHits(*ray, (this->*each.collider).Get(), DistanceToGem)) continue;
        // Socket 1 asks for kFirstGemID, socket 3 for kFirstGemID + 2. Without an inventory the
        // gem counts as missing.
        keySuccess = InventoryManager::Instance &&
                     InventoryManager::Instance->CheckItem(kFirstGemID - 1 + socket, true);
        if (keySuccess) {
            Say("It fits perfectly");
            ShowGem(socket);
            if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Button");
            this->*each.filled = true;
        } else {
            Say("You need to find something that fits in the hole");
        }
        // Comes after the flag is set, so the third gem counts at once.
        TryDoor();
    }
}

void DoorGems::TryDoor() {
    if (Gem1 && Gem2 && Gem3 && !doorOpen) StartSequence(OpenDoor());
}

// The door blocks and doorOpen stays false until the leaves have finished moving.
engine::Sequence DoorGems::OpenDoor() {
    co_await engine::WaitSeconds(delayBeforeOpen);
    PlayOnDoor(DoorOpen);
    co_await MoveLeaves(true);
    SetBlocking(false);
    doorOpen = true;
    if (XPSystem::Instance) XPSystem::Instance->GainExp(HeroXP);
}

void DoorGems::ShowGem(int socket) {
    const engine::Ref<engine::GameObject>& wall = this->*kSockets[socket - 1].wall;
    // Sockets 1, 2 and 3 use textures 1, 3 and 5, so Textures needs six entries to show all three.
    const std::size_t texture = static_cast<std::size_t>(2 * socket - 1);
    if (!wall || texture >= Textures.size()) return;
    if (auto* renderer = wall->GetComponent<engine::MeshRenderer>())
        renderer->material.texture = Textures[texture];
}

} // namespace game
