#pragma once
// What the fuzz targets that build objects share: every type of the engine and the game, the
// shipped content (so that an input may place its templates and levels), and a log that keeps
// quiet and is emptied after every input.

#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Content.h"
#include "engine/data/SceneBuilder.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameContent.h"
#include "game/GameTypes.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace fuzzing {

inline engine::Content& ShippedContent() {
    static engine::Content* content = [] {
        engine::Log::SetQuiet(true);
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        game::RegisterGameTypes(engine::TypeRegistry::Global());
        auto* made = new engine::Content(engine::Content::DefaultRoot());
        game::AddGameGenerators(*made);
        return made;
    }();
    return *content;
}

// Makes the scene "Fuzz" of the one entry `entry` (a generated one, in the targets).
inline void SetFuzzScene(nlohmann::json entry) {
    ShippedContent().AddSceneDocument("Fuzz", {{"objects", nlohmann::json::array({std::move(entry)})}});
}

} // namespace fuzzing
