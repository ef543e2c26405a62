#pragma once
// The world's persistent settings: the store of Settings.h, loaded from the data folder when the
// world first asks for it. Set the data folder (--data-dir) before that.

#include "engine/core/WorldSystem.h"
#include "engine/services/Settings.h"

namespace engine {

class World;

class SettingsStore final : public WorldSystem, public Settings {
public:
    explicit SettingsStore(World&) {}
};

} // namespace engine
