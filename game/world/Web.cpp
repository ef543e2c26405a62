/*
 * Derives the web's colliders and sprites from the single flag cut. Start, Cut and a load all go
 * through ShowState, so whoever changes the flag must call it afterwards.
 */
#include "game/world/Web.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/save/SaveBinding.h"

namespace game {

void Web::Start() {
    ShowState();
}

void Web::Cut() {
    cut = true;
    ShowState();
}

void Web::ShowState() {
    // Sets both directions, so loading a record of a whole web brings back one that was cut.
    for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>())
        collider->SetEnabled(!cut);
    for (engine::SpriteRenderer* strands : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
        strands->SetEnabled(!cut);
}

void Web::BindSaveFields(SaveBinding<Web, WebData>& bind) {
    bind.Field("cut", &WebData::cut, &Web::cut).AfterLoad([](Web& web) { web.ShowState(); });
}

void CutWeb(engine::GameObject& web) {
    if (Web* strands = web.GetComponent<Web>())
        strands->Cut();
    else
        web.world().Destroy(&web);
}

} // namespace game
