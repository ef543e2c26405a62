#pragma once
// Reads a save document's text token by token, straight into the records, with no document tree
// in between. It takes exactly standard JSON (strings checked as UTF-8, no comments, no trailing
// commas, one value and whitespace around it); the first fault stops it with the line and column.
// Names and strings it hands out as views last until the next read of the same kind.
// Kept in this header so that every program reading saves (the game, the fuzz target) has it.

#include "engine/services/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace game {

// A number as the file spells it: a whole number that fits 64 bits keeps its exact value.
struct SaveNumber {
    enum class Form : std::uint8_t { Unsigned, Signed, Other };
    Form form = Form::Unsigned;
    std::uint64_t unsignedValue = 0; // for Unsigned (no sign)
    std::int64_t signedValue = 0;    // for Signed (a leading '-')
    double value = 0;                // for every form
    std::string_view text;           // as written, until the next read
};

// An object's "$type" member as ReadTypeTag found it.
struct SaveTag {
    enum class State : std::uint8_t { Text, Missing, NotText };
    State state = State::Missing;
    std::string_view text; // for Text
    std::size_t at = 0;    // where its value starts, to describe it
    bool passed = false;   // the reader stands after it (it was the first member)

    bool Is(std::string_view expected) const { return state == State::Text && text == expected; }
};

class SaveReader {
public:
    enum class Kind : std::uint8_t { Object, Array, String, Number, Bool, Null, End, Invalid };

    explicit SaveReader(std::string_view text) : text_(text) {
        // A byte order mark before the document is allowed, as JSON readers do.
        if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
    }

    // The kind of the next value, judged by its first character.
    Kind Next() {
        SkipSpace();
        if (pos_ >= text_.size()) return Kind::End;
        switch (text_[pos_]) {
        case '{':
            return Kind::Object;
        case '[':
            return Kind::Array;
        case '"':
            return Kind::String;
        case 't':
        case 'f':
            return Kind::Bool;
        case 'n':
            return Kind::Null;
        case '-':
            return Kind::Number;
        default:
            return text_[pos_] >= '0' && text_[pos_] <= '9' ? Kind::Number : Kind::Invalid;
        }
    }
    // Where the next value starts (to describe it later).
    std::size_t Position() {
        SkipSpace();
        return pos_;
    }

    bool BeginObject() { return Open('{'); }
    // The next member's name, or false at the object's end (its '}' read) or at a fault.
    bool NextMember(std::string_view& name) {
        if (!AnotherItem('}', "',' or '}' after a member")) return false;
        SkipSpace();
        if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("expected a member name in quotes");
        if (!ScanString(name, nameBuffer_)) return false;
        return Expect(':');
    }
    bool BeginArray() { return Open('['); }
    // Whether another element follows, or false at the array's end (its ']' read) or at a fault.
    bool NextElement() { return AnotherItem(']', "',' or ']' after an element"); }

    // Right after BeginObject: the object's first "$type" member. When that is the first member
    // the reader stands after it; otherwise it looks ahead and comes back, and the caller skips
    // "$type" members as it meets them.
    SaveTag ReadTypeTag() {
        const std::size_t members = pos_;
        SaveTag tag;
        bool firstMember = true;
        for (std::string_view name; NextMember(name); firstMember = false) {
            if (name != "$type") {
                if (!SkipValue()) break;
                continue;
            }
            tag.at = Position();
            if (Next() != Kind::String) {
                tag.state = SaveTag::State::NotText;
            } else if (ScanString(tag.text, valueBuffer_)) {
                tag.state = SaveTag::State::Text;
                tag.passed = firstMember;
            }
            break;
        }
        if (!tag.passed) {
            pos_ = members;
            first_ = true;
        }
        return tag;
    }

    bool ReadString(std::string_view& value) {
        SkipSpace();
        if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("expected a string");
        return ScanString(value, valueBuffer_);
    }
    bool ReadString(std::string& value) {
        std::string_view view;
        if (!ReadString(view)) return false;
        value.assign(view);
        return true;
    }
    bool ReadBool(bool& value) {
        SkipSpace();
        if (Literal("true")) return value = true, true;
        if (Literal("false")) return value = false, true;
        return Fail("expected true or false");
    }
    bool ReadNull() {
        SkipSpace();
        return Literal("null") || Fail("expected null");
    }
    bool ReadNumber(SaveNumber& number);

    // Steps over one value of any kind, checking it all the same.
    bool SkipValue();
    // The value that starts at `from`, compact and cut to 40 characters, for messages.
    std::string Describe(std::size_t from);

