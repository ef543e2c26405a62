#pragma once
// The contract of every component whose state survives a save, and of the one thing that has a
// save ID. The entity on the component's object asks, in this order: NeedsToBeSaved and
// NeedsReinstantiation at a save, SaveState for the record; LoadState with the record during a
// load (before the object starts), PostInstantiation once the whole load is done. The defaults are
// what nearly every component of the game answers: a component declares its record and binds its
// fields (SaveBinding.h), and SaveState and LoadState follow from that binding.

#include <string>

namespace engine {
class GameObject;
}

namespace game {

class SaveRecord;
template <class Component, class Record> class SaveBinding;

class ISaveable {
public:
    virtual ~ISaveable() = default;

    // False leaves the component out of the record; its index still counts in the keys.
    virtual bool NeedsToBeSaved() const { return true; }
    // True makes the next load destroy the object and re-create it from its template.
    virtual bool NeedsReinstantiation() const { return false; }
    // The component's own nested record, filled through its binding.
    virtual SaveRecord SaveState();
    // The record back, applied through the binding; a record of another type changes nothing.
    virtual void LoadState(const SaveRecord& state);
    // Before a load applies anything of the entity: "" when the record may be applied, else what
    // is out of range (the binding's Check rules), which refuses the entity's record.
    virtual std::string CheckState(const SaveRecord& state) const;
    virtual void PostInstantiation(const SaveRecord& /*state*/) {}
    // A load has hung `object` below `hisParent`, this component's object or one below it.
    virtual void GotAddedAsChild(engine::GameObject& /*object*/, engine::GameObject& /*hisParent*/) {}
};

class ISaveID {
public:
    virtual ~ISaveID() = default;
    virtual const std::string& GetID() const = 0;
    virtual void SetID(const std::string& ID) = 0;
};

} // namespace game
