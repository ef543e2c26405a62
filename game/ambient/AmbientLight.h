#pragma once
// A developer's light switch: "w" dims the scene's ambient light from Bright to Dark, "e" brings
// it back, each over a tenth of a second. A level sets its own light as the Bright one; a dimmed
// switch stays dimmed until "e" brings the new level's light.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

namespace game {

class AmbientLight : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.1f;

    engine::Color Power{0, 0, 0, 1};
    engine::Color Dark{0.05f, 0.05f, 0.06f, 1};
    engine::Color Bright{0.22f, 0.2f, 0.24f, 1};

    static void DeclareFields(engine::FieldTable<AmbientLight>& table) {
        table.Field("Power", &AmbientLight::Power)
            .Field("Dark", &AmbientLight::Dark)
            .Field("Bright", &AmbientLight::Bright);
    }

    void Update() override;
    // Takes `bright` as the light to bring back, and shows it now unless the switch is dimmed.
    void SetBright(engine::Color bright);
    bool Dimmed() const { return dimmed_; }

private:
    engine::Sequence Fade(engine::Color from, engine::Color to);
    engine::SequenceHandle fade_;
    bool dimmed_ = false;
};

} // namespace game
