#pragma once
// The one table where a data-driven class declares its fields: next to its members,
//
//     static void DeclareFields(FieldTable<Door>& table) {
//         table.Field("openTime", &Door::openTime).Field("target", &Door::target);
//     }
//
// The same table serves the scene loader, template instantiation and the runner's `print`.
// Field types: anything with a FieldCodec, enums with EnumNames (by name, or by number where
// older data holds one), Ref<GameObject> and Ref<a component> (`{"ref": "id"}` or
// `{"ref": "id/child/path"}`, or null), lists of these, and records: plain structs with a
// DeclareFields of their own (JSON objects). Every component header includes this one, so it
// only declares the JSON; what looks into a value lives in FieldTable.cpp and FieldCodec.cpp.

#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/data/EnumNames.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/FieldReadContext.h"
#include "engine/data/ValueText.h"

#include <array>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

struct FieldInfo {
    std::string name;
    // Reads the field of `owner` (a pointer to the declaring type) from data; `where` names the
    // field for a reference that is settled later.
    std::function<Result<void>(void* owner, const nlohmann::json& in, FieldReadContext& context,
                               const std::string& where)>
        read;
    std::function<std::string(const void* owner)> text;
    // Reference fields only (empty for the rest): the object or component referred to now, or
    // null when the reference is empty or its target is gone.
    std::function<const Object*(const void* owner)> target;
};

struct FieldList {
    std::vector<FieldInfo> fields;
    const FieldInfo* Find(std::string_view name) const {
        for (const FieldInfo& field : fields)
            if (field.name == name) return &field;
        return nullptr;
    }
};

template <class T> class FieldTable {
public:
    explicit FieldTable(FieldList& list) : list_(list) {}

    template <class V, class C>
    requires std::is_base_of_v<C, T> FieldTable& Field(std::string name, V C::*member);
    // One element of an array member, declared as a field of its own name.
    template <class V, std::size_t N, class C>
    requires std::is_base_of_v<C, T> FieldTable& ElementField(std::string name, std::array<V, N> C::*member,
                                                              std::size_t index);
    // A value worked out from others: shown by the inspector and `print`, refused in data.
    template <class Getter> FieldTable& ReadOnlyField(std::string name, Getter getter);

private:
    // `access` gives the field of a T, and of a const T as const.
    template <class Access> void Add(std::string name, Access access);

    FieldList& list_;
};

template <class T>
concept DataRecord = requires(FieldTable<T>& table) {
    T::DeclareFields(table);
}
&&!std::is_base_of_v<Component, T>;

template <class T> struct IsRefType : std::false_type {};
template <class T> struct IsRefType<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVectorType : std::false_type {};
template <class T> struct IsVectorType<std::vector<T>> : std::true_type { using Element = T; };

// The field list of a record type, made once.
template <DataRecord T> const FieldList& RecordFields() {
    static const FieldList list = [] {
        FieldList fields;
        FieldTable<T> table(fields);
        T::DeclareFields(table);
        return fields;
    }();
    return list;
}

// Reads the fields named in a JSON object into `owner`; an unknown name is an error.
Result<void> ReadFields(const FieldList& fields, void* owner, const nlohmann::json& in,
                        FieldReadContext& context, const std::string& where);
std::string RecordText(const FieldList& fields, const void* owner);

// The steps of ReadValue that look into the JSON. A reference's id ({"ref": "id"}; none for
// null); a list's length; an enum value's position in its names, given as a name or a number.
Result<std::optional<std::string>> ReadReferenceId(const nlohmann::json& in);
Result<std::size_t> ReadListLength(const nlohmann::json& in);
Result<int> ReadEnumIndex(const nlohmann::json& in, std::span<const std::string_view> names);

