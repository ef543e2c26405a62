#pragma once
// The one table where a data-driven class declares its fields: next to its members,
//
//     static void DeclareFields(FieldTable<Door>& table) {
//         table.Field("openTime", &Door::openTime).Field("target", &Door::target);
//     }
//
// The same table serves the scene loader, template instantiation and the runner's `print`.
// Field types: anything with a FieldCodec, enums (as numbers 0 .. DataEnumCount<E> - 1, which
// each such enum specialises beside its declaration), Ref<GameObject> and Ref<a
// component> (`{"ref": "id"}` or `{"ref": "id/child/path"}`, or null), lists of these, and
// records: plain structs with a DeclareFields of their own (JSON objects).

#include "engine/core/Component.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/FieldReadContext.h"
#include "engine/data/ValueText.h"

#include <fmt/format.h>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// How many values an enum read from data as a number has (0 to count - 1); anything else is
// refused. Specialise for every enum that is a data field: struct DataEnumCount<E> { value = N }.
template <class E> struct DataEnumCount;

struct FieldInfo {
    std::string name;
    // Reads the field of `owner` (a pointer to the declaring type) from data.
    std::function<bool(void* owner, const nlohmann::json& in, FieldReadContext& context,
                       const std::string& where, std::string& error)>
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

private:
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
bool ReadFields(const FieldList& fields, void* owner, const nlohmann::json& in, FieldReadContext& context,
                const std::string& where, std::string& error);
std::string RecordText(const FieldList& fields, const void* owner);

template <class V>
bool ReadValue(V& out, const nlohmann::json& in, FieldReadContext& context, const std::string& where,
               std::string& error) {
    if constexpr (IsRefType<V>::value) {
        using Target = typename IsRefType<V>::Target;
        if (in.is_null()) {
            out.Reset();
            return true;
        }
        if (!in.is_object() || !in.contains("ref") || !in["ref"].is_string() || in.size() != 1) {
            error = fmt::format("expected a reference {{\"ref\": \"id\"}} or null, got {}",
                                DescribeFieldValue(in));
            return false;
        }
        const std::string reference = in["ref"].get<std::string>();
        context.Defer(where, [&out, &context, reference](std::string& problem) {
            if constexpr (std::is_same_v<Target, GameObject>) {
                out = context.FindObject(reference);
            } else {
                Target* typed = dynamic_cast<Target*>(context.FindComponent(reference));
                if (!typed)
                    if (GameObject* object = context.FindObject(reference))
                        typed = object->GetComponent<Target>();
                out = typed;
            }
            if (!out) problem = fmt::format("nothing suitable has the id \"{}\" in this file", reference);
            return static_cast<bool>(out);
        });
        return true;
    } else if constexpr (IsVectorType<V>::value) {
        if (!in.is_array()) {
            error = fmt::format("expected a list, got {}", DescribeFieldValue(in));
            return false;
        }
        out.clear();
        out.resize(in.size()); // sized once: deferred references point into it
        for (std::size_t i = 0; i < in.size(); ++i) {
            std::string problem;
            if (!ReadValue(out[i], in[i], context, fmt::format("{}[{}]", where, i), problem)) {
                error = fmt::format("item {}: {}", i, problem);
                return false;
            }
        }
        return true;
    } else if constexpr (DataRecord<V>) {
        return ReadFields(RecordFields<V>(), &out, in, context, where, error);
    } else if constexpr (std::is_enum_v<V>) {
        int number = 0;
        if (!FieldCodec<int>::Read(in, number, error)) return false;
        if (number < 0 || number >= DataEnumCount<V>::value) {
            error =
                fmt::format("expected a choice from 0 to {}, got {}", DataEnumCount<V>::value - 1, number);
            return false;
        }
        out = static_cast<V>(number);
        return true;
    } else {
        return FieldCodec<V>::Read(in, out, error);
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
    } else if constexpr (requires { ToText(value); }) {
        return ToText(value);
    } else {
        return FieldCodec<V>::Write(value).dump(); // a value with no text form of its own: its data form
    }
}

template <class T> template <class V, class C>
requires std::is_base_of_v<C, T> FieldTable<T>
&FieldTable<T>::Field(std::string name, V C::*member) {
    FieldInfo info{std::move(name),
                   [member](void* owner, const nlohmann::json& in, FieldReadContext& context,
                            const std::string& where, std::string& error) {
                       return ReadValue(static_cast<T*>(owner)->*member, in, context, where, error);
                   },
                   [member](const void* owner) { return ValueText(static_cast<const T*>(owner)->*member); },
                   {}};
    if constexpr (IsRefType<V>::value)
        info.target = [member](const void* owner) -> const Object* {
            return (static_cast<const T*>(owner)->*member).Get();
        };
    list_.fields.push_back(std::move(info));
    return *this;
}

} // namespace engine
