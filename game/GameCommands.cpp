#include "game/GameCommands.h"

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/World.h"
#include "engine/data/ValueText.h"
#include "engine/runner/ScriptRunner.h"
#include "game/condition/HeroText.h"
#include "game/hero/GridCrawlerController.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <memory>

namespace game {

void AddGameCommands(engine::ScriptRunner& runner, engine::World& world) {
    // `state`: where the hero is and what the player was just told and heard. Sounds are those
    // started since the previous `state` (headless runs record what they play).
    auto soundsSeen = std::make_shared<std::size_t>(0);
    runner.AddCommand("state", "state", [&world, soundsSeen](const auto& arguments, std::string& reply) {
        if (!arguments.empty()) return reply = "usage: state", false;
        std::vector<std::string> lines;
        lines.push_back(fmt::format("moveState = {}", GridCrawlerController::moveState));
        if (GridCrawlerController* hero = GridCrawlerController::Instance.Get()) {
            lines.push_back(fmt::format("hero position = {}", engine::ToText(hero->transform().Position())));
            lines.push_back(fmt::format("hero heading = {}", engine::ToText(hero->transform().EulerAngles().y)));
        } else {
            lines.push_back("hero = none");
        }
        const engine::Text* message = HeroText::Instance ? HeroText::Instance->heroText.Get() : nullptr;
        lines.push_back(fmt::format("message = {}", engine::ToText(message ? message->text : std::string())));
        std::vector<std::string> sounds;
        if (auto* recording = dynamic_cast<engine::RecordingAudioBackend*>(&world.System<engine::Audio>().Backend())) {
            const auto& log = recording->Log();
            for (std::size_t i = std::min(*soundsSeen, log.size()); i < log.size(); ++i) sounds.push_back(log[i].clip);
            *soundsSeen = log.size();
        }
        lines.push_back(fmt::format("sounds = {}", engine::ToText(sounds)));
        reply = fmt::format("{}", fmt::join(lines, "\n"));
        return true;
    });
}

} // namespace game
