#pragma once
// The HUD compass: a horizontally repeating strip of the cardinal points that scrolls with the
// hero's heading; the strip spans 360 degrees across its width.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/RawImage.h"

namespace game {

class CardinalPoints : public engine::Component {
public:
    static inline engine::Ref<CardinalPoints> Instance;

    engine::Ref<engine::RawImage> compass;

    static void DeclareFields(engine::FieldTable<CardinalPoints>& table) {
        table.Field("compass", &CardinalPoints::compass);
    }

    void NewDirection(const engine::Transform& player);

    void Awake() override;
};

} // namespace game
