/*
 * Builds the JSON text through a cursor into a string that is larger than what has been written so
 * far. A stack of open objects and lists decides where commas, line breaks and indentation go, so
 * callers only open, write and close in matching order. Key starts a member and the next value
 * completes it, while values inside a list separate themselves. The first failure is kept in
 * error_ and later calls still run, so the caller has to ask Failed before using the text.
 */
#include "game/save/SaveWriter.h"

#include "engine/services/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fmt/format.h>

namespace game {

namespace {

// How many leading bytes of `text` stand for themselves in the file: printable ASCII other than
// '"' and '\\'. Eight bytes at a time, as tags, names and IDs are most of a save's text.
std::size_t PlainPrefix(std::string_view text) {
    // Multiplying this by a byte value puts that value in all eight bytes of a word.
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    // A high bit for (at least the first) byte below `limit` (at most 0x80) in the word.
    const auto hasByteBelow = [](std::uint64_t word, std::uint64_t limit) {
        // Subtracting makes a byte below the limit borrow, which sets its high bit; ~word drops
        // bytes that had the bit already. A borrow can also mark a higher byte wrongly, but only
        // above a true match, so the test against zero stays right.
        return (word - kOnes * limit) & ~word & kHighBits;
    };
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        // The XOR turns the sought character into a zero byte, which is the only value below 1: a
        // quote gives 0x22 ^ 0x22 = 0, and 0 - 1 sets the high bit.
        const std::uint64_t special = (word & kHighBits) | hasByteBelow(word, 0x20) |
                                      hasByteBelow(word ^ (kOnes * '"'), 1) |
                                      hasByteBelow(word ^ (kOnes * '\\'), 1);
        if (special != 0) break;
    }
    // Finds the exact byte within the word that stopped the loop above, and checks the last bytes
    // that do not fill a word.
    for (; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\') break;
    }
    return at;
}

} // namespace

void SaveWriter::Reserve(std::size_t bytes) {
    // Resized and not merely reserved, because Room hands out pointers that are written through
    // directly, so the bytes have to lie within the string's size.
    if (text_.size() < bytes) text_.resize(bytes);
}

void SaveWriter::Grow(std::size_t bytes) {
    // Doubling keeps the number of copies low; the second figure covers an empty text, where
    // doubling gives 0, and a piece larger than the doubled room.
    text_.resize(std::max(text_.size() * 2, length_ + bytes + 4096));
}

std::string SaveWriter::TakeText() {
    // Cuts off the unused room, which would otherwise end up in the document as zero bytes.
    text_.resize(length_);
    length_ = 0;
    return std::move(text_);
}

void SaveWriter::Append(std::string_view piece) {
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!piece.empty()) std::memcpy(Room(piece.size()), piece.data(), piece.size());
}

template <class F> void SaveWriter::AppendNumber(F value) {
    char buffer[64];
    const auto [end, problem] = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view written(buffer, static_cast<std::size_t>(end - buffer));
    Append(written);
    // A whole number such as 3 comes out as "3" and becomes "3.0"; "0.5" and "1e+20" already read
    // as floating point and stay as they are. Callers have turned away infinities and NaN before
    // this.
    if (written.find_first_of(".e") == std::string_view::npos) Append(".0");
}

void SaveWriter::NewLine() {
    // Two spaces for each open level: with two levels open this takes 5 bytes, the line break and
    // 4 spaces.
    const std::size_t indent = levels_.size() * 2;
    char* at = Room(1 + indent);
    *at = '\n';
    std::memset(at + 1, ' ', indent);
}

void SaveWriter::BeginValue() {
    if (levels_.empty() || levels_.back().kind != Open::Array) return; // a member's value or the root
    // The comma goes in front of an element, once an earlier one exists, so nothing has to be
    // taken back when the list ends.
    if (levels_.back().count++ > 0) Append(',');
    NewLine();
}

void SaveWriter::Key(std::string_view name) {
    if (levels_.empty() || levels_.back().kind != Open::Object)
        return Fail("a member written outside an object");
    if (levels_.back().count++ > 0) Append(',');
    NewLine();
    Quoted(name);
    Append(": ");
    levels_.back().key = name;
}