template <class V>
Result<void> ReadValue(V& out, const nlohmann::json& in, FieldReadContext& context,
                       const std::string& where) {
    if constexpr (IsRefType<V>::value) {
        using Target = typename IsRefType<V>::Target;
        Result<std::optional<std::string>> id = ReadReferenceId(in);
        if (!id) return Fail(std::move(id.error));
        if (!*id) {
            out.Reset();
            return {};
        }
        context.Defer(where, [&out, &context, reference = std::move(**id)](std::string& problem) {
            if constexpr (std::is_same_v<Target, GameObject>) {
                out = context.FindObject(reference);
            } else {
                Target* typed = dynamic_cast<Target*>(context.FindComponent(reference));
                if (!typed)
                    if (GameObject* object = context.FindObject(reference))
                        typed = object->GetComponent<Target>();
                out = typed;
            }
            if (!out) problem = "nothing suitable has the id \"" + reference + "\" in this file";
            return static_cast<bool>(out);
        });
        return {};
    } else if constexpr (IsVectorType<V>::value) {
        const Result<std::size_t> length = ReadListLength(in);
        if (!length) return Fail(length.error);
        out.clear();
        out.resize(*length); // sized once: deferred references point into it
        for (std::size_t i = 0; i < *length; ++i) {
            const std::string index = std::to_string(i);
            const Result<void> item =
                ReadValue(out[i], JsonListItem(in, i), context, where + "[" + index + "]");
            if (!item) return Fail("item " + index + ": " + item.error);
        }
        return {};
    } else if constexpr (DataRecord<V>) {
        return ReadFields(RecordFields<V>(), &out, in, context, where);
    } else if constexpr (std::is_enum_v<V>) {
        static_assert(NamedEnum<V>, "an enum field needs its EnumNames beside the enum's declaration");
        const Result<int> index = ReadEnumIndex(in, EnumNames<V>::names);
        if (!index) return Fail(index.error);
        out = static_cast<V>(*index);
        return {};
    } else {
        std::string error;
        if (!FieldCodec<V>::Read(in, out, error)) return Fail(std::move(error));
        return {};
    }
}

template <class V> std::string ValueText(const V& value) {
    if constexpr (IsVectorType<V>::value) {
        std::string text = "[";
        for (std::size_t i = 0; i < value.size(); ++i)
            text += (i ? ", " : "") + ValueText(value[i]);
        return text + "]";
    } else if constexpr (DataRecord<V>) {
        return RecordText(RecordFields<V>(), &value);
    } else {
        return ToText(value);
    }
}

template <class T> template <class Access> void FieldTable<T>::Add(std::string name, Access access) {
    using V = std::remove_reference_t<decltype(access(std::declval<T&>()))>;
    FieldInfo info{
        std::move(name),
        [access](void* owner, const nlohmann::json& in, FieldReadContext& context, const std::string& where) {
            return ReadValue(access(*static_cast<T*>(owner)), in, context, where);
        },
        [access](const void* owner) { return ValueText(access(*static_cast<const T*>(owner))); },
        {}};
    if constexpr (IsRefType<V>::value)
        info.target = [access](const void* owner) -> const Object* {
            return access(*static_cast<const T*>(owner)).Get();
        };
    list_.fields.push_back(std::move(info));
}

template <class T> template <class V, class C>
requires std::is_base_of_v<C, T> FieldTable<T>
&FieldTable<T>::Field(std::string name, V C::*member) {
    Add(
        std::move(name), [member](auto& owner) -> auto& { return owner.*member; });
    return *this;
}

template <class T> template <class V, std::size_t N, class C>
requires std::is_base_of_v<C, T> FieldTable<T>
&FieldTable<T>::ElementField(std::string name, std::array<V, N> C::*member, std::size_t index) {
    Add(
        std::move(name), [ member, index ](auto& owner) -> auto& { return (owner.*member)[index]; });
    return *this;
}

template <class T> template <class Getter>
FieldTable<T>& FieldTable<T>::ReadOnlyField(std::string name, Getter getter) {
    FieldInfo info{name,
                   [name](void*, const nlohmann::json&, FieldReadContext&, const std::string& where) -> Result<void> {
                       return Fail(where + ": " + name + " is worked out by the game and cannot be set");
                   },
                   [getter](const void* owner) { return ValueText(getter(*static_cast<const T*>(owner))); },
                   {}};
    list_.fields.push_back(std::move(info));
    return *this;
}

} // namespace engine
