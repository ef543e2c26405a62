#pragma once
// State records: the plain structs that carry what a component keeps across a save. A record
// declares its fields once, in declaration order, and its type tag is registered once; the save
// file then writes and reads it on its own. Adding a component's record takes these two steps:
//
//     struct DoorData {                              // nested in the component: DoorMain::DoorData
//         bool doorOpen = false;
//         SaveableEntity::Vector3Data position;      // records nest; lists are std::vector
//         static void DeclareFields(game::SaveFields<DoorData>& fields) {
//             fields.Field("doorOpen", &DoorData::doorOpen).Field("position", &DoorData::position);
//         }
//     };
//     // one line in the folder's registration function (the tag is "Class+Record"):
//     game::SaveRecordTypes::Global().Add<DoorMain::DoorData>("DoorMain+DoorData");
//
// Field types: bool, int, std::int64_t, float, double, std::string, enums (as integers), records
// and std::vector of any of these. Reading is strict: a tag that names no registered record, a
// member that is not a declared field, or a value of the wrong type fails the whole file. A field
// missing from the file keeps the record's default, so adding a field keeps old saves readable.

#include "game/save/SaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace game {

// Save documents keep their members in file order.
using SaveJson = nlohmann::ordered_json;

// The module names that end every type tag ("DoorMain+DoorData, Draskmere").
inline constexpr std::string_view kGameModule = "Draskmere";
inline constexpr std::string_view kStandardModule = "std";

template <class T> class SaveFields;

template <class T>
concept SaveRecordStruct = requires(SaveFields<T>& fields) {
    T::DeclareFields(fields);
};

// A state record of any registered type, or nothing. Cheap to copy: the record is shared and
// never changed once made.
class SaveRecord {
public:
    SaveRecord() = default;
    template <SaveRecordStruct T> static SaveRecord Of(T record) {
        SaveRecord made;
        made.type_ = typeid(T);
        made.data_ = std::make_shared<const T>(std::move(record));
        return made;
    }
    // The record if it is a T, else null.
    template <class T> const T* As() const {
        return data_ && type_ == typeid(T) ? static_cast<const T*>(data_.get()) : nullptr;
    }
    bool HasValue() const { return data_ != nullptr; }
    std::type_index Type() const { return type_; }
    const void* Data() const { return data_.get(); }

private:
    std::type_index type_ = typeid(void);
    std::shared_ptr<const void> data_;
};

// The one table of record types, by type tag and by C++ type.
class SaveRecordTypes {
public:
    struct Entry {
        std::string tag; // "DoorMain+DoorData, Draskmere"
        std::type_index type = typeid(void);
        std::function<bool(const SaveJson& in, SaveRecord& out, std::string& error)> read;
        std::function<void(const void* record, SaveWriter& out)> write;
    };

    static SaveRecordTypes& Global();

    // Registers T under "TypeName, Draskmere"; registering a type again replaces its tag.
    template <SaveRecordStruct T> void Add(std::string typeName);

    const Entry* FindTag(std::string_view tag) const;
    const Entry* FindType(std::type_index type) const;
    // The tag of a registered type; empty (with `error` set) for one nobody registered.
    const std::string& TagOf(std::type_index type, std::string& error) const;

private:
    void Insert(Entry entry);
    std::unordered_map<std::string, Entry*> byTag_;
    std::unordered_map<std::type_index, std::unique_ptr<Entry>> byType_;
};

// ---- values -------------------------------------------------------------------------------------

std::string DescribeSaveValue(const SaveJson& value);

template <class V> struct IsSaveList : std::false_type {};
template <class V> struct IsSaveList<std::vector<V>> : std::true_type { using Element = V; };

