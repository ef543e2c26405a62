// The weapon and magic hands: the swing's ray and hit sphere, the damage with strength, the sounds
// of a swing, webs cut, bows and staffs with their mana tests, the cool-downs and rage, and when a
// press counts (the held button, the keys, the input freeze).

#include "game/combat/HeroMagicSlot.h"
#include "game/combat/HeroWeaponSlot.h"
#include "game/flow/GameManager.h"
#include "game/spells/HeroCastSpell.h"
#include "game/world/Web.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/game/enemies/EnemyWorld.h"

#include <gtest/gtest.h>

#include <set>

using namespace testing_support;

namespace {

// An enemy that stands still and never strikes, for the hands to hit.
std::string Target(const std::string& name, float x, float z) {
    // The health outlasts every test here: 40 swings of at most 31 take 1240. Tests also compare
    // against 100000 as the unhurt value, so the figure must change in both places.
    return Enemy(name, x, z, R"(, "maxHealth": 100000, "awakeDistance": 0, "areaAttackDistance": 0)");
}

// The constructor registers the shot templates before any scene exists, then a test calls
// LoadHands once and works through Weapon(), Magic() and Tap(). Each case builds its own arena, so
// cool-downs, mana and sound counts start afresh.
class HandsArena : public EnemyWorld {
public:
    HandsArena() {
        // The bolt costs no mana, so a bow can shoot it at 0 mana, and its 40 damage shows on a
        // target once it lands.
        content().AddTemplate("TestBolt", R"({"name": "Bolt", "components": [
            {"type": "SphereCollider", "radius": 0.3, "isTrigger": true}, {"type": "Rigidbody"},
            {"type": "HeroProjectile", "manaCost": 0, "projectileDamage": 40}]})");
        content().AddTemplate("TestOrb", R"({"name": "Orb", "components": [
            {"type": "SphereCollider", "radius": 0.3, "isTrigger": true}, {"type": "Rigidbody"},
            {"type": "HeroProjectile", "manaCost": 10}]})");
        // This template can be made but carries no HeroProjectile, which is a different failure
        // from a template name that does not exist.
        content().AddTemplate("TestDud", R"({"name": "Dud"})");
    }

    // The hero at the origin facing north with both hands; `weapon` and `staff` are InventoryItem
    // fields (empty: that slot is empty).
    bool LoadHands(const std::string& objects, const std::string& weapon, const std::string& staff) {
        // The attack point lies 3 ahead with a range of 1.5, so a target at z = 4 stands 1 from
        // the sphere's centre. The slot and cool-down refs point at ids that the slot lambda below
        // must produce.
        const std::string hands = R"({"name": "Hands", "components": [
            {"type": "HeroWeaponSlot", "attackPoint": {"ref": "attackPoint"}, "attackRange": 1.5,
             "WeaponSlot": {"ref": "weaponSlot"}, "projectilePoint": {"ref": "shotPoint"},
             "imageCoolDown": {"ref": "weaponCool"}},
            {"type": "HeroMagicSlot", "MagicSlot": {"ref": "magicSlot"}, "projectilePoint": {"ref": "shotPoint"},
             "areaSpellPoint": {"ref": "attackPoint"}, "imageCoolDown": {"ref": "magicCool"}}],
            "children": [{"name": "Attack Point", "id": "attackPoint", "position": [0, 0, 3]},
                         {"name": "Shot Point", "id": "shotPoint", "position": [0, 0, 1.2]}]})";
        // Makes three linked objects from one name: "weapon" gives the ids weaponSlot, weaponItem
        // and weaponCool, and the object name "weapon Cool" that a test looks up later. Doubled
        // braces are fmt's escape for literal JSON braces. An empty item still gets an
        // InventoryItem, but its slot says isFull false.
        const auto slot = [](const char* name, const char* kind, const std::string& item) {
            return fmt::format(
                R"({{"name": "{0} Slot", "id": "{0}Slot", "components": [{{"type": "InventorySlot",
                "{1}": true, "isFull": {2}, "currentItem": {{"ref": "{0}Item"}}}}]}},
                {{"name": "{0} Item", "id": "{0}Item", "components": [{{"type": "InventoryItem"{3}}}]}},
                {{"name": "{0} Cool", "id": "{0}Cool", "components": [{{"type": "Image"}}]}})",
                name, kind, !item.empty(), item.empty() ? "" : ", " + item);
        };
        // The comma before the extra objects is added only when there are some, since a trailing
        // comma would break the JSON list.
        const std::string all = slot("weapon", "weaponSlot", weapon) + ", " +
                                slot("magic", "magicSlot", staff) + (objects.empty() ? "" : ", " + objects);
        return LoadArena(all, 0, 0, hands);
    }
    // Instance is dereferenced unchecked, so this and Magic() may be called only after LoadHands
    // has succeeded.
    game::HeroWeaponSlot& Weapon() { return *game::HeroWeaponSlot::Instance; }
    game::HeroMagicSlot& Magic() { return *game::HeroMagicSlot::Instance; }
    // The second frame lets the game see the key up, so that the next Tap counts as a new press
    // rather than a key still held.
    void Tap(const char* key) {
        Input().PressKey(key);
        Frames(1);
        Input().ReleaseKey(key);
        Frames(1);
    }
};

