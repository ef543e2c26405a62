#pragma once
// The one table of record types, by type tag and by C++ type, and of the saveable components
// whose records come from a binding (SaveBinding.h). The save system registers its own records;
// each game folder registers its components' records in its types file. A tag belongs to one
// type and a type has one tag: a second type under a taken tag, or a type under a second tag, is
// refused with an error. Registering the same pair again (each new world does) changes nothing.

#include "game/save/ISaveable.h"
#include "game/save/SaveBinding.h"
#include "game/save/SaveFields.h"
#include "game/save/SaveRecord.h"

#include <fmt/format.h>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace game {

class SaveRecordTypes {
public:
    struct Entry {
        std::string tag; // "DoorMain+DoorData, Draskmere"
        std::type_index type = typeid(void);
        // Reads the members of one of its records, its "$type" already read.
        std::function<bool(SaveReader& in, SaveRecord& out, std::string& error)> readMembers;
        std::function<void(const void* record, SaveWriter& out)> write;
    };
    // How a component with a binding makes its record and takes it back.
    struct ComponentEntry {
        std::function<SaveRecord(const ISaveable& component)> save;
        std::function<void(ISaveable& component, const SaveRecord& state)> load;
        // What is wrong with a loaded record (the binding's Check rules), or "".
        std::function<std::string(const ISaveable& component, const SaveRecord& state)> check;
    };

    static SaveRecordTypes& Global();

    // A record that declares its own fields, under "TypeName, Draskmere".
    template <SaveRecordStruct T> void Add(std::string typeName);
    // The record of component C, laid out and filled by C::BindSaveFields, under "TypeName, Draskmere".
    template <BoundSaveable C> void AddComponentRecord(std::string typeName);

    const Entry* FindTag(std::string_view tag) const;
    const Entry* FindType(std::type_index type) const;
    // The binding of a component type, or null.
    const ComponentEntry* FindComponent(std::type_index component) const;
    // The tag of a registered type; empty (with `error` set) for one nobody registered.
    const std::string& TagOf(std::type_index type, std::string& error) const;

private:
    // False (with the error logged) when the tag or the type is taken by another.
    bool Insert(Entry entry);
    // Looked up by the tag's text as the reader found it, without a copy.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
    };
    std::unordered_map<std::string, Entry*, TagHash, std::equal_to<>> byTag_;
    std::unordered_map<std::type_index, std::unique_ptr<Entry>> byType_;
    std::unordered_map<std::type_index, ComponentEntry> components_;
};

template <SaveRecordStruct T> void SaveRecordTypes::Add(std::string typeName) {
    Entry entry;
    entry.tag = fmt::format("{}, {}", typeName, kGameModule);
    entry.type = typeid(T);
    entry.readMembers = [tag = entry.tag](SaveReader& in, SaveRecord& out, std::string& error) {
        T record{};
        if (!ReadSaveRecordMembers(in, tag, SaveFields<T>::Of(), record, error)) return false;
        out = SaveRecord::Of(std::move(record));
        return true;
    };
    entry.write = [](const void* record, SaveWriter& out) {
        WriteSaveRecord(out, *static_cast<const T*>(record));
    };
    Insert(std::move(entry));
}

template <BoundSaveable C> void SaveRecordTypes::AddComponentRecord(std::string typeName) {
    static_assert(std::is_base_of_v<ISaveable, C>, "a component with a saved record is an ISaveable");
    using Binding = typename SaveBindingOf<decltype(&C::BindSaveFields)>::Type;
    using Record = typename SaveBindingOf<decltype(&C::BindSaveFields)>::BoundRecord;
    auto binding = std::make_shared<Binding>();
    C::BindSaveFields(*binding);

    Entry entry;
    entry.tag = fmt::format("{}, {}", typeName, kGameModule);
    entry.type = typeid(Record);
    entry.readMembers = [binding, tag = entry.tag](SaveReader& in, SaveRecord& out, std::string& error) {
        Record record{};
        if (!ReadSaveRecordMembers(in, tag, binding->Fields(), record, error)) return false;
        out = SaveRecord::Of(std::move(record));
        return true;
    };
    entry.write = [binding, tag = entry.tag](const void* record, SaveWriter& out) {
        WriteSaveRecordFields(out, tag, binding->Fields(), *static_cast<const Record*>(record));
    };
    if (!Insert(std::move(entry))) return;
    // Looked up by the component's own type, so the cast back from ISaveable is exact.
    components_[typeid(C)] =
        ComponentEntry{[binding](const ISaveable& component) {
                           return SaveRecord::Of(binding->Save(static_cast<const C&>(component)));
                       },
                       [binding](ISaveable& component, const SaveRecord& state) {
                           if (const Record* record = state.As<Record>())
                               binding->Load(static_cast<C&>(component), *record);
                       },
                       [binding](const ISaveable& component, const SaveRecord& state) {
                           const Record* record = state.As<Record>();
                           return record ? binding->Refusal(static_cast<const C&>(component), *record)
                                         : std::string();
                       }};
}

} // namespace game
