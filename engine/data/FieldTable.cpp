/*
 * Holds the steps of reading fields that look into the JSON. ReadFields matches each key of an
 * object to a declared field and hands the value to that field's `read`, which may come back here
 * for records, references, lists and enums. The first failure ends the read, and ReadFields puts
 * the field's name in front of the message.
 */
#include "engine/data/FieldTable.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

Result<void> ReadFields(const FieldList& fields, void* owner, const nlohmann::json& in,
                        FieldReadContext& context, const std::string& where) {
    if (!in.is_object())
        return Fail(fmt::format("expected an object of fields, got {}", DescribeFieldValue(in)));
    // Fields absent from the data keep their value, which lets an override give a single field.
    // Fields read before a failing one stay changed.
    for (const auto& [name, value] : in.items()) {
        const FieldInfo* field = fields.Find(name);
        if (!field) return Fail(fmt::format("unknown field \"{}\"", name));
        const Result<void> read =
            field->read(owner, value, context, fmt::format("{}, field \"{}\"", where, name));
        if (!read) return Fail(fmt::format("field \"{}\": {}", name, read.error));
    }
    return {};
}

std::string RecordText(const FieldList& fields, const void* owner) {
    std::string text = "{";
    for (std::size_t i = 0; i < fields.fields.size(); ++i) {
        if (i) text += ", ";
        text += fields.fields[i].name + " = " + fields.fields[i].text(owner);
    }
    return text + "}";
}

Result<std::optional<std::string>> ReadReferenceId(const nlohmann::json& in) {
    if (in.is_null()) return std::optional<std::string>();
    // The size check refuses extra keys beside "ref".
    if (!in.is_object() || in.size() != 1 || !in.contains("ref") || !in["ref"].is_string())
        return Fail(
            fmt::format("expected a reference {{\"ref\": \"id\"}} or null, got {}", DescribeFieldValue(in)));
    return std::optional<std::string>(in["ref"].get<std::string>());
}

Result<std::size_t> ReadListLength(const nlohmann::json& in) {
    if (!in.is_array()) return Fail(fmt::format("expected a list, got {}", DescribeFieldValue(in)));
    return in.size();
}

Result<int> ReadEnumIndex(const nlohmann::json& in, std::span<const std::string_view> names) {
    const auto count = static_cast<int>(names.size());
    if (in.is_string()) {
        const std::string& text = in.get_ref<const std::string&>();
        for (int index = 0; index < count; ++index)
            if (names[static_cast<std::size_t>(index)] == text) return index;
    } else {
        int number = 0;
        std::string notWhole; // the list of names below says more
        // With two names, 1 and 1.0 give index 1, while 2, -1 and 1.5 go on to the error below, as
        // does an unknown string.
        if (FieldCodec<int>::Read(in, number, notWhole) && number >= 0 && number < count) return number;
    }
    std::string allowed;
    for (std::string_view name : names)
        allowed += fmt::format("{}\"{}\"", allowed.empty() ? "" : ", ", name);
    return Fail(fmt::format("expected one of {}, got {}", allowed, DescribeFieldValue(in)));
}

} // namespace engine
