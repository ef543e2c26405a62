// Area spells and the tornado in the spell gallery's hall: the space they need, where they are
// made, their ticks on the hero and on enemies, the element rule, the slow spell's freeze and the
// tornado's hops toward an enemy it sees.

#include "engine/core/Math.h"
#include "game/spells/HeroAreaSpell.h"
#include "game/spells/HeroTornadoSpell.h"
#include "game/spells/SpellTable.h"
#include "tests/game/spells/SpellHall.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

using namespace engine;
using game::EnemyAI;
using game::HeroAreaSpell;
using testing_support::HallCell;
using testing_support::SpellHall;

namespace {

// Puts a spell of `templateName` on `cell`, turned as the hero is.
HeroAreaSpell* Place(SpellHall& hall, const std::string& templateName, const Vector3& at) {
    GameObject* spell = hall->Instantiate(templateName, at, hall.Hero().transform().Rotation());
    return spell ? spell->GetComponent<HeroAreaSpell>() : nullptr;
}

Vector3 Floor(Vector3 cell) {
    return cell - Vector3(0, 2, 0);
}

TEST(AreaSpells, RaisedSpellsStandHigherAndSoundTheCast) {
    struct Case {
        int spell;
        const char* made;
        float height;
        int castSounds;
    } cases[] = {{3, "FlameSpell", -2, 0}, {19, "MagicBarrierSpell", 0.1f, 1}, {20, "TornadoSpell", 0.1f, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.made);
        SpellHall hall;
        hall.CastSpell(test.spell);
        GameObject* made = hall.Spawned(test.made);
        ASSERT_NE(made, nullptr);
        EXPECT_NEAR(made->transform().Position().x, HallCell(3, 2).x, 1e-4);
        EXPECT_NEAR(made->transform().Position().y, test.height, 1e-4);
        EXPECT_EQ(hall.TimesPlayedExactly("Spell"), test.castSounds);
    }
}

TEST(AreaSpells, FacingAWallInTheNextCellIsRefusedWithoutTakingMana) {
    SpellHall hall;
    hall.Stand(HallCell(2, 1), 0); // the north wall is one cell ahead
    hall.CastSpell(3);
    EXPECT_EQ(hall.Message(), "Need more space for this spell!");
    EXPECT_EQ(hall.Spawned("FlameSpell"), nullptr);
    EXPECT_FLOAT_EQ(hall.Health().manaPoint, 100);
    EXPECT_TRUE(hall.Cast().isCoolDown); // the caster's rest runs all the same
}

// What each area spell lets the player hear: the raised ones sound the cast, the others only their
// own effect as it takes hold, and a spell refused for want of space makes no sound at all.
TEST(AreaSpells, OnlyRaisedSpellsSoundTheCastAndARefusedSpellIsSilent) {
    for (const game::SpellRow& row : game::kSpells) {
        if (row.kind != game::SpellKind::Area && row.kind != game::SpellKind::RaisedArea) continue;
        const bool raised = row.kind == game::SpellKind::RaisedArea;
        for (const bool room : {true, false}) {
            SCOPED_TRACE(std::string(row.bookFlag) + (room ? " with room" : " facing a wall"));
            SpellHall hall;
            if (!room) hall.Stand(HallCell(2, 1), 0); // the north wall is one cell ahead
            hall.Sounds().Clear();
            hall.CastSpell(row.number);
            hall.Frames(2);
            std::vector<std::string> heard;
            for (const PlayedVoice& voice : hall.Sounds().Log())
                if (!voice.clip.starts_with("FootStep")) heard.push_back(voice.clip);
            EXPECT_EQ(hall.TimesPlayedExactly("Spell"), room && raised ? 1 : 0);
            EXPECT_EQ(heard.size(), room ? (raised ? 2u : 1u) : 0u) << fmt::format("{}", fmt::join(heard, " "));
        }
    }
}

TEST(AreaSpells, TheHeroInsideIsHurtEveryIntervalWhileHeStays) {
    SpellHall hall;
    HeroAreaSpell* flame = Place(hall, "FlameSpell", Floor(HallCell(2, 2)));
    ASSERT_NE(flame, nullptr);
    flame->TimeToLive = 10;
    hall.Health().maxHitPoint = hall.Health().hitPoint = 100;
    hall.Health().Regenerate = false;
    hall.Frames(2);
    EXPECT_FLOAT_EQ(hall.Health().hitPoint, 100 - 3); // the first tick at once
    hall.Seconds(1.02);
    EXPECT_FLOAT_EQ(hall.Health().hitPoint, 100 - 9);
    hall.Stand(HallCell(2, 3), 90); // out of it
    hall.Seconds(1);
    EXPECT_FLOAT_EQ(hall.Health().hitPoint, 100 - 9);
}

// One Active flag serves the whole spell: when one of two enemies leaves, both stop taking damage.
TEST(AreaSpells, TwoEnemiesInsideStopTogetherWhenOneLeaves) {
    SpellHall hall;
    EnemyAI* first = hall.EnemyNear(HallCell(3, 2));
    GameObject* other = hall->Instantiate("SpellTarget", HallCell(3, 2) + Vector3(0.5f, 0, 0), Identity());
    EnemyAI* second = other->GetComponent<EnemyAI>();
    hall.Frames(1);
    HeroAreaSpell* flame = Place(hall, "FlameSpell", Floor(HallCell(3, 2)));
    flame->TimeToLive = 10;
    hall.Frames(2);
    EXPECT_EQ(first->currentHealth, 57);
    EXPECT_EQ(second->currentHealth, 57);
    hall.Seconds(0.5);
    EXPECT_EQ(first->currentHealth, 54);
    other->transform().SetPosition(HallCell(6, 2));
    hall.Seconds(1.5);
    EXPECT_EQ(first->currentHealth, 54);
    EXPECT_EQ(second->currentHealth, 54);
}

TEST(AreaSpells, AnEnemySharingTheElementIsHealedByThree) {
    SpellHall hall;
    EnemyAI* dummy = hall.EnemyNear(HallCell(3, 2));
    dummy->fire = true;
    dummy->currentHealth = 50;
    Place(hall, "FlameSpell", Floor(HallCell(3, 2)));
    hall.Frames(2);
    EXPECT_EQ(dummy->currentHealth, 53);
    dummy->currentHealth = 61; // above its maximum: no more healing
    hall.Seconds(0.5);
    EXPECT_EQ(dummy->currentHealth, 61);
}

TEST(AreaSpells, TheSlowSpellFreezesTheEnemyThatEnteredUntilItsTimeIsUp) {
    SpellHall hall;
    EnemyAI* dummy = hall.EnemyNear(HallCell(3, 2));
    HeroAreaSpell* slow = Place(hall, "SlowEnemySpell", Floor(HallCell(3, 2)));
    hall.Frames(2);
    EXPECT_TRUE(dummy->Freeze);
    EXPECT_EQ(slow->x, dummy);
    EXPECT_EQ(dummy->currentHealth, 60);
    hall.Seconds(slow->TimeToLive - 0.1);
    EXPECT_TRUE(dummy->Freeze);
    hall.Seconds(0.15);
    EXPECT_FALSE(dummy->Freeze);
    EXPECT_EQ(hall.TimesPlayed("SpellFade"), 1);
    hall.Seconds(slow->Delay + 0.05);
    EXPECT_EQ(hall.Spawned("SlowEnemySpell"), nullptr);
}

TEST(AreaSpells, ASpellEndsAfterItsTimeAndGoesAfterItsDelay) {
    SpellHall hall;
    HeroAreaSpell* flame = Place(hall, "FlameSpell", Floor(HallCell(5, 2)));
    const float lifetime = flame->TimeToLive;
    const float delay = flame->Delay;
    hall.Frames(1);
    EXPECT_FLOAT_EQ(hall.Health().manaPoint, 100 - flame->manaCost);
    EXPECT_EQ(flame->spellAnimator->CurrentState(), "Burning");
    hall.Seconds(lifetime + 0.02);
    EXPECT_EQ(flame->spellAnimator->CurrentState(), "Ending");
    hall.Seconds(delay - 0.05);
    EXPECT_NE(hall.Spawned("FlameSpell"), nullptr);
    hall.Seconds(0.1);
    EXPECT_EQ(hall.Spawned("FlameSpell"), nullptr);
}

// An enemy 8 units to the tornado's left: one hop of a cell that way over a second.
TEST(AreaSpells, TheTornadoHopsOneCellTowardAnEnemyItSees) {
    SpellHall hall;
    hall.Stand(HallCell(9, 3), 90);
    const Vector3 start =
        HallCell(9, 2) + Vector3(0, 0.1f, 0); // facing east, the dummy at 7,2 is 8 to the left
    hall.Frames(1);
    GameObject* tornado = hall->Instantiate("TornadoSpell", start, EulerToQuaternion({0, 0, 0}));
    auto* hops = tornado->GetComponent<game::HeroTornadoSpell>();
    hops->nextActionTime = hall->Time().Now() + 0.5f; // one look, half a second from now
    hall.Seconds(0.5);
    hall.Frames(1);
    hall.Seconds(0.5);
    EXPECT_NEAR(tornado->transform().Position().x, start.x - 2, 0.1f);
    hall.Seconds(0.55);
    EXPECT_NEAR(tornado->transform().Position().x, start.x - 4, 1e-4);
    EXPECT_NEAR(tornado->transform().Position().z, start.z, 1e-4);
}

} // namespace
