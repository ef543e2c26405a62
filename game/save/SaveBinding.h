#pragma once
// A saveable component's one list of saved fields: each line names a record field, its place in
// the record and where the component keeps it. The record's file layout (names in this order),
// the component's SaveState (record filled from the component) and its LoadState (record copied
// back, field by field in this order) all come from that list. A saveable component declares
//
//     struct DoorData {                   // the record, nested in the component
//         bool doorOpen = false;
//     };
//     static void BindSaveFields(game::SaveBinding<DoorMain, DoorData>& bind);
//
// binds its fields in its .cpp file
//
//     void DoorMain::BindSaveFields(game::SaveBinding<DoorMain, DoorData>& bind) {
//         bind.Field("doorOpen", &DoorData::doorOpen, &DoorMain::doorOpen)
//             .AfterLoad([](DoorMain& door) { door.ShowOpen(); });
//     }
//
// (a field whose range matters adds a Check, which refuses a record out of range before anything
// of it is applied; see SaveChecks.h)
//
// and registers it in its folder's types file:
//
//     game::SaveRecordTypes::Global().AddComponentRecord<DoorMain>("DoorMain+DoorData");
//
// A field that is not a plain member takes a getter and a setter in place of the member. A record
// of another type handed to LoadState changes nothing.

#include "game/save/SaveFields.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

template <class Component, class Record> class SaveBinding {
public:
    // A record field kept in a member of the component (or of one of its base classes).
    template <class V, class RecordBase, class ComponentBase>
    requires std::is_base_of_v<RecordBase, Record> && std::is_base_of_v<ComponentBase, Component> SaveBinding&
    Field(std::string name, V RecordBase::*field, V ComponentBase::*member) {
        fields_.Field(std::move(name), field);
        save_.push_back([field, member](const Component& from, Record& to) { to.*field = from.*member; });
        load_.push_back([field, member](Component& to, const Record& from) { to.*member = from.*field; });
        return *this;
    }

    // A record field the component works out when saving (`get(component)`) and applies itself
    // when loading (`set(component, value)`).
    template <class V, class RecordBase, class Get, class Set>
    requires std::is_base_of_v<RecordBase, Record> && std::is_invocable_r_v<V, Get, const Component&> &&
        std::is_invocable_v<Set, Component&, const V&>
            SaveBinding& Field(std::string name, V RecordBase::*field, Get get, Set set) {
        fields_.Field(std::move(name), field);
        save_.push_back(
            [field, get](const Component& from, Record& to) { to.*field = std::invoke(get, from); });
        load_.push_back(
            [field, set](Component& to, const Record& from) { std::invoke(set, to, from.*field); });
        return *this;
    }

    // What the component does once every field of a loaded record is in place (shows the loaded
    // figures, switches off a spent trigger...). Steps run in the order given.
    template <class Step>
    requires std::is_invocable_v<Step, Component&> SaveBinding& AfterLoad(Step step) {
        afterLoad_.push_back(std::move(step));
        return *this;
    }

    // A rule a loaded record must meet before any of it is applied: it gives "" to let the record
    // in, or what is wrong (naming the field), which refuses the entity's whole record. Rules run
    // in the order given; the first complaint is the one told.
    template <class Rule>
    requires std::is_invocable_r_v<std::string, Rule, const Component&, const Record&> SaveBinding&
    Check(Rule rule) {
        checks_.push_back(std::move(rule));
        return *this;
    }

    // What is wrong with a loaded record, or "" when every rule lets it in.
    std::string Refusal(const Component& component, const Record& record) const {
        for (const auto& check : checks_)
            if (std::string wrong = check(component, record); !wrong.empty()) return wrong;
        return {};
    }

    Record Save(const Component& component) const {
        Record record{};
        for (const auto& save : save_)
            save(component, record);
        return record;
    }
    void Load(Component& component, const Record& record) const {
        for (const auto& load : load_)
            load(component, record);
        for (const auto& step : afterLoad_)
            step(component);
    }
    const SaveFields<Record>& Fields() const { return fields_; }

private:
    SaveFields<Record> fields_;
    std::vector<std::function<void(const Component&, Record&)>> save_;
    std::vector<std::function<void(Component&, const Record&)>> load_;
    std::vector<std::function<void(Component&)>> afterLoad_;
    std::vector<std::function<std::string(const Component&, const Record&)>> checks_;
};

// The binding a component declares with its BindSaveFields (possibly one of a base class).
template <class BindFunction> struct SaveBindingOf;
template <class Component, class Record> struct SaveBindingOf<void (*)(SaveBinding<Component, Record>&)> {
    using Type = SaveBinding<Component, Record>;
    using BoundComponent = Component;
    using BoundRecord = Record;
};

template <class C>
concept BoundSaveable = requires {
    typename SaveBindingOf<decltype(&C::BindSaveFields)>::Type;
};

} // namespace game
