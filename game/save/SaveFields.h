#pragma once
// How a state record is written to a save file and read back: its field table (names in
// declaration order, each with its member) and the value kinds a field may hold. Records of the
// save system's own (vectors, placements, metadata) declare their fields themselves:
//
//     struct Vector2Data {
//         float x = 0;
//         float y = 0;
//         static void DeclareFields(game::SaveFields<Vector2Data>& fields);  // "x", "y"
//     };
//
// A component's record takes its field table from the component's binding instead (see
// SaveBinding.h). Field types: bool, int, std::int64_t, float, double, std::string, enums (as
// integers), records that declare their fields, and std::vector of any of these. A tag that names
// no registered record inside a record, or a value of the wrong type, fails the whole file. Saves of other
// versions of the game stay readable: a field missing from the file keeps the record's default,
// and a member that is no declared field is skipped and noted (SaveReader::Skipped).

#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace game {

// The module names that end every type tag ("DoorMain+DoorData, Draskmere").
inline constexpr std::string_view kGameModule = "Draskmere";
inline constexpr std::string_view kStandardModule = "std";

template <class T> class SaveFields;

template <class T>
concept SaveRecordStruct = requires(SaveFields<T>& fields) {
    T::DeclareFields(fields);
};

// ---- values -------------------------------------------------------------------------------------

// The tag a record type is registered under, or null (SaveRecordTypes.cpp).
const std::string* RegisteredSaveTag(std::type_index type);
// Why a record type cannot be written or read: nobody registered it.
std::string UnregisteredRecordError(std::type_index type);

// The tag T is registered under, or empty (with `error` set). It is looked up once: a tag stays
// where it is for good, and hashing the type's name at every record written or read showed in the
// time a save takes.
template <class T> const std::string& SaveRecordTag(std::string& error) {
    static const std::string none;
    static std::atomic<const std::string*> known{nullptr};
    const std::string* tag = known.load(std::memory_order_acquire);
    if (!tag) {
        tag = RegisteredSaveTag(typeid(T));
        if (!tag) return error = UnregisteredRecordError(typeid(T)), none;
        known.store(tag, std::memory_order_release);
    }
    return *tag;
}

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
        return SaveRecordTag<V>(unused);
    }
}

// A list's tag: made once for lists of plain values (every entity's metadata holds one), each
// time for lists of records, whose tags are registered as the game starts.
template <class V> std::string SaveListTag() {
    using Element = typename IsSaveList<V>::Element;
    if constexpr (SaveRecordStruct<Element> || IsSaveList<Element>::value) {
        return SaveTypeTag<V>();
    } else {
        static const std::string tag = SaveTypeTag<V>();
        return tag;
    }
}

template <class V> void WriteSaveValue(SaveWriter& out, const V& value);
template <class V> bool ReadSaveValue(SaveReader& in, V& out, std::string& error);

// ---- the field table ----------------------------------------------------------------------------

template <class T> class SaveFields {
public:
    struct FieldEntry {
        std::string name;
        std::function<void(const T& record, SaveWriter& out)> write;
        std::function<bool(SaveReader& in, T& record, std::string& error)> read;
    };

    template <class V, class C>
    requires std::is_base_of_v<C, T> SaveFields& Field(std::string name, V C::*member) {
        entries_.push_back(
            FieldEntry{std::move(name),
                       [member](const T& record, SaveWriter& out) { WriteSaveValue(out, record.*member); },
                       [member](SaveReader& in, T& record, std::string& error) {
                           return ReadSaveValue(in, record.*member, error);
                       }});
        return *this;
    }
    const std::vector<FieldEntry>& Entries() const { return entries_; }

    // The field called `name`, or null. Files hold the fields in declaration order, so the one
    // after the field found last (`next`) is tried first.
    const FieldEntry* Find(std::string_view name, std::size_t& next) const {
        for (std::size_t tried = 0; tried < entries_.size(); ++tried) {
            const std::size_t at = (next + tried) % entries_.size();
            if (entries_[at].name == name) {
                next = at + 1;
                return &entries_[at];
            }
        }
        return nullptr;
    }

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

// A record as an object tagged `tag`, the fields of `fields` in their order.
template <class T>
void WriteSaveRecordFields(SaveWriter& out, const std::string& tag, const SaveFields<T>& fields,
                           const T& record) {
    out.BeginObject(tag);
    for (const auto& field : fields.Entries()) {
        out.Key(field.name);
        field.write(record, out);
    }
    out.EndObject();
}

// A record that declares its fields, tagged with its registered tag.
template <SaveRecordStruct T> void WriteSaveRecord(SaveWriter& out, const T& record) {
    std::string error;
    const std::string& tag = SaveRecordTag<T>(error);
    if (tag.empty()) return out.Fail(error);
    WriteSaveRecordFields(out, tag, SaveFields<T>::Of(), record);
}

// The members of a T record after its "$type" (already read and found to be `tag`), up to the
// record's end, by the field table `fields`. A field the file leaves out keeps its value in `record`.
template <class T>
bool ReadSaveRecordMembers(SaveReader& in, std::string_view tag, const SaveFields<T>& fields, T& record,
                           std::string& error) {
    std::size_t next = 0;
    std::string problem;
    for (std::string_view name; in.NextMember(name);) {
        if (name == "$type") { // a later "$type" says nothing more
            if (!in.SkipValue()) break;
            continue;
        }
        const auto* field = fields.Find(name, next);
        if (!field) {
            in.NoteSkipped(fmt::format("{} has no field \"{}\"", tag, name));
            if (!in.SkipValue()) break;
            continue;
        }
        if (!field->read(in, record, problem))
            return error = fmt::format("\"{}\": {}", field->name, problem), false;
    }
    if (in.Failed()) return error = in.Error(), false;
    return true;
}

template <SaveRecordStruct T> bool ReadSaveRecord(SaveReader& in, T& record, std::string& error) {
    std::string problem;
    const std::string& tag = SaveRecordTag<T>(problem);
    if (tag.empty()) return error = problem, false;
    const std::size_t at = in.Position();
    if (in.Next() != SaveReader::Kind::Object || !in.BeginObject())
        return error = fmt::format("expected a {} record, got {}", tag, in.Describe(at)), false;
    const SaveTag type = in.ReadTypeTag();
    if (!type.Is(tag))
        return error = fmt::format("expected \"$type\": \"{}\", got {}", tag,
                                   type.state == SaveTag::State::Missing ? std::string("no \"$type\"")
                                                                         : in.Describe(type.at)),
               false;
    return ReadSaveRecordMembers(in, tag, SaveFields<T>::Of(), record, error);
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
        out.BeginList(SaveListTag<V>());
        for (const auto& element : value)
            WriteSaveValue(out, element);
        out.EndList();
    } else {
        WriteSaveRecord(out, value);
    }
}

