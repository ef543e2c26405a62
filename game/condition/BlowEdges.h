#pragma once
// The edge of the view a blow came from, lit red for a moment: struck from beside or behind by
// an enemy that stepped in unseen, the player sees which way to turn, which the full-screen hurt
// flash does not tell. One edge object for each side of the view, hidden until a blow.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

#include <array>

namespace game {

class BlowEdges : public engine::Component {
public:
    enum class Side { front, right, behind, left };

    static inline engine::Ref<BlowEdges> Instance;

    engine::Ref<engine::GameObject> Front, Right, Behind, Left;
    float holdSeconds = 0.5f;

    static void DeclareFields(engine::FieldTable<BlowEdges>& table);

    // The side of a view looking along `forward` that a blow from `toSource` (where it came from,
    // less where the hero stands) strikes; level with the view, the nearer axis wins and a tie
    // goes to front or behind.
    static Side SideOf(const engine::Vector3& forward, const engine::Vector3& toSource);
    // Lights the edge facing `source` (a world point) for holdSeconds of game time; another blow
    // from that side meanwhile holds it anew.
    void ShowBlowFrom(const engine::Vector3& source);
    bool Lit(Side side) const;

    void Awake() override;

private:
    engine::Sequence Hold(Side side);
    engine::GameObject* Edge(Side side) const;
    std::array<engine::SequenceHandle, 4> holds_{};
};

} // namespace game
