// The widgets' own rules: fill amounts, text markup, toggles whose handlers set each other,
// toggle groups, and slider values.

#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <limits>

using namespace engine;

namespace ui_testing {
namespace {

using WidgetTest = UiFixture;

// Exercises single widgets through their setters and, for the slider, through the pointer. Most
// tests follow one pattern: add the component, attach a listener that records calls, change the
// value, then compare both the stored value and the calls heard. The recurring rule is that a
// setter first brings the value into its allowed range and notifies only if the stored value
// really changed, which is also what lets handlers that set each other come to rest. The rich text
// tests need no world and call the parser directly.
TEST_F(WidgetTest, FillAmountStaysWithinZeroAndOne) {
    auto* image = canvasObject->AddComponent<Image>();
    // Pairs of the value set and the value read back. NaN needs its own handling, as an ordinary
    // clamp built on comparisons would pass it through.
    const std::pair<float, float> cases[] = {{-0.5f, 0},
                                             {0, 0},
                                             {0.25f, 0.25f},
                                             {1, 1},
                                             {1.75f, 1},
                                             {std::numeric_limits<float>::quiet_NaN(), 0},
                                             {std::numeric_limits<float>::infinity(), 1}};
    for (const auto& [set, read] : cases) {
        SCOPED_TRACE(set);
        image->SetFillAmount(set);
        EXPECT_EQ(image->FillAmount(), read);
    }
}

// Splits 0xRRGGBBAA into four channels from 0 to 1. For 0xFFA500FF that is red 255 / 255 = 1,
// green 165 / 255, blue 0 and alpha 1.
Color Rgba(unsigned rgba) {
    return {static_cast<float>(rgba >> 24) / 255, static_cast<float>((rgba >> 16) & 255) / 255,
            static_cast<float>((rgba >> 8) & 255) / 255, static_cast<float>(rgba & 255) / 255};
}

TEST(RichTextTest, ColourTagsMakeRunsAndBrokenTagsStayAsText) {
    const Color white{1, 1, 1, 1};
    const Color green = Rgba(0x02C300FF);
    const Color orange = Rgba(0xFFA500FF);
    struct Case {
        const char* what;
        const char* text;
        std::vector<TextRun> runs;
    };
    // A run holds text, colour, line index, bold and italic, the last three defaulting to 0 and
    // false. A line break belongs to no run and only raises the index. Closing a nested tag
    // restores the colour outside it, so "c" is green again. A tag without a partner joins the
    // surrounding text in one run. In the crossed case </b> arrives while the colour tag is
    // innermost, so it stays as text; </color> then matches, and the leading <b> is left unclosed
    // and becomes text as well.
    const Case cases[] = {
        {"plain", "Sword", {{"Sword", white}}},
        {"eight digits, mixed case",
         "<color=#00ADf1FF>Mana</color> +3",
         {{"Mana", Rgba(0x00ADF1FF)}, {" +3", white}}},
        {"six digits", "<color=#FF2E0D>Damage</color>", {{"Damage", Rgba(0xFF2E0DFF)}}},
        {"a name", "<color=orange>Cool Down</color> 1.5s", {{"Cool Down", orange}, {" 1.5s", white}}},
        {"a quoted name", "<color=\"orange\">x</color>", {{"x", orange}}},
        {"nested",
         "<color=#02C300FF>a<color=orange>b</color>c</color>",
         {{"a", green}, {"b", orange}, {"c", green}}},
        {"line breaks", "Level up!\n<color=orange>3</color>", {{"Level up!", white, 0}, {"3", orange, 1}}},
        {"bold and italic", "<b>x</b><i>y</i>", {{"x", white, 0, true}, {"y", white, 0, false, true}}},
        {"bad hex", "<color=#GG0000FF>x</color>", {{"<color=#GG0000FF>x</color>", white}}},
        {"unknown name", "<color=blurple>x</color>", {{"<color=blurple>x</color>", white}}},
        {"never closed", "<color=red>x", {{"<color=red>x", white}}},
        {"closed without opening", "a</color>b", {{"a</color>b", white}}},
        {"no end of tag", "a <color=red x", {{"a <color=red x", white}}},
        {"crossed tags keep the pair that matches",
         "<b><color=red>x</b></color>",
         {{"<b>", white}, {"x</b>", Rgba(0xFF0000FF)}}},
        {"a stray less-than", "1 < 2 <b>bold</b>", {{"1 < 2 ", white}, {"bold", white, 0, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseRichText(c.text, white), c.runs);
    }
}

TEST(RichTextTest, TheTextAlphaFadesColouredRunsAndMarkupCanBeOff) {
    const std::vector<TextRun> faded = ParseRichText("<color=#FF000080>x</color>y", {1, 1, 1, 0.5f});
    // The size is asserted first because the lines below index both runs.
    ASSERT_EQ(faded.size(), 2u);
    // The tag's alpha 0x80 is 128 / 255, about 0.502, and is multiplied by the text's 0.5, giving
    // about 0.251. The run without a tag takes the text's alpha unchanged.
    EXPECT_NEAR(faded[0].color.w, 0.5f * 128 / 255, 1e-6f);
    EXPECT_EQ(faded[1].color.w, 0.5f);
    EXPECT_EQ(ParseRichText("<b>x</b>", {1, 1, 1, 1}, false),
              (std::vector<TextRun>{{"<b>x</b>", {1, 1, 1, 1}}}));
}

TEST_F(WidgetTest, TextRunsFollowTheTextAndItsColour) {
    auto* text = canvasObject->AddComponent<Text>();
    text->text = "Health <color=red>+2</color>\nArmor";
    EXPECT_EQ(text->ShownText(), "Health +2\nArmor");
    // The runs are "Health ", "+2" and, on the second line, "Armor".
    EXPECT_EQ(text->Runs().size(), 3u);
    // Text and colour are plain fields with no setter to announce a change, so Runs has to reflect
    // whatever they hold when it is called.
    text->color = {1, 1, 1, 0};
    EXPECT_EQ(text->Runs()[1].color.w, 0);
    text->text.clear();
    EXPECT_TRUE(text->Runs().empty());
}

// Two toggles of which exactly one is on: each one's handler sets the other to its opposite.
class TogglePairTest : public UiFixture {
protected:
    void SetUp() override {
        arrows = canvasObject->AddComponent<Toggle>();
        touch = canvasObject->AddComponent<Toggle>();
        // The starting state is set quietly, with exactly one toggle on, so both counters begin at
        // zero.
        arrows->SetIsOnWithoutNotify(false);
        touch->SetIsOnWithoutNotify(true);
        arrows->onValueChanged.AddListener([this](bool on) {
            ++arrowsRuns;
            touch->SetIsOn(!on);
        });
        touch->onValueChanged.AddListener([this](bool on) {
            ++touchRuns;
            arrows->SetIsOn(!on);
        });
    }
    Toggle* arrows = nullptr;
    Toggle* touch = nullptr;
    int arrowsRuns = 0;
    int touchRuns = 0;
};

// Turning `arrows` on runs its handler, which turns `touch` off; that handler sets `arrows` to
// true again, which it already is, so nothing more runs. This works only because a toggle stores
// its new value before calling its handlers.
TEST_F(TogglePairTest, TurningOneOnTurnsTheOtherOffAndEachHandlerRunsOnce) {
    arrows->SetIsOn(true);
    EXPECT_TRUE(arrows->IsOn());
    EXPECT_FALSE(touch->IsOn());
    EXPECT_EQ(arrowsRuns, 1);
    EXPECT_EQ(touchRuns, 1);

    touch->SetIsOn(true);
    EXPECT_FALSE(arrows->IsOn());
    EXPECT_TRUE(touch->IsOn());
    EXPECT_EQ(arrowsRuns, 2);
    EXPECT_EQ(touchRuns, 2);
}

TEST_F(TogglePairTest, SettingTheSameValueOrSettingQuietlyRunsNoHandler) {
    touch->SetIsOn(true);
    // The quiet setter skips the handlers, so it can leave both toggles on; keeping the pair
    // consistent is then up to the caller.
    arrows->SetIsOnWithoutNotify(true);
    EXPECT_EQ(arrowsRuns + touchRuns, 0);
    EXPECT_TRUE(touch->IsOn()); // nobody told it
}

// The handlers disagree, so no state satisfies both: a on sets b on, b on sets a off, a off sets b
// off, b off sets a on, and so round again. Each call is nested in the one before, so without a
// limit the stack would run out.
TEST_F(WidgetTest, HandlersThatKeepFlippingEachOtherAreStoppedWithAnError) {
    auto* a = canvasObject->AddComponent<Toggle>();
    auto* b = canvasObject->AddComponent<Toggle>();
    a->SetIsOnWithoutNotify(false);
    b->SetIsOnWithoutNotify(false);
    a->onValueChanged.AddListener([&](bool on) { b->SetIsOn(on); });
    b->onValueChanged.AddListener([&](bool on) { a->SetIsOn(!on); });
    a->SetIsOn(true);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "keep flipping"));
}

TEST_F(WidgetTest, AToggleGroupKeepsExactlyOneOn) {
    auto* group = canvasObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        GameObject* object = world->CreateObject("Option", canvasObject);
        auto* toggle = object->AddComponent<Toggle>();
        // All three start off, which leaves it to the group to choose one.
        toggle->SetIsOnWithoutNotify(false);
        toggle->group = group;
        object->SetActive(false); // join the group through OnEnable, as a loaded scene does
        object->SetActive(true);
        // `i` is captured by value because the loop variable changes, while `changes` is shared by
        // reference. Listeners are attached before the first frame so that the group's own
        // start-up change is counted too.
        toggle->onValueChanged.AddListener([&changes, i](bool) { ++changes[static_cast<std::size_t>(i)]; });
        toggles.push_back(toggle);
    }
    world.Frames(1); // the group's start-up turns the first one on
    EXPECT_TRUE(toggles[0]->IsOn());

