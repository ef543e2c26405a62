// Learning the twenty spells from scrolls and casting them from the spell slot: the mana test,
// the cool-down, the timed effects with their texts and the values other parts read, potions,
// and a save in the middle of an effect.

#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/spells/SpellTable.h"
#include "tests/game/spells/SpellHall.h"

#include <optional>

using namespace engine;
using game::HeroCastSpell;
using game::SpellKind;
using testing_support::HallCell;
using testing_support::SpellHall;
using Effect = HeroCastSpell::Effect;

namespace {

// One row per spell. An area or projectile row fills `creates`, a self spell with a timed effect
// fills `starts` and `seconds`, and healing (6) leaves these at their defaults because its result
// is checked on the hero's health instead.
struct SpellCase {
    int number;
    int scroll;
    const char* learned; // the learning message
    SpellKind kind;
    float coolDown;
    float mana;
    const char* creates = nullptr; // the template an area or projectile cast creates
    std::optional<Effect> starts = std::nullopt;
    int seconds = 0;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of SpellCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const SpellCase& spell, std::ostream* out) {
    *out << "spell " << spell.number;
}

class EverySpell : public ::testing::TestWithParam<SpellCase> {};

// Takes one row through the whole path: scroll to book, book to slot, slot to cast, cast to the
// end of the cool-down. The hall is built anew for each row, so mana, cool-down and running
// effects don't carry over.
TEST_P(EverySpell, IsLearnedFromItsScrollChosenAndCast) {
    const SpellCase& spell = GetParam();
    SpellHall hall;
    hall.Read(spell.scroll);
    EXPECT_EQ(hall.Log(), spell.learned);
    EXPECT_EQ(hall.IconOf(spell.scroll), nullptr) << "the scroll is used up";
    EXPECT_TRUE(hall.Book().Owns(spell.number));
    ASSERT_EQ(game::SpellByNumber(spell.number)->kind, spell.kind);

    // Health is set below its maximum before the cast so that healing has room to show: 50 rises
    // to 60, well short of the cap of 100.
    hall.Health().hitPoint = 50;
    hall.Health().maxHitPoint = 100;
    // Choosing and pressing are separate calls here, not the hall's CastSpell, so that the slot's
    // picture can be checked between them. SpellSprite is indexed by the spell number itself,
    // without subtracting one.
    hall.Cast().ChangeActionSprite(spell.number);
    EXPECT_EQ(hall.Cast().image->sprite, hall.Cast().SpellSprite.at(static_cast<std::size_t>(spell.number)));
    hall.PressCastKey();

    EXPECT_TRUE(hall.Cast().isCoolDown);
    EXPECT_EQ(game::GameManager::Instance->coolDownTimerSpellSlot, spell.coolDown);
    // The hall starts with 100 mana, so firebolt leaves 95 and immortality, the dearest at 50,
    // leaves 50. The remainder stays far from the range under 1 that drops to 0.
    EXPECT_FLOAT_EQ(hall.Health().manaPoint, 100 - spell.mana);
    if (spell.creates) {
        EXPECT_NE(hall.Spawned(spell.creates), nullptr) << spell.creates;
    }
    if (spell.starts) {
        EXPECT_TRUE(hall.Cast().IsActive(*spell.starts));
        // Only the two frames of the key press have run, less than a second, so the counter must
        // still hold the full time.
        EXPECT_EQ(hall.Cast().Counter(*spell.starts), spell.seconds);
    }
    if (spell.number == 6) {
        EXPECT_FLOAT_EQ(hall.Health().hitPoint, 60); // healing
    }

    // The extra 0.05 s, three frames at 60 a second, carries the clock past the end, so the check
    // doesn't hang on the exact frame in which the cool-down stops.
    hall.Seconds(spell.coolDown + 0.05);
    EXPECT_FALSE(hall.Cast().isCoolDown);
    EXPECT_EQ(hall.Cast().imageCoolDown->FillAmount(), 0);
}

// Scroll items run in two blocks: spells 1 to 8 are items 22 to 29 (number + 21), spells 9 to 20
// are items 127 to 138 (number + 118). One offset can't serve both, so the rows spell out the
// item.
INSTANTIATE_TEST_SUITE_P(
    SpellTable, EverySpell,
    ::testing::Values(
        SpellCase{1, 22, "You have learned the firebolt spell", SpellKind::Projectile, 2, 5, "FireBoltSpell"},
        SpellCase{2, 23, "You have learned the rage spell", SpellKind::Self, 2, 10, nullptr, Effect::Rage,
                  30},
        SpellCase{3, 24, "You have learned the flame spell", SpellKind::Area, 2, 8, "FlameSpell"},
        SpellCase{4, 25, "You have learned the fireball spell", SpellKind::Projectile, 2, 15,
                  "FireballSpell"},
        SpellCase{5, 26, "You have learned the firerain spell", SpellKind::Area, 10, 25, "FireRainSpell"},
        SpellCase{6, 27, "You have learned the healing spell", SpellKind::Self, 2, 10},
        SpellCase{7, 28, "You have learned the magic rain spell", SpellKind::Area, 10, 18, "MagicRainSpell"},
        SpellCase{8, 29, "You have learned the icebolt spell", SpellKind::Projectile, 2, 8, "IceBoltSpell"},
        SpellCase{9, 127, "You have learned the icespikes spell", SpellKind::Area, 3, 15, "IceSpikesSpell"},
        SpellCase{10, 128, "You have learned the immortality spell", SpellKind::Self, 2, 50, nullptr,
                  Effect::Imortal, 30},
        SpellCase{11, 129, "You have learned the magic footprint spell", SpellKind::Self, 2, 7, nullptr,
                  Effect::MagicFootPrint, 120},
        SpellCase{12, 130, "You have learned the poisonbolt spell", SpellKind::Projectile, 2, 10,
                  "PoisonBoltSpell"},
        SpellCase{13, 131, "You have learned the slow enemy spell", SpellKind::Area, 4, 12, "SlowEnemySpell"},
        SpellCase{14, 132, "You have learned the poison cloud spell", SpellKind::Area, 10, 20,
                  "PoisonCloudSpell"},
        SpellCase{15, 133, "You have learned the earthquake spell", SpellKind::Area, 10, 30,
                  "EarthquakeSpell"},
        SpellCase{16, 134, "You have learned the haste spell", SpellKind::Self, 2, 10, nullptr, Effect::Haste,
                  30},
        SpellCase{17, 135, "You have learned the invisible spell", SpellKind::Self, 2, 20, nullptr,
                  Effect::Invisible, 30},
        SpellCase{18, 136, "You have learned the lightning spell", SpellKind::Area, 2, 12, "LightningSpell"},
        SpellCase{19, 137, "You have learned the magic barrier spell", SpellKind::RaisedArea, 3, 15,
                  "MagicBarrierSpell"},
        SpellCase{20, 138, "You have learned the tornado spell", SpellKind::RaisedArea, 10, 35,
                  "TornadoSpell"}));

// Read asserts that the pickup succeeds, so the scroll does reach the inventory; the refusal comes
// when its icon is used. The icon must then still be there, unlike after a successful lesson.
TEST(SpellCasting, AScrollWithoutTheBookStaysAndTeachesNothing) {
    SpellHall hall(false);
    hall.Read(24);
    EXPECT_EQ(hall.Log(), "You need a spellbook to learn this spell");
    EXPECT_NE(hall.IconOf(24), nullptr);
    EXPECT_FALSE(hall.Book().Owns(3));
    EXPECT_EQ(hall.TimesPlayed("SpellFail"), 1);
}

// 0 and 21 lie just outside the valid numbers 1 to 20. The log is compared whole, so a new message
// has to replace the last one, not be added to it.
TEST(SpellCasting, WrongNumbersAndScrollsAreToldInTheInventoryLog) {
    SpellHall hall;
    hall.CastSpell(0);
    EXPECT_EQ(hall.Log(), "Unknown spell! 0");
    hall.CastSpell(21);
    EXPECT_EQ(hall.Log(), "Unknown spell! 21");
    EXPECT_FALSE(hall.Cast().isCoolDown);
    // Called on the book directly, so the unknown type reaches it without an inventory item having
    // to exist for it.
    hall.Book().ScrollEnable(99);
    EXPECT_EQ(hall.Log(), "Unknown Scroll Type99");
}

// The mana test lets through half a point short of the cost; a refusal plays "SpellFail", says
// so, and starts no cool-down. A spell that passes takes its cost (the rest drops to 0 under 1).
TEST(SpellCasting, ManaMayFallHalfAPointShortOfTheCost) {
    // The pairs sit on both sides of the limit. Healing at 9.5 mana passes, and 9.5 - 10 = -0.5 is
    // under 1 and becomes 0; at 9.4 it is refused and the 9.4 stays untouched.
    struct Case {
        int spell;
        float mana;
        bool casts;
        float manaAfter;
    } cases[] = {
        {6, 9.5f, true, 0},                         // healing costs 10
        {6, 9.4f, false, 9.4f}, {3, 7.5f, true, 0}, // flame's template takes 8
        {3, 7.4f, false, 7.4f}, {16, 30, true, 20}, // haste costs 10
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "spell " << test.spell << " at " << test.mana << " mana");
        // A new hall per case keeps the "SpellFail" count and the message line from carrying over
        // from the case before.
        SpellHall hall;
        // SetMana also keeps the maximum at 20 or more, so the small amounts here lie below the
        // cap rather than at it.
        hall.SetMana(test.mana);
        hall.CastSpell(test.spell);
        EXPECT_EQ(hall.Cast().isCoolDown, test.casts);
        EXPECT_FLOAT_EQ(hall.Health().manaPoint, test.manaAfter);
        EXPECT_EQ(hall.TimesPlayed("SpellFail"), test.casts ? 0 : 1);
        if (!test.casts) {
            EXPECT_EQ(hall.Message(), "You need more Mana");
        }
    }
}