void SaveWriter::BeginObject(std::string_view typeTag) {
    BeginValue();
    Append('{');
    // The level is pushed before Key is called, as Key fails unless an object is innermost.
    levels_.push_back({Open::Object, 0, {}});
    Key("$type");
    Quoted(typeTag);
}

void SaveWriter::EndObject() {
    if (levels_.empty() || levels_.back().kind != Open::Object)
        return Fail("an object closed that was not open");
    const bool hasMembers = levels_.back().count > 0;
    levels_.pop_back();
    if (hasMembers) NewLine();
    Append('}');
}

void SaveWriter::BeginArray() {
    BeginValue();
    Append('[');
    levels_.push_back({Open::Array, 0, {}});
}

void SaveWriter::EndArray() {
    if (levels_.empty() || levels_.back().kind != Open::Array) return Fail("a list closed that was not open");
    const bool hasElements = levels_.back().count > 0;
    // Popped before the line break so that the bracket lines up with the line that opened the
    // list. An empty list gets no break and stays "[]".
    levels_.pop_back();
    if (hasElements) NewLine();
    Append(']');
}

void SaveWriter::BeginList(std::string_view typeTag) {
    BeginObject(typeTag);
    Key("$values");
    BeginArray();
}

// Closes in the reverse order of BeginList, which opened the object first and the array inside its
// "$values" member.
void SaveWriter::EndList() {
    EndArray();
    EndObject();
}

void SaveWriter::String(std::string_view value) {
    BeginValue();
    Quoted(value);
}

void SaveWriter::Quoted(std::string_view value) {
    // Nearly every string is plain ASCII with nothing to escape: it goes in with one copy.
    const std::size_t plainPrefix = PlainPrefix(value);
    if (plainPrefix == value.size()) {
        char* at = Room(value.size() + 2);
        at[0] = '"';
        std::memcpy(at + 1, value.data(), value.size());
        at[value.size() + 1] = '"';
        return;
    }
    // The plain prefix is ASCII and so valid already; only the rest needs checking.
    if (!engine::IsValidUtf8(value.substr(plainPrefix))) {
        Fail(fmt::format("the text \"{}\" is not valid UTF-8", value.substr(0, 40)));
        return;
    }
    Append('"');
    Append(value.substr(0, plainPrefix));
    for (const char c : value.substr(plainPrefix)) {
        switch (c) {
        case '"':
            Append("\\\"");
            break;
        case '\\':
            Append("\\\\");
            break;
        case '\b':
            Append("\\b");
            break;
        case '\f':
            Append("\\f");
            break;
        case '\n':
            Append("\\n");
            break;
        case '\r':
            Append("\\r");
            break;
        case '\t':
            Append("\\t");
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                Append(fmt::format("\\u{:04x}", static_cast<unsigned>(c)));
            else
                Append(c);
        }
    }
    Append('"');
}

void SaveWriter::Bool(bool value) {
    BeginValue();
    Append(value ? "true" : "false");
}

void SaveWriter::Int(std::int64_t value) {
    BeginValue();
    char buffer[24];
    const auto [end, problem] = std::to_chars(buffer, buffer + sizeof buffer, value);
    Append(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void SaveWriter::Float(float value) {
    BeginValue();
    // JSON has no way to write an infinity or NaN.
    if (!std::isfinite(value)) return Fail(fmt::format("a number is not finite ({})", value));
    AppendNumber(value);
}

void SaveWriter::Double(double value) {
    BeginValue();
    if (!std::isfinite(value)) return Fail(fmt::format("a number is not finite ({})", value));
    AppendNumber(value);
}

void SaveWriter::Null() {
    BeginValue();
    Append("null");
}

void SaveWriter::Fail(std::string message) {
    if (!error_.empty()) return;
    std::string where;
    // Builds the path from the outermost level inwards. Keys that start with '$' belong to the
    // layout and would only clutter it, and array levels have no key.
    for (const Level& level : levels_)
        if (level.kind == Open::Object && !level.key.empty() && !level.key.starts_with('$'))
            where += fmt::format("{}\"{}\"", where.empty() ? "" : " > ", level.key);
    error_ = where.empty() ? std::move(message) : fmt::format("{}: {}", where, message);
}

} // namespace game
