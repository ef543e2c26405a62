#pragma once
// Writes a save document in its one exact layout: JSON indented by two spaces, one member per
// line, "$type" first in every object, lists as {"$type", "$values"}, floats in their shortest
// round-trip form with ".0" on whole numbers. The first value it cannot write faithfully (a float
// that is not finite, a string that is not UTF-8) makes it fail; the text is then not to be used.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SaveWriter {
public:
    // An object whose first member is "$type": typeTag.
    void BeginObject(std::string_view typeTag);
    void EndObject();
    // The next member of the open object; its value follows.
    void Key(std::string_view name);
    // A list: {"$type": typeTag, "$values": [ ... ]}; its elements follow.
    void BeginList(std::string_view typeTag);
    void EndList();

    void String(std::string_view value);
    void Bool(bool value);
    void Int(std::int64_t value);
    void Float(float value);
    void Double(double value);
    void Null();

    // Marks the document as unusable; the first message stays, naming where it was ("hero" >
    // "0GridCrawlerController" > "position" > "x").
    void Fail(std::string message);
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }

    const std::string& Text() const { return text_; }
    std::string TakeText() { return std::move(text_); }

private:
    enum class Open : std::uint8_t { Object, Array };
    struct Level {
        Open kind;
        std::size_t count = 0;
        std::string_view key; // the member being written; its text lives as long as the writing
    };
    void BeginValue();
    void NewLine();
    void BeginArray();
    void EndArray();

    std::string text_;
    std::vector<Level> levels_;
    std::string error_;
};

} // namespace game