    // Only whitespace is left.
    bool AtEnd() {
        SkipSpace();
        return pos_ >= text_.size();
    }
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // What the reading stepped over without refusing the file (members this build does not know),
    // each saying what it was and where; the callers put the record's names in front.
    void NoteSkipped(std::string what) { skipped_.push_back(std::move(what)); }
    std::vector<std::string>& Skipped() { return skipped_; }
    // Stops the reading at the current place; the first fault's message stays. Always false.
    bool Fail(std::string_view what);

    // Why `text` is not one JSON value, or "" when it is.
    static std::string SyntaxProblem(std::string_view text) {
        SaveReader reader(text);
        if (reader.SkipValue() && !reader.AtEnd()) reader.Fail("more text after the document's end");
        return reader.error_;
    }

private:
    void SkipSpace() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
            ++pos_;
        }
    }
    bool Expect(char c, std::string_view what = {}) {
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return what.empty() ? Fail(fmt::format("expected '{}'", c)) : Fail(fmt::format("expected {}", what));
    }
    bool Open(char bracket) {
        if (!Expect(bracket)) return false;
        first_ = true;
        return true;
    }
    // Whether the open object or array goes on: false at its closing bracket (read) or at a fault.
    bool AnotherItem(char close, std::string_view separatorExpected) {
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == close) {
            ++pos_;
            first_ = false;
            return false;
        }
        if (!first_ && !Expect(',', separatorExpected)) return false;
        first_ = false;
        return true;
    }
    bool Literal(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }
    bool ScanString(std::string_view& value, std::string& buffer);
    bool ReadEscape(std::string& buffer);
    bool ReadHex4(char32_t& unit);

    std::string_view text_;
    std::size_t pos_ = 0;
    bool first_ = false;      // the open object or array has had no member or element yet
    std::string nameBuffer_;  // member names that needed decoding
    std::string valueBuffer_; // strings that needed decoding
    std::string error_;
    std::vector<std::string> skipped_;
};

// ---- the less common paths ----------------------------------------------------------------------

inline bool SaveReader::Fail(std::string_view what) {
    if (!error_.empty()) return false;
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i)
        if (text_[i] == '\n') ++line, lineStart = i + 1;
    error_ = fmt::format("line {}, column {}: {}", line, pos_ - lineStart + 1, what);
    return false;
}

inline bool SaveReader::ScanString(std::string_view& value, std::string& buffer) {
    ++pos_; // the opening quote
    bool decoded = false;
    for (;;) {
        // A run of characters that stand for themselves: most strings are one run.
        const std::size_t runStart = pos_;
        bool wide = false;
        while (pos_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"' || c == '\\' || c < 0x20) break;
            wide = wide || c >= 0x80;
            ++pos_;
        }
        const std::string_view run = text_.substr(runStart, pos_ - runStart);
        if (wide && !engine::IsValidUtf8(run)) {
            pos_ = runStart;
            return Fail("a string that is not valid UTF-8");
        }
        if (pos_ >= text_.size()) return Fail("a string that is not closed");
        const char stop = text_[pos_];
        if (stop == '"') {
            ++pos_;
            if (!decoded) {
                value = run;
            } else {
                buffer += run;
                value = buffer;
            }
            return true;
        }
        if (stop != '\\') return Fail("a control character inside a string (write it as an escape)");
        if (decoded) {
            buffer += run;
        } else {
            buffer.assign(run);
            decoded = true;
        }
        if (!ReadEscape(buffer)) return false;
    }
}

inline bool SaveReader::ReadHex4(char32_t& unit) {
    if (text_.size() - pos_ < 4) return Fail("a \\u escape without four hex digits");
    unit = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = text_[pos_];
        char32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<char32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<char32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<char32_t>(c - 'A' + 10);
        else
            return Fail("a \\u escape without four hex digits");
        unit = unit << 4 | digit;
        ++pos_;
    }
    return true;
}

