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

    // Room for a document of about `bytes`, so that the text is not copied as it grows.
    void Reserve(std::size_t bytes);
    std::string_view Text() const { return {text_.data(), length_}; }
    std::string TakeText();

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
    void Quoted(std::string_view value);
    // Shortest text that reads back to the same number, with ".0" when it would read as a whole one.
    template <class F> void AppendNumber(F value);

    // The next `bytes` of the text, to write into. The text is written through a cursor into
    // room made ahead, not appended piece by piece: appending showed as a third of a save.
    char* Room(std::size_t bytes) {
        if (text_.size() - length_ < bytes) Grow(bytes);
        char* at = text_.data() + length_;
        length_ += bytes;
        return at;
    }
    void Append(std::string_view piece);
    void Append(char c) { *Room(1) = c; }
    // Rare (the document reserves its room), and kept out of line so that Room stays small.
    [[gnu::cold, gnu::noinline]] void Grow(std::size_t bytes);

    std::string text_; // the text is its first length_ bytes; the rest is room
    std::size_t length_ = 0;
    std::vector<Level> levels_;
    std::string error_;
};

} // namespace game