// The tag a value of type V is known by inside list tags: "Single, std", "DoorMain+DoorData, Draskmere".
template <class V> std::string SaveTypeTag() {
    if constexpr (std::is_same_v<V, bool>)
        return fmt::format("Boolean, {}", kStandardModule);
    else if constexpr (std::is_same_v<V, std::int64_t>)
        return fmt::format("Int64, {}", kStandardModule);
    else if constexpr (std::is_same_v<V, int> || std::is_enum_v<V>)
        return fmt::format("Int32, {}", kStandardModule);
    else if constexpr (std::is_same_v<V, float>)
        return fmt::format("Single, {}", kStandardModule);
    else if constexpr (std::is_same_v<V, double>)
        return fmt::format("Double, {}", kStandardModule);
    else if constexpr (std::is_same_v<V, std::string>)
        return fmt::format("String, {}", kStandardModule);
    else if constexpr (IsSaveList<V>::value)
        return fmt::format("List[[{}]], {}", SaveTypeTag<typename IsSaveList<V>::Element>(), kStandardModule);
    else {
        static_assert(SaveRecordStruct<V>,
                      "a save field must be a number, bool, string, enum, record or list");
        std::string unused;
        return SaveRecordTypes::Global().TagOf(typeid(V), unused);
    }
}

template <class V> void WriteSaveValue(SaveWriter& out, const V& value);
template <class V> bool ReadSaveValue(const SaveJson& in, V& out, std::string& error);

// ---- the field table ----------------------------------------------------------------------------

template <class T> class SaveFields {
public:
    struct FieldEntry {
        std::string name;
        std::function<void(const T& record, SaveWriter& out)> write;
        std::function<bool(const SaveJson& in, T& record, std::string& error)> read;
    };

    template <class V, class C>
    requires std::is_base_of_v<C, T> SaveFields& Field(std::string name, V C::*member) {
        entries_.push_back(
            FieldEntry{std::move(name),
                       [member](const T& record, SaveWriter& out) { WriteSaveValue(out, record.*member); },
                       [member](const SaveJson& in, T& record, std::string& error) {
                           return ReadSaveValue(in, record.*member, error);
                       }});
        return *this;
    }
    const std::vector<FieldEntry>& Entries() const { return entries_; }

    // The table of T, made once.
    static const SaveFields& Of() {
        static const SaveFields table = [] {
            SaveFields made;
            T::DeclareFields(made);
            return made;
        }();
        return table;
    }

private:
    std::vector<FieldEntry> entries_;
};

// A record as an object tagged with its registered tag, its fields in declaration order.
template <SaveRecordStruct T> void WriteSaveRecord(SaveWriter& out, const T& record) {
    std::string error;
    const std::string& tag = SaveRecordTypes::Global().TagOf(typeid(T), error);
    if (tag.empty()) return out.Fail(error);
    out.BeginObject(tag);
    for (const auto& field : SaveFields<T>::Of().Entries()) {
        out.Key(field.name);
        field.write(record, out);
    }
    out.EndObject();
}

template <SaveRecordStruct T> bool ReadSaveRecord(const SaveJson& in, T& record, std::string& error) {
    std::string problem;
    const std::string& tag = SaveRecordTypes::Global().TagOf(typeid(T), problem);
    if (tag.empty()) return error = problem, false;
    if (!in.is_object())
        return error = fmt::format("expected a {} record, got {}", tag, DescribeSaveValue(in)), false;
    const auto type = in.find("$type");
    if (type == in.end() || !type->is_string() || type->get_ref<const std::string&>() != tag)
        return error = fmt::format("expected \"$type\": \"{}\", got {}", tag,
                                   type == in.end() ? std::string("no \"$type\"") : DescribeSaveValue(*type)),
               false;
    const auto& fields = SaveFields<T>::Of().Entries();
    for (auto member = in.begin(); member != in.end(); ++member) {
        const std::string& key = member.key();
        if (key == "$type") continue;
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&](const auto& each) { return each.name == key; });
        if (field == fields.end()) return error = fmt::format("{} has no field \"{}\"", tag, key), false;
        if (!field->read(*member, record, problem))
            return error = fmt::format("\"{}\": {}", key, problem), false;
    }
    return true;
}

