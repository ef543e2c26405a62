#pragma once
// A boulder the hero shoves along the floor, one cell at a time, onto the plates of the boulder
// puzzles. It rolls only into a free cell (no wall, closed door, enemy or other boulder in the
// way) and keeps the cell it was shoved to in the save.

#include "engine/core/Sequence.h"
#include "engine/data/FieldTable.h"
#include "game/hero/Pushable.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveBinding.h"

namespace game {

class Boulder : public Pushable, public ISaveable {
public:
    struct BoulderData {
        float x = 0;
        float y = 0;
        float z = 0;
    };

    static void DeclareFields(engine::FieldTable<Boulder>&) {}
    static void BindSaveFields(SaveBinding<Boulder, BoulderData>& bind);

    bool Push(const engine::Vector3& step, float seconds) override;
    // The local position of the cell it lies on, or of the one it is rolling to.
    engine::Vector3 RestingPlace() const;

private:
    engine::Sequence Roll(float seconds);
    bool rolling_ = false;
    engine::Vector3 rollFrom_{}, rollTo_{};
};

} // namespace game