constexpr const char* kSword = R"("itemName": "Sword", "coolDownTimer": 1)";

// Strength is added after the spread, not before it: 25 draws 23 to 26, and 5 strength shifts that
// to 28 to 31. Spreading 30 instead would give a wider range.
TEST(HeroWeaponSlot, AHitDealsTheWeaponDamageSpreadPlusStrength) {
    struct Case {
        int damage, strength;
        std::set<int> dealt;
    };
    const Case cases[] = {
        {1, 0, {1}}, {10, 0, {9, 10}}, {25, 0, {23, 24, 25, 26}}, {25, 5, {28, 29, 30, 31}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " + " << c.strength);
        HandsArena arena;
        ASSERT_TRUE(arena.LoadHands(Target("Rat", 0, 4), "", ""));
        // The weapon slot is empty, so the damage is set on the hand itself, after the scene has
        // loaded.
        arena.Weapon().Damage = c.damage;
        arena.Health().strengthTotal = c.strength;
        game::EnemyAI& rat = arena.EnemyNamed("Rat");
        // Forty swings make a missed value very unlikely: with four even outcomes, the chance that
        // one never turns up is about 4 in 100000.
        std::set<int> dealt;
        for (int swing = 0; swing < 40; ++swing) {
            const int before = rat.currentHealth;
            arena.Tap("1");
            dealt.insert(before - rat.currentHealth);
            // A shorter wait would put the next tap inside the cool-down, where it deals nothing
            // and adds a stray 0 to the set.
            arena.Seconds(0.55); // the bare hands' cool-down
        }
        EXPECT_EQ(dealt, c.dealt);
    }
}

// The swing works in two stages: the first thing on the ray decides whether it can hurt at all,
// and then the sphere decides whom. Both enemies therefore share one expected result.
TEST(HeroWeaponSlot, EveryEnemyInTheSphereIsHurtWhenTheRayFindsAnEnemyFirst) {
    struct Case {
        const char* what;
        bool pillarInFront;
        bool hurt;
    };
    for (const Case c :
         {Case{"the ray finds an enemy", false, true}, Case{"the ray finds a pillar", true, false}}) {
        SCOPED_TRACE(c.what);
        HandsArena arena;
        // The second enemy stands beside the ray's line, inside the sphere around (0, 0, 3).
        std::string objects = Target("Rat", 0, 4) + ", " + Target("Bat", 1.8f, 3);
        // The pillar is 0.4 wide and stands at z = 1.8, between the hero and the rat. It does not
        // cover the bat at x = 1.8, yet the bat goes unhurt too, because the ray met the pillar
        // first.
        if (c.pillarInFront)
            objects += R"(, {"name": "Pillar", "tag": "Obsticle", "position": [0, 0, 1.8],
                "components": [{"type": "BoxCollider", "size": [0.4, 4, 0.4]}]})";
        ASSERT_TRUE(arena.LoadHands(objects, "", ""));
        arena.Tap("1");
        EXPECT_EQ(arena.EnemyNamed("Rat").currentHealth < 100000, c.hurt);
        EXPECT_EQ(arena.EnemyNamed("Bat").currentHealth < 100000, c.hurt);
    }
}