// A list {"$type": tag, "$values": [...]}, exactly those two members in either order; each element
// goes to readItem(in, problem), which reads it or says why not. False with `error` "item N: why"
// when an element fails, or with `error` empty when the value is no such list at all.
template <class ReadItem>
bool ReadSaveList(SaveReader& in, std::string_view tag, ReadItem&& readItem, std::string& error) {
    error.clear();
    if (in.Next() != SaveReader::Kind::Object || !in.BeginObject()) return false;
    const SaveTag type = in.ReadTypeTag();
    if (!type.Is(tag)) return false;
    int tags = type.passed ? 1 : 0;
    int lists = 0;
    std::string problem;
    for (std::string_view name; in.NextMember(name);) {
        if (name == "$type") {
            if (++tags > 1 || !in.SkipValue()) return false;
        } else if (name == "$values") {
            if (++lists > 1 || in.Next() != SaveReader::Kind::Array || !in.BeginArray()) return false;
            for (std::size_t index = 0; in.NextElement(); ++index)
                if (!readItem(in, problem)) return error = fmt::format("item {}: {}", index, problem), false;
            if (in.Failed()) return false;
        } else {
            return false;
        }
    }
    return !in.Failed() && tags == 1 && lists == 1;
}

template <class I> bool ReadSaveInteger(SaveReader& in, I& out, std::string& error) {
    const std::size_t at = in.Position();
    SaveNumber number;
    if (in.Next() != SaveReader::Kind::Number || !in.ReadNumber(number) ||
        number.form == SaveNumber::Form::Other)
        return error = fmt::format("expected a whole number, got {}", in.Describe(at)), false;
    if (number.form == SaveNumber::Form::Unsigned) {
        if (number.unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
            return error = fmt::format("{} is too large", number.unsignedValue), false;
        out = static_cast<I>(number.unsignedValue);
        return true;
    }
    if (number.signedValue < std::numeric_limits<I>::min() ||
        number.signedValue > std::numeric_limits<I>::max())
        return error = fmt::format("{} is out of range", number.signedValue), false;
    out = static_cast<I>(number.signedValue);
    return true;
}

template <class V> bool ReadSaveValue(SaveReader& in, V& out, std::string& error) {
    const std::size_t at = in.Position();
    const SaveReader::Kind kind = in.Next();
    if constexpr (std::is_same_v<V, bool>) {
        if (kind != SaveReader::Kind::Bool || !in.ReadBool(out))
            return error = fmt::format("expected true or false, got {}", in.Describe(at)), false;
        return true;
    } else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, std::int64_t>) {
        return ReadSaveInteger(in, out, error);
    } else if constexpr (std::is_enum_v<V>) {
        std::int64_t number = 0;
        if (!ReadSaveInteger(in, number, error)) return false;
        out = static_cast<V>(number);
        return true;
    } else if constexpr (std::is_floating_point_v<V>) {
        SaveNumber number;
        if (kind != SaveReader::Kind::Number || !in.ReadNumber(number))
            return error = fmt::format("expected a number, got {}", in.Describe(at)), false;
        // Straight from the text to the float type, as rounding through a double first would
        // land a step off for some values, and the largest float would seem out of range.
        V value{};
        const char* first = number.text.data();
        if (std::from_chars(first, first + number.text.size(), value).ec == std::errc{})
            return out = value, true;
        if (!(std::abs(number.value) <= static_cast<double>(std::numeric_limits<V>::max())))
            return error = fmt::format("{} is out of range", number.text), false;
        out = static_cast<V>(number.value); // too small for the type: the nearest it has
        return true;
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (kind == SaveReader::Kind::Null && in.ReadNull()) return out.clear(), true; // an empty reference
        if (kind != SaveReader::Kind::String || !in.ReadString(out))
            return error = fmt::format("expected a string, got {}", in.Describe(at)), false;
        return true;
    } else if constexpr (IsSaveList<V>::value) {
        const std::string tag = SaveListTag<V>();
        V elements;
        const auto readItem = [&elements](SaveReader& reader, std::string& problem) {
            typename IsSaveList<V>::Element element{};
            if (!ReadSaveValue(reader, element, problem)) return false;
            elements.push_back(std::move(element));
            return true;
        };
        if (!ReadSaveList(in, tag, readItem, error)) {
            if (error.empty())
                error = fmt::format("expected a list {{\"$type\": \"{}\", \"$values\": [...]}}, got {}", tag,
                                    in.Describe(at));
            return false;
        }
        out = std::move(elements);
        return true;
    } else {
        return ReadSaveRecord(in, out, error);
    }
}

} // namespace game
