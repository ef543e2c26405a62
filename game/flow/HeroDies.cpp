#include "game/flow/HeroDies.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "game/audio/AudioManager.h"
#include "game/flow/EasyFader.h"

namespace game {

namespace {
const engine::Color kBlack{0, 0, 0, 1};
const char* const kMainMenu = "MainMenu";
} // namespace

void HeroDies::Start() {
    StartSequence(ShowDeath());
}

engine::Sequence HeroDies::ShowDeath() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Organ");
    co_await engine::WaitSeconds(showSeconds);
    co_await End();
}

engine::Sequence HeroDies::End() {
    std::string error;
    if (!world().content().Scene(kMainMenu, error).json) {
        engine::Log::Infof("HeroDies: no {} scene to go back to ({}); the death screen stays", kMainMenu,
                           error);
        co_return;
    }
    EasyFader::FadeIn(world(), kBlack, fadeSeconds);
    co_await engine::WaitSeconds(fadeSeconds);
    world().LoadScene(kMainMenu);
}

} // namespace game
