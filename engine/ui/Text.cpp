/*
 * Binds a text element's data fields and keeps its parsed runs until an input changes.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::DeclareFields(FieldTable<Text>& table) {
    DeclareGraphicFields(table);
    table.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("richText", &Text::richText)
        .Field("alignment", &Text::alignment_);
}

const std::vector<TextRun>& Text::Runs() const {
    // The cached colour starts at -1 in each channel, which no ordinary colour equals, so even an
    // empty text is parsed on first use.
    if (text != parsedText_ || color != parsedColor_ || richText != parsedRichText_) {
        runs_ = ParseRichText(text, color, richText);
        parsedText_ = text;
        parsedColor_ = color;
        parsedRichText_ = richText;
    }
    return runs_;
}

} // namespace engine