TEST(HeroWeaponSlot, ASwingSoundsByWhatItMeetsAndCutsWebs) {
    struct Case {
        const char* what;
        const char* ahead; // tag of the thing in the next cell; empty: nothing
        const char* weapon;
        int swish, ring, thud;
        bool webLeft;
    };
    // The swish belongs to the swing itself, while the ring or thud depends on the surface and on
    // whether a weapon is held. A web adds neither, and noSwordEffect silences the swing.
    const Case cases[] = {
        {"a wall, bare-handed", "Wall", "", 1, 0, 1, true},
        {"a wall, with a sword", "Wall", kSword, 1, 1, 0, true},
        {"an obstacle, with a sword", "Obsticle", kSword, 1, 1, 0, true},
        {"the air", "", kSword, 1, 0, 0, true},
        {"a weapon with no swing", "", R"("noSwordEffect": true)", 0, 0, 0, true},
        {"a web", "Web", kSword, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandsArena arena;
        const std::string ahead = *c.ahead ? Cell("Ahead", c.ahead, 0, 4) : "";
        ASSERT_TRUE(arena.LoadHands(ahead, c.weapon, ""));
        arena.Tap("1");
        // Taking away the names that begin with SwordOn leaves the plain swish, even where a count
        // for "Sword" takes in the longer names.
        EXPECT_EQ(arena.TimesPlayed("Sword") - arena.TimesPlayed("SwordOn"), c.swish);
        EXPECT_EQ(arena.TimesPlayed("SwordOnWall"), c.ring);
        EXPECT_EQ(arena.TimesPlayed("SwordOnPillow"), c.thud);
        // A web made by Cell leaves the scene when cut, unlike the dungeon web of the next test,
        // whose object must stay.
        if (std::string(c.ahead) == "Web") {
            EXPECT_EQ(arena->Find("Ahead") != nullptr, c.webLeft);
        }
    }
}

// A dungeon's web keeps its object (and so its save record): a blow, bare-handed too, cuts it,
// and with its collider off it no longer bars the way or stops a blow.
TEST(HeroWeaponSlot, ABlowCutsADungeonWebSwitchingOffItsColliderAndStrands) {
    for (const char* weapon : {"", kSword}) {
        SCOPED_TRACE(*weapon ? "with a sword" : "bare-handed");
        HandsArena arena;
        const std::string web = R"({"name": "Web", "tag": "Web", "position": [0, 0, 4], "components": [
            {"type": "BoxCollider", "size": [3.6, 4, 0.4]}, {"type": "Web"}],
            "children": [{"name": "Strands", "components": [{"type": "SpriteRenderer"}]}]})";
        ASSERT_TRUE(arena.LoadHands(web, weapon, ""));
        // Reading the flag before the blow proves that the web did not start out cut. The
        // reference is used again after the tap, which holds good because the object survives.
        const auto& strands = *arena->FindObjectOfType<game::Web>();
        ASSERT_FALSE(strands.cut);
        arena.Tap("1");
        // This has to be an ASSERT, since the lines below dereference what Find returns.
        ASSERT_NE(arena->Find("Web"), nullptr);
        EXPECT_TRUE(strands.cut);
        EXPECT_FALSE(arena->Find("Web")->GetComponent<engine::Collider>()->Enabled());
        EXPECT_FALSE(arena->Find("Web/Strands")->GetComponent<engine::SpriteRenderer>()->Enabled());
    }
}