TEST(SpellCasting, HealingAtFullHealthStillTakesTheManaAndRests) {
    SpellHall hall;
    hall.CastSpell(6);
    EXPECT_FLOAT_EQ(hall.Health().manaPoint, 90);
    EXPECT_TRUE(hall.Cast().isCoolDown);
    // Counts the exact clip name, because a count by prefix would take in the healing spell's own
    // sound as well.
    EXPECT_EQ(hall.TimesPlayedExactly("Spell"), 1);
}

// Mana is the probe throughout: it stays at 100 through the two blocked attempts, falls to 90 on
// the one press that is free to cast, and stays there when the cool-down blocks the last.
TEST(SpellCasting, NothingIsCastWhileInputIsFrozenOrWithoutThePressOrDuringTheCoolDown) {
    SpellHall hall;
    hall.Cast().ChangeActionSprite(6);
    hall.Cast().CastSpell(); // no key and no button held
    EXPECT_FLOAT_EQ(hall.Health().manaPoint, 100);
    game::GameManager::Instance->HoldInput(*game::GameManager::Instance, true);
    hall.PressCastKey();
    EXPECT_FLOAT_EQ(hall.Health().manaPoint, 100);
    // The hold is let go with the same holder that took it, here the manager itself. The next
    // press proves that the spell was ready and only the freeze had stopped it.
    game::GameManager::Instance->HoldInput(*game::GameManager::Instance, false);
    hall.PressCastKey();
    EXPECT_FLOAT_EQ(hall.Health().manaPoint, 90);
    hall.Seconds(1);
    hall.PressCastKey(); // within the 2 s cool-down
    EXPECT_FLOAT_EQ(hall.Health().manaPoint, 90);
}