    toggles[2]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    toggles[2]->SetIsOn(false); // the last one on stays on
    EXPECT_TRUE(toggles[2]->IsOn());
    // The first toggle changed twice, on at start-up and off when the third was chosen. The third
    // changed once, since the refused switch-off is not reported.
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 1}));

    // With this allowed, the same call that was refused above succeeds and leaves the group with
    // none on.
    group->allowSwitchOff = true;
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(group->ActiveToggles().empty());
}

TEST_F(WidgetTest, SliderValuesStayInRangeAndReportChanges) {
    auto* slider = canvasObject->AddComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float value) { heard.push_back(value); });
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->SetValue(4);
    slider->SetValue(25);
    slider->SetValue(25);
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    // 25 is limited to 10 and heard once, because the second 25 also ends at 10 and changes
    // nothing. NaN is stored as 0 and does count as a change.
    EXPECT_EQ(heard, (std::vector<float>{4, 10, 0}));
    slider->wholeNumbers = true;
    // Whole numbers round to the nearest, so 3.6 becomes 4, and 4 / 10 gives the normalized 0.4.
    slider->SetValue(3.6f);
    EXPECT_EQ(slider->Value(), 4);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.4f);
    // A range given the wrong way round still bounds the value.
    slider->minValue = 10;
    slider->maxValue = 0;
    slider->SetValue(-5);
    EXPECT_EQ(slider->Value(), 0);
    // The value is bounded by the smaller and larger end, but the normalized value still runs from
    // minValue to maxValue: (0 - 10) / (0 - 10) = 1.
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1);
}

TEST_F(WidgetTest, DraggingAcrossASliderSetsItsValueAndStretchesItsFill) {
    RectTransform* track = Panel("Track", canvasObject, {100, 100}, {200, 20}, {0, 0});
    auto* slider = track->gameObject().AddComponent<Slider>();
    RectTransform* fill = Rect("Fill", &track->gameObject(), {0, 0}, {0, 0});
    slider->fillRect = fill;
    slider->SetValueWithoutNotify(0);
    // The track covers x from 100 to 300, so a press at 150 is (150 - 100) / 200 = 0.25 of the
    // way. The press alone sets the value, and the fill follows through its right anchor while
    // spanning the full height.
    Press({150, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_EQ(fill->anchorMax, Vector2(0.25f, 1));
    HoldAt({180, 110});
    // This point is outside the track, yet the slider keeps following the pointer that was pressed
    // on it; (400 - 100) / 200 = 1.5 is limited to 1.
    HoldAt({400, 110}); // past the end
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    Release({400, 110});
}

} // namespace
} // namespace ui_testing