// The rat stands within reach of an ordinary swing, so its full health straight after the tap
// shows that the bow's swing is harmless. The later loss can then come only from the bolt.
TEST(HeroWeaponSlot, ABowShootsItsShotAndItsSwingDoesNoHarm) {
    struct Case {
        const char* what;
        const char* bow;
        float mana;
        bool shoots, coolsDown;
    };
    // The two failures differ: a shot without its component starts no cool-down and gives no
    // message, while a shot short of mana costs the player the cool-down and says why.
    const Case cases[] = {
        {"a shot that costs nothing, with no mana",
         R"("Projectile": "TestBolt", "projectileWeapon": true, "coolDownTimer": 1)", 0, true, true},
        {"a shot without its component",
         R"("Projectile": "TestDud", "projectileWeapon": true, "coolDownTimer": 1)", 20, false, false},
        {"a costly shot, short of mana",
         R"("Projectile": "TestOrb", "projectileWeapon": true, "manaCost": 10, "coolDownTimer": 1)", 9.4f,
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandsArena arena;
        ASSERT_TRUE(arena.LoadHands(Target("Rat", 0, 4), c.bow, ""));
        arena.Health().manaPoint = c.mana;
        arena.Tap("1");
        // Only the two frames of the tap have passed, so the bolt launched at z = 1.2 has not yet
        // reached the rat.
        EXPECT_EQ(arena.EnemyNamed("Rat").currentHealth, 100000) << "the swing itself";
        EXPECT_EQ(arena.Count("Bolt(Clone)") + arena.Count("Orb(Clone)"), c.shoots ? 1 : 0);
        EXPECT_EQ(arena.Weapon().isCoolDown, c.coolsDown);
        // The message is expected in just one row, the costly shot, which is the one that cools
        // down without shooting.
        EXPECT_EQ(arena.Message() == "You need more Mana", !c.shoots && c.coolsDown);
        arena.Seconds(0.5);
        if (c.shoots) {
            EXPECT_LT(arena.EnemyNamed("Rat").currentHealth, 100000) << "the bolt";
        }
    }
}

TEST(HandsCoolDown, BlocksForItsLengthAndAFrameFillingTheControlAndRageHalvesOnlyTheWeapons) {
    struct Case {
        const char* what;
        bool rage;
        double weaponSeconds, magicSeconds;
    };
    for (const Case c : {Case{"normal", false, 1, 2}, Case{"in a rage", true, 0.5, 2}}) {
        SCOPED_TRACE(c.what);
        HandsArena arena;
        // The HeroCastSpell object must be in the scene, because the rage case reaches it through
        // its Instance.
        ASSERT_TRUE(arena.LoadHands(R"({"name": "Spell Slot", "components": [{"type": "HeroCastSpell"}]})",
                                    kSword, R"("Projectile": "TestOrb", "manaCost": 10, "coolDownTimer": 2)"));
        if (c.rage) game::HeroCastSpell::Instance->Rage(10);
        arena.Health().manaPoint = 50;
        // Both keys go down in the same frame so that the two cool-downs share one starting point,
        // and the waits below can be measured from it.
        arena.Input().PressKey("1");
        arena.Input().PressKey("2");
        arena.Frames(1);
        arena.Input().ReleaseAll();
        EXPECT_TRUE(arena.Weapon().isCoolDown);
        EXPECT_TRUE(arena.Magic().isCoolDown);
        arena.Seconds(c.weaponSeconds / 2);
        const engine::Image& weaponFill = *arena->Find("weapon Cool")->GetComponent<engine::Image>();
        EXPECT_NEAR(weaponFill.FillAmount(), 0.5f, 0.05f);
        arena.Seconds(c.weaponSeconds / 2);
        // The full length has passed, yet the hand is still blocked: the cool-down spends one more
        // frame on filling the control before it ends.
        EXPECT_TRUE(arena.Weapon().isCoolDown) << "one frame more";
        arena.Frames(1);
        EXPECT_FALSE(arena.Weapon().isCoolDown);
        EXPECT_EQ(weaponFill.FillAmount(), 0);
        // Waits out what is left of the staff's 2 seconds: 1 more normally, 1.5 in a rage, because
        // rage shortened only the weapon's part.
        arena.Seconds(c.magicSeconds - c.weaponSeconds);
        arena.Frames(1);
        EXPECT_FALSE(arena.Magic().isCoolDown);
    }
}

TEST(HeroMagicSlot, CastsWithTheStaffsManaAndFailsWithoutAStaffOrMana) {
    struct Case {
        const char* what;
        const char* staff;
        float mana;
        bool casts;
        const char* message;
    };
    const char* orb = R"("Projectile": "TestOrb", "manaCost": 10, "coolDownTimer": 1)";
    // Mana is compared as a rounded figure: 9.6 passes for 10 while 9.4 counts as 9. A spell that
    // cannot be made fails quietly, with no message, no SpellFail sound and no cool-down.
    const Case cases[] = {
        {"9.6 mana for a staff of 10", orb, 9.6f, true, ""},
        {"9.4 mana for a staff of 10", orb, 9.4f, false, "You need more Mana"},
        {"no staff", "", 50, false, "You need a staff to use magic.."},
        {"a staff with no spell", R"("manaCost": 1)", 50, false, "You need a staff to use magic.."},
        {"a spell that cannot be made", R"("Projectile": "NoSuchSpell", "manaCost": 1)", 50, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandsArena arena;
        ASSERT_TRUE(arena.LoadHands("", "", c.staff));
        arena.Health().manaPoint = c.mana;
        arena.Tap("2");
        EXPECT_EQ(arena.Count("Orb(Clone)"), c.casts ? 1 : 0);
        EXPECT_EQ(arena.Magic().isCoolDown, c.casts);
        EXPECT_EQ(arena.Message(), c.message);
        EXPECT_EQ(arena.TimesPlayed("SpellFail"), *c.message ? 1 : 0);
    }
}

TEST(HeroMagicSlot, WithoutAStaffEveryPressFailsWhateverTheCoolDownOrFreeze) {
    HandsArena arena;
    ASSERT_TRUE(arena.LoadHands("", "", ""));
    // The cool-down flag and the input freeze are both set by hand. Either would stop a normal
    // cast, so two fail sounds show that the missing staff is checked before them.
    arena.Magic().isCoolDown = true;
    game::GameManager::Instance->HoldInput(*game::GameManager::Instance, true);
    arena.Tap("2");
    arena.Tap("2");
    EXPECT_EQ(arena.TimesPlayed("SpellFail"), 2);
}

TEST(HeroWeaponSlot, APressCountsOnlyWithThePrimaryButtonHeldOrTheKeyAndNotUnderFreeze) {
    struct Case {
        const char* what;
        bool holdButton, useKey, frozen;
        bool swings;
    };
    const Case cases[] = {
        {"the control with the button held", true, false, false, true},
        {"the control without it", false, false, false, false},
        {"the key", false, true, false, true},
        {"the key under the input freeze", false, true, true, false},
        {"the control under the input freeze", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandsArena arena;
        ASSERT_TRUE(arena.LoadHands("", "", ""));
        game::GameManager::Instance->HoldInput(*game::GameManager::Instance, c.frozen);
        if (c.useKey) {
            arena.Tap("1");
        } else {
            // The frame lets the input register the button before Attack() is called directly,
            // standing in for a click on the control.
            if (c.holdButton) arena.Input().PressMouse(0);
            arena.Frames(1);
            arena.Weapon().Attack();
        }
        // A refused press must leave no trace, neither a cool-down nor a swish.
        EXPECT_EQ(arena.Weapon().isCoolDown, c.swings);
        EXPECT_EQ(arena.TimesPlayed("Sword"), c.swings ? 1 : 0);
    }
}

} // namespace