TEST(SpellCasting, TheCoolDownFillsTheSlotOverItsTimeAndEmptiesAfter) {
    SpellHall hall;
    hall.CastSpell(16); // haste: 2 s
    const Image& fill = *hall.Cast().imageCoolDown;
    // One second of two gives 0.5. The tolerance of 0.02 equals 0.04 s of this cool-down, enough
    // for the two frames (about 0.033 s) that the key press has already run.
    hall.Seconds(1);
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 0.02f);
    // The two waits bracket the end: 1.99 s after the press helper returns the slot is still
    // resting, and at 2.04 s it must be free.
    hall.Seconds(0.99);
    EXPECT_TRUE(hall.Cast().isCoolDown);
    hall.Seconds(0.05);
    EXPECT_FALSE(hall.Cast().isCoolDown);
    EXPECT_EQ(fill.FillAmount(), 0);
}

// An effect already running refuses the spell without taking mana; a potion starts a countdown of
// its own beside the spell's, and the first to end clears the effect while the other still counts.
TEST(SpellCasting, AnEffectStartedAgainWhileItRuns) {
    SpellHall hall;
    hall.CastSpell(16);
    EXPECT_FLOAT_EQ(hall.Health().manaPoint, 90);
    // Five seconds outlast the 2 s cool-down, so the refusal that follows can come only from the
    // effect still running.
    hall.Seconds(5);
    hall.PressCastKey();
    EXPECT_EQ(hall.Message(), "Haste allready active!");
    EXPECT_FLOAT_EQ(hall.Health().manaPoint, 90);
    EXPECT_FALSE(hall.Cast().isCoolDown);

    ASSERT_TRUE(hall.Inventory().PickupItem(139));
    // The spell has about 25 s left at this point, yet the counter jumps back to 30. From the
    // cast, the spell's countdown ends at 30 s and the potion's at 35 s.
    hall.Inventory().UseItem(*hall.IconOf(139), 0, 0); // 30 s more from here
    EXPECT_EQ(hall.Cast().HasteCounter, 30);
    EXPECT_EQ(hall.IconOf(139), nullptr);
    hall.Seconds(25); // the spell's countdown ends
    EXPECT_FALSE(hall.Cast().HasteActive);
    // 1 is the neutral factor, so the steps are back to normal speed although the potion's
    // countdown has not ended.
    EXPECT_EQ(hall.Cast().HasteValue, 1);
    // The potion is now 26 s into its 30, which leaves the 4 in the text; four more seconds bring
    // it to its own end and blank the line.
    hall.Seconds(1);
    EXPECT_EQ(hall.Cast().spellText2->text, "Haste 4"); // the potion's countdown writes on
    hall.Seconds(4);
    EXPECT_EQ(hall.Cast().spellText2->text, "");
}