inline bool SaveReader::ReadEscape(std::string& buffer) {
    ++pos_; // the backslash
    if (pos_ >= text_.size()) return Fail("a string that is not closed");
    const char kind = text_[pos_++];
    switch (kind) {
    case '"':
    case '\\':
    case '/':
        buffer += kind;
        return true;
    case 'b':
        buffer += '\b';
        return true;
    case 'f':
        buffer += '\f';
        return true;
    case 'n':
        buffer += '\n';
        return true;
    case 'r':
        buffer += '\r';
        return true;
    case 't':
        buffer += '\t';
        return true;
    case 'u':
        break;
    default:
        --pos_;
        return Fail(fmt::format("an unknown escape \\{}", kind));
    }
    char32_t code = 0;
    if (!ReadHex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a \\u escape of a lone low surrogate");
    if (code >= 0xD800 && code <= 0xDBFF) {
        // Above the first 65,536 characters: a pair of escapes.
        char32_t low = 0;
        if (!text_.substr(pos_).starts_with("\\u")) return Fail("a high surrogate without its low one");
        pos_ += 2;
        if (!ReadHex4(low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return Fail("a high surrogate without its low one");
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    if (code < 0x80) {
        buffer += static_cast<char>(code);
    } else if (code < 0x800) {
        buffer += static_cast<char>(0xC0 | code >> 6);
        buffer += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        buffer += static_cast<char>(0xE0 | code >> 12);
        buffer += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        buffer += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        buffer += static_cast<char>(0xF0 | code >> 18);
        buffer += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        buffer += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        buffer += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
}

inline bool SaveReader::ReadNumber(SaveNumber& number) {
    SkipSpace();
    const std::size_t start = pos_;
    const auto digitAt = [&](std::size_t at) {
        return at < text_.size() && text_[at] >= '0' && text_[at] <= '9';
    };
    std::size_t at = pos_;
    const bool negative = at < text_.size() && text_[at] == '-';
    if (negative) ++at;
    if (!digitAt(at)) return pos_ = at, Fail("expected a number");
    if (text_[at] == '0')
        ++at; // no leading zeros
    else
        while (digitAt(at))
            ++at;
    bool whole = true;
    if (at < text_.size() && text_[at] == '.') {
        whole = false;
        if (!digitAt(++at)) return pos_ = at, Fail("expected a digit after the decimal point");
        while (digitAt(at))
            ++at;
    }
    if (at < text_.size() && (text_[at] == 'e' || text_[at] == 'E')) {
        whole = false;
        ++at;
        if (at < text_.size() && (text_[at] == '+' || text_[at] == '-')) ++at;
        if (!digitAt(at)) return pos_ = at, Fail("expected a digit in the exponent");
        while (digitAt(at))
            ++at;
    }
    pos_ = at;
    const char* first = text_.data() + start;
    const char* last = text_.data() + at;
    number.text = std::string_view(first, static_cast<std::size_t>(last - first));
    if (whole && negative) {
        if (std::from_chars(first, last, number.signedValue).ec == std::errc{}) {
            number.form = SaveNumber::Form::Signed;
            number.value = static_cast<double>(number.signedValue);
            return true;
        }
    } else if (whole) {
        if (std::from_chars(first, last, number.unsignedValue).ec == std::errc{}) {
            number.form = SaveNumber::Form::Unsigned;
            number.value = static_cast<double>(number.unsignedValue);
            return true;
        }
    }
    // Any other number, or a whole one too large for 64 bits, as JSON readers do.
    number.form = SaveNumber::Form::Other;
    if (std::from_chars(first, last, number.value).ec == std::errc::result_out_of_range) {
        // Too small for a double reads as (nearly) zero; too large is no number at all.
        number.value = std::strtod(std::string(first, last).c_str(), nullptr);
        if (!std::isfinite(number.value)) return pos_ = start, Fail("a number too large for a double");
    }
    return true;
}

inline bool SaveReader::SkipValue() {
    // Without recursion, so that no nesting in a file can exhaust the stack.
    std::string open; // the closing brackets of the containers inside the value, innermost last
    for (;;) {
        switch (Next()) {
        case Kind::Object:
            if (!BeginObject()) return false;
            open += '}';
            break;
        case Kind::Array:
            if (!BeginArray()) return false;
            open += ']';
            break;
        case Kind::String: {
            std::string_view unused;
            if (!ReadString(unused)) return false;
            break;
        }
        case Kind::Number: {
            SaveNumber unused;
            if (!ReadNumber(unused)) return false;
            break;
        }
        case Kind::Bool: {
            bool unused = false;
            if (!ReadBool(unused)) return false;
            break;
        }
        case Kind::Null:
            if (!ReadNull()) return false;
            break;
        case Kind::End:
            return Fail("the text ends where a value should be");
        case Kind::Invalid:
            return Fail("expected a value");
        }
        // Close what ends here, up to the container whose next member or element comes next.
        for (;;) {
            if (open.empty()) return true;
            std::string_view name;
            if (open.back() == '}' ? NextMember(name) : NextElement()) break;
            if (Failed()) return false;
            open.pop_back();
        }
    }
}

inline std::string SaveReader::Describe(std::size_t from) {
    pos_ = from;
    SkipValue(); // a fault here is the file's to report, not the description's
    const std::string_view value = text_.substr(from, pos_ - from);
    std::string text;
    bool inString = false;
    bool escaped = false;
    for (const char c : value) {
        if (text.size() > 40) break;
        if (inString) {
            inString = escaped || c != '"';
            escaped = !escaped && c == '\\';
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            continue;
        } else {
            inString = c == '"';
        }
        text += c;
    }
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

} // namespace game
