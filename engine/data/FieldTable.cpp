#include "engine/data/FieldTable.h"

namespace engine {

bool ReadFields(const FieldList& fields, void* owner, const nlohmann::json& in, FieldReadContext& context,
                const std::string& where, std::string& error) {
    if (!in.is_object()) {
        error = fmt::format("expected an object of fields, got {}", DescribeFieldValue(in));
        return false;
    }
    for (const auto& [name, value] : in.items()) {
        const FieldInfo* field = fields.Find(name);
        if (!field) {
            error = fmt::format("unknown field \"{}\"", name);
            return false;
        }
        std::string problem;
        const std::string fieldWhere = fmt::format("{}, field \"{}\"", where, name);
        if (!field->read(owner, value, context, fieldWhere, problem)) {
            error = fmt::format("field \"{}\": {}", name, problem);
            return false;
        }
    }
    return true;
}

std::string RecordText(const FieldList& fields, const void* owner) {
    std::string text = "{";
    for (std::size_t i = 0; i < fields.fields.size(); ++i) {
        if (i) text += ", ";
        text += fields.fields[i].name + " = " + fields.fields[i].text(owner);
    }
    return text + "}";
}

} // namespace engine
