#pragma once
// A text in the element's rectangle: the string (with the markup of RichText.h when richText is
// on, and '\n' for line breaks), a font and size in canvas units, a colour whose alpha fades the
// whole text, and where in the rectangle the lines sit. Runs() gives the styled runs to draw.

#include "engine/data/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

template <> struct EnumNames<TextAnchor> {
    static constexpr std::string_view names[] = {"upperLeft",  "upperCenter",  "upperRight",
                                                 "middleLeft", "middleCenter", "middleRight",
                                                 "lowerLeft",  "lowerCenter",  "lowerRight"};
};

class Text : public Graphic {
public:
    std::string text;
    std::string font = "Default";
    int fontSize = 14;
    float lineSpacing = 1;
    bool richText = true;

    static void DeclareFields(FieldTable<Text>& table);

    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }

    // The runs of the current text and colour (parsed again only when either changed).
    const std::vector<TextRun>& Runs() const;
    // The text as shown, without markup.
    std::string ShownText() const { return RunsText(Runs()); }

private:
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    mutable std::vector<TextRun> runs_;
    mutable std::string parsedText_;
    mutable Color parsedColor_{-1, -1, -1, -1};
    mutable bool parsedRichText_ = false;
};

} // namespace engine