// The potions of haste, rage and immortality each start their effect for 30 s and are used up.
TEST(SpellCasting, APotionStartsItsEffectForThirtySeconds) {
    const std::pair<int, Effect> cases[] = {
        {139, Effect::Haste}, {140, Effect::Rage}, {141, Effect::Imortal}};
    for (const auto& [itemID, effect] : cases) {
        SCOPED_TRACE(itemID);
        // Each potion gets a fresh hall, so the "Gulp" count starts at zero and no other effect is
        // running.
        SpellHall hall;
        ASSERT_TRUE(hall.Inventory().PickupItem(itemID));
        hall.Inventory().UseItem(*hall.IconOf(itemID), 0, 0);
        EXPECT_TRUE(hall.Cast().IsActive(effect));
        EXPECT_EQ(hall.Cast().Counter(effect), 30);
        EXPECT_EQ(hall.IconOf(itemID), nullptr);
        EXPECT_EQ(hall.TimesPlayed("Gulp"), 1);
        hall.Seconds(30.05);
        EXPECT_FALSE(hall.Cast().IsActive(effect));
    }
}

// The member pointer lets one loop start any of the effects directly with a chosen number of
// seconds, past the mana test and the cool-down. A start method must therefore take just an int.
struct EffectCase {
    Effect effect;
    void (HeroCastSpell::*start)(int);
    const char* word;
};

