/*
 * Passes a component's requests on to its object's world, which holds the clock, the sequences and
 * the source of dice. Calls that reach the world need an owner set first; IsActiveAndEnabled tests
 * for one and answers false without it.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

#include <cassert>

namespace engine {

Component::~Component() {
    assert(sequences_.empty());
}

Transform& Component::transform() const {
    return owner_->transform();
}

World& Component::world() const {
    return owner_->world();
}

const Clock& Component::Time() const {
    return owner_->world().Time();
}

void Component::SetEnabled(bool enabled) {
    // The flag changes before the world is told, so the world sees the new state; setting the same
    // value again tells it nothing.
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    world().NotifyEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy();
}

std::string Component::TypeName() const {
    return TypeRegistry::Global().NameOf(*this);
}

Random& Component::Dice() {
    World& owner = world();
    // A new epoch replaces the dice at the next call, which ends any reference returned earlier,
    // so fetch them afresh for each use.
    if (!dice_ || diceEpoch_ != owner.DiceEpoch()) {
        dice_ = std::make_unique<Random>(owner.NewDice(TypeName() + "@" + owner_->Path()));
        diceEpoch_ = owner.DiceEpoch();
    }
    return *dice_;
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (destroyed_ || !owner_->ActiveInHierarchy()) {
        Log::Warningf("A sequence of {} on \"{}\" was not started: the object is inactive or destroyed",
                      TypeName(), owner_->Path());
        return {};
    }
    return world().Sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle sequence) {
    world().Sequences().Stop(sequence.Id());
}

void Component::StopAllSequences() {
    world().Sequences().StopAll(this);
}

} // namespace engine
