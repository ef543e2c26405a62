#pragma once
// The developer console's cheats and diagnostics: VERSION, DIE, KILLALL, GOD, GIVE, HEAL and
// NOCLIP. The component puts them in the world's console table when it wakes; each command
// works on whatever hero, game manager and experience the world has when it is typed, and says
// so when there is none.

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

class MyCommands : public engine::Component {
public:
    using Arguments = std::vector<std::string>;

    static std::string Version(const Arguments& args);
    static std::string KillHero(const Arguments& args);
    static std::string KillAll(engine::World& world, const Arguments& args);
    static std::string God(const Arguments& args);
    static std::string Give(const Arguments& args);
    static std::string Heal(const Arguments& args);
    static std::string NoClip(const Arguments& args);

    void Awake() override;
};

} // namespace game