// Each effect counts whole seconds on its status text and ends exactly when its time is up.
TEST(SpellCasting, EffectsRunOutAtTheExactSecond) {
    const EffectCase cases[] = {
        {Effect::Haste, &HeroCastSpell::Haste, "Haste"},
        {Effect::Rage, &HeroCastSpell::Rage, "Rage"},
        {Effect::Imortal, &HeroCastSpell::Imortal, "Imortal"},
        {Effect::Invisible, &HeroCastSpell::Invisible, "Invisible"},
    };
    // One hall serves all four cases: each effect has ended and blanked its text before the next
    // one starts.
    SpellHall hall;
    HeroCastSpell& cast = hall.Cast();
    // Pairs each effect with the address of its text field. An effect added to `cases` needs a row
    // here too, or the lookup below finds nothing and the assertion stops the test before the null
    // text is used.
    const std::pair<Effect, Ref<Text>*> texts[] = {{Effect::Haste, &cast.spellText2},
                                                   {Effect::Rage, &cast.spellText3},
                                                   {Effect::Imortal, &cast.spellText4},
                                                   {Effect::Invisible, &cast.spellText5}};
    for (const EffectCase& test : cases) {
        SCOPED_TRACE(test.word);
        Text* text = nullptr;
        for (const auto& [effect, field] : texts)
            if (effect == test.effect) text = field->Get();
        ASSERT_NE(text, nullptr);
        (cast.*test.start)(2);
        EXPECT_TRUE(cast.IsActive(test.effect));
        EXPECT_EQ(text->text, std::string(test.word) + " 2");
        // Frames are counted instead of seconds to pin the end to one frame: at 60 a second, two
        // seconds are 120 frames. The effect must still be active after 60 + 59 = 119 and gone
        // after the next.
        hall.Frames(60);
        EXPECT_EQ(text->text, std::string(test.word) + " 1");
        hall.Frames(59);
        EXPECT_TRUE(cast.IsActive(test.effect));
        hall.Frames(1);
        EXPECT_FALSE(cast.IsActive(test.effect));
        EXPECT_EQ(text->text, "");
    }
}

// What the effects change elsewhere: steps, weapon cool-downs, enemies' chases, the hero's health.
TEST(SpellCasting, EffectsReachTheirReaders) {
    SpellHall hall;
    HeroCastSpell& cast = hall.Cast();
    cast.Rage(1);
    EXPECT_EQ(cast.RageValue, 0.5f);
    cast.Invisible(1);
    // The argument is the opposite of the expected answer, here and in the later check, so a
    // result that merely echoed it would fail.
    EXPECT_TRUE(game::EnemyAI::heroInvisible.Get(false));
    cast.Imortal(1);
    // The frame after the hit gives the effect its chance to act, and health must then be full.
    // The same 15 points are dealt again after the effect has ended and must leave a mark, which
    // shows the hit itself does harm.
    hall.Health().TakeDamage(15);
    hall.Frames(1);
    EXPECT_EQ(hall.Health().hitPoint, hall.Health().maxHitPoint);
    hall.Seconds(1.05);
    EXPECT_EQ(cast.RageValue, 1);
    EXPECT_FALSE(game::EnemyAI::heroInvisible.Get(true));
    hall.Health().TakeDamage(15);
    hall.Frames(1);
    EXPECT_LT(hall.Health().hitPoint, hall.Health().maxHitPoint);
}

// A step lasts 0.4 s; with haste 0.4 / 1.3 s, a little over 18 frames.
TEST(SpellCasting, HasteMakesAStepOnePointThreeTimesFaster) {
    SpellHall hall;
    hall.Stand(HallCell(2, 1), 180); // a step south, into the hall's middle row
    // Holds the key for a single frame so that only one step starts, then counts frames until the
    // controller is idle again. The key's own frame counts as the first, and the cap of 100 ends
    // the loop if the hero never comes to rest.
    const auto framesOfAStep = [&] {
        hall.Input().PressKey("s");
        hall.Frames(1);
        hall.Input().ReleaseKey("s");
        int frames = 1;
        while (game::GridCrawlerController::moveState != game::GridCrawlerController::moveStateIdle &&
               frames < 100) {
            hall.Frames(1);
            ++frames;
        }
        return frames;
    };
    const int plain = framesOfAStep();
    // Back to the same cell and heading, so both measurements cover the same 4 units.
    hall.Stand(HallCell(2, 1), 180);
    hall.CastSpell(16);
    const int hasted = framesOfAStep();
    EXPECT_EQ(plain, 26); // 24 frames of motion, the start and the end
    // 0.4 / 1.3 s is about 18.5 frames, so the motion takes 19, and the start and the end make it
    // 21.
    EXPECT_EQ(hasted, 21);
    EXPECT_EQ(hall.Hero().transform().Position(), HallCell(2, 2));
}

