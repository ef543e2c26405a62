#include "game/save/SaveWriter.h"

#include "engine/services/Crypto.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace game {

namespace {

// Shortest text that reads back to the same number, with ".0" when it would read as a whole one.
template <class F> void AppendNumber(std::string& text, F value) {
    char buffer[64];
    const auto [end, problem] = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view written(buffer, static_cast<std::size_t>(end - buffer));
    text += written;
    if (written.find_first_of(".e") == std::string_view::npos) text += ".0";
}

} // namespace

void SaveWriter::NewLine() {
    text_ += '\n';
    text_.append(levels_.size() * 2, ' ');
}

void SaveWriter::BeginValue() {
    if (levels_.empty() || levels_.back().kind != Open::Array) return; // a member's value or the root
    if (levels_.back().count++ > 0) text_ += ',';
    NewLine();
}

void SaveWriter::Key(std::string_view name) {
    if (levels_.empty() || levels_.back().kind != Open::Object)
        return Fail("a member written outside an object");
    if (levels_.back().count++ > 0) text_ += ',';
    NewLine();
    String(name);
    text_ += ": ";
    levels_.back().key = name;
}

void SaveWriter::BeginObject(std::string_view typeTag) {
    BeginValue();
    text_ += '{';
    levels_.push_back({Open::Object, 0, {}});
    Key("$type");
    String(typeTag);
}

void SaveWriter::EndObject() {
    if (levels_.empty() || levels_.back().kind != Open::Object)
        return Fail("an object closed that was not open");
    const bool hasMembers = levels_.back().count > 0;
    levels_.pop_back();
    if (hasMembers) NewLine();
    text_ += '}';
}

void SaveWriter::BeginArray() {
    BeginValue();
    text_ += '[';
    levels_.push_back({Open::Array, 0, {}});
}

void SaveWriter::EndArray() {
    if (levels_.empty() || levels_.back().kind != Open::Array) return Fail("a list closed that was not open");
    const bool hasElements = levels_.back().count > 0;
    levels_.pop_back();
    if (hasElements) NewLine();
    text_ += ']';
}

void SaveWriter::BeginList(std::string_view typeTag) {
    BeginObject(typeTag);
    Key("$values");
    BeginArray();
}

void SaveWriter::EndList() {
    EndArray();
    EndObject();
}

void SaveWriter::String(std::string_view value) {
    BeginValue();
    if (!engine::IsValidUtf8(value)) {
        Fail(fmt::format("the text \"{}\" is not valid UTF-8", value.substr(0, 40)));
        return;
    }
    text_ += '"';
    for (const char c : value) {
        switch (c) {
        case '"':
            text_ += "\\\"";
            break;
        case '\\':
            text_ += "\\\\";
            break;
        case '\b':
            text_ += "\\b";
            break;
        case '\f':
            text_ += "\\f";
            break;
        case '\n':
            text_ += "\\n";
            break;
        case '\r':
            text_ += "\\r";
            break;
        case '\t':
            text_ += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                text_ += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
            else
                text_ += c;
        }
    }
    text_ += '"';
}

void SaveWriter::Bool(bool value) {
    BeginValue();
    text_ += value ? "true" : "false";
}

void SaveWriter::Int(std::int64_t value) {
    BeginValue();
    text_ += fmt::format("{}", value);
}

void SaveWriter::Float(float value) {
    BeginValue();
    if (!std::isfinite(value)) return Fail(fmt::format("a number is not finite ({})", value));
    AppendNumber(text_, value);
}

void SaveWriter::Double(double value) {
    BeginValue();
    if (!std::isfinite(value)) return Fail(fmt::format("a number is not finite ({})", value));
    AppendNumber(text_, value);
}

void SaveWriter::Null() {
    BeginValue();
    text_ += "null";
}

void SaveWriter::Fail(std::string message) {
    if (!error_.empty()) return;
    std::string where;
    for (const Level& level : levels_)
        if (level.kind == Open::Object && !level.key.empty() && !level.key.starts_with('$'))
            where += fmt::format("{}\"{}\"", where.empty() ? "" : " > ", level.key);
    error_ = where.empty() ? std::move(message) : fmt::format("{}: {}", where, message);
}

} // namespace game