template <class V> void WriteSaveValue(SaveWriter& out, const V& value) {
    if constexpr (std::is_same_v<V, bool>)
        out.Bool(value);
    else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, std::int64_t>)
        out.Int(value);
    else if constexpr (std::is_enum_v<V>)
        out.Int(static_cast<std::int64_t>(value));
    else if constexpr (std::is_same_v<V, float>)
        out.Float(value);
    else if constexpr (std::is_same_v<V, double>)
        out.Double(value);
    else if constexpr (std::is_same_v<V, std::string>)
        out.String(value);
    else if constexpr (IsSaveList<V>::value) {
        out.BeginList(SaveTypeTag<V>());
        for (const auto& element : value)
            WriteSaveValue(out, element);
        out.EndList();
    } else {
        WriteSaveRecord(out, value);
    }
}

template <class I> bool ReadSaveInteger(const SaveJson& in, I& out, std::string& error) {
    if (in.is_number_unsigned()) {
        const auto number = in.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
            return error = fmt::format("{} is too large", number), false;
        out = static_cast<I>(number);
        return true;
    }
    if (in.is_number_integer()) {
        const auto number = in.get<std::int64_t>();
        if (number < std::numeric_limits<I>::min() || number > std::numeric_limits<I>::max())
            return error = fmt::format("{} is out of range", number), false;
        out = static_cast<I>(number);
        return true;
    }
    return error = fmt::format("expected a whole number, got {}", DescribeSaveValue(in)), false;
}

template <class V> bool ReadSaveValue(const SaveJson& in, V& out, std::string& error) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!in.is_boolean())
            return error = fmt::format("expected true or false, got {}", DescribeSaveValue(in)), false;
        out = in.get<bool>();
        return true;
    } else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, std::int64_t>) {
        return ReadSaveInteger(in, out, error);
    } else if constexpr (std::is_enum_v<V>) {
        std::int64_t number = 0;
        if (!ReadSaveInteger(in, number, error)) return false;
        out = static_cast<V>(number);
        return true;
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!in.is_number())
            return error = fmt::format("expected a number, got {}", DescribeSaveValue(in)), false;
        const double number = in.get<double>();
        if (!(std::abs(number) <= static_cast<double>(std::numeric_limits<V>::max())))
            return error = fmt::format("{} is out of range", number), false;
        out = static_cast<V>(number);
        return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (in.is_null()) return out.clear(), true; // an empty reference
        if (!in.is_string())
            return error = fmt::format("expected a string, got {}", DescribeSaveValue(in)), false;
        out = in.get<std::string>();
        return true;
    } else if constexpr (IsSaveList<V>::value) {
        const std::string tag = SaveTypeTag<V>();
        const auto type = in.is_object() ? in.find("$type") : in.end();
        const auto values = in.is_object() ? in.find("$values") : in.end();
        if (!in.is_object() || in.size() != 2 || type == in.end() || !type->is_string() ||
            type->get_ref<const std::string&>() != tag || values == in.end() || !values->is_array())
            return error = fmt::format("expected a list {{\"$type\": \"{}\", \"$values\": [...]}}, got {}",
                                       tag, DescribeSaveValue(in)),
                   false;
        V elements;
        elements.reserve(values->size());
        for (std::size_t i = 0; i < values->size(); ++i) {
            typename IsSaveList<V>::Element element{};
            std::string problem;
            if (!ReadSaveValue((*values)[i], element, problem))
                return error = fmt::format("item {}: {}", i, problem), false;
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
        return true;
    } else {
        return ReadSaveRecord(in, out, error);
    }
}

template <SaveRecordStruct T> void SaveRecordTypes::Add(std::string typeName) {
    Entry entry;
    entry.tag = fmt::format("{}, {}", typeName, kGameModule);
    entry.type = typeid(T);
    entry.read = [](const SaveJson& in, SaveRecord& out, std::string& error) {
        T record{};
        if (!ReadSaveRecord(in, record, error)) return false;
        out = SaveRecord::Of(std::move(record));
        return true;
    };
    entry.write = [](const void* record, SaveWriter& out) {
        WriteSaveRecord(out, *static_cast<const T*>(record));
    };
    Insert(std::move(entry));
}

} // namespace game