// A save with 12 s of invisibility left resumes it with its text counting down from 12; the book,
// its learned entries and the chosen spell come back too.
TEST(SpellCasting, ASaveInTheMiddleOfAnEffectResumesItWithTheTimeLeft) {
    // Item 135 teaches spell 17 (invisible) and item 24 spell 3 (flame). Spell 1 is never read, so
    // it can show that the load brings back only what was learned.
    SpellHall hall;
    hall.Read(135);
    hall.Read(24);
    hall.CastSpell(17);
    hall.Seconds(18);
    EXPECT_EQ(hall.Cast().InvisibleCounter, 12);
    // The slot is switched away from the running spell before saving, so the chosen spell and the
    // active effect must be restored independently of each other.
    hall.Cast().ChangeActionSprite(3);
    hall.SaveAndLoad();

    // Fetched only after the load: the Dungeon has been loaded again, and Cast() looks up the
    // current instance on each call.
    HeroCastSpell& cast = hall.Cast();
    EXPECT_TRUE(cast.InvisibleActive);
    EXPECT_EQ(cast.spellText5->text, "Invisible 12");
    EXPECT_EQ(cast.Spell, 3);
    EXPECT_EQ(cast.image->sprite, cast.SpellSprite.at(3));
    EXPECT_TRUE(hall.Book().SpellBook);
    EXPECT_TRUE(hall.Book().Owns(3) && hall.Book().Owns(17));
    EXPECT_FALSE(hall.Book().Owns(1));
    // The book's lists start at zero, so spell 3 is entry 2, while SpellSprite above uses the
    // number 3 itself. A learned spell shows its entry and hides the placeholder at the same
    // index.
    EXPECT_TRUE(hall.Book().scrollEntries[2]->ActiveSelf());
    EXPECT_FALSE(hall.Book().placeholders[2]->ActiveSelf());
    EXPECT_FALSE(hall.Book().scrollEntries[0]->ActiveSelf());
    EXPECT_TRUE(hall.Book().SpellBookButton->ActiveSelf());
    // 11.9 s and then 0.2 s more bracket the remaining 12 s, so a load that restarted the full 30
    // s would fail the last check.
    hall.Seconds(11.9);
    EXPECT_TRUE(cast.InvisibleActive);
    hall.Seconds(0.2);
    EXPECT_FALSE(cast.InvisibleActive);
}

TEST(SpellCasting, TheBookButtonAndTheChosenMarkShowWhatTheHeroHas) {
    SpellHall hall(false);
    EXPECT_FALSE(hall.Book().SpellBookButton->ActiveSelf());
    // The flag has to be set before the scroll is read below, since without the book the scroll
    // would teach nothing.
    hall.Book().SpellBook = true;
    hall.Book().SpellBookEnable();
    EXPECT_TRUE(hall.Book().SpellBookButton->ActiveSelf());
    hall.Read(24);
    hall.Frames(1);
    // Learning a spell doesn't choose it, so the mark stays hidden until the slot is given spell
    // 3; it must then lie exactly on that spell's entry, index 2.
    EXPECT_FALSE(hall.Book().chosenMark->ActiveSelf());
    hall.Cast().ChangeActionSprite(3);
    hall.Frames(1);
    EXPECT_TRUE(hall.Book().chosenMark->ActiveSelf());
    EXPECT_EQ(hall.Book().chosenMark->transform().LocalPosition(),
              hall.Book().scrollEntries[2]->transform().LocalPosition());
}

} // namespace
