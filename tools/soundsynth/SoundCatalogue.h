/*
 * Holds a compile-time table that pairs each clip name with a kind, and two constexpr helpers that
 * read it. The synthesiser's main.cpp checks the table against the recipes in both directions,
 * then walks it to make and write one WAV per entry, and walks it again to print the listing. The
 * order of the table is therefore the order of both the writing and the listing. Everything here
 * is constant, so the helpers can be called in any order.
 */
#pragma once
// Every clip the sound synthesiser writes, by file stem (assets/sounds/NAME.wav) and kind.
// Header-only so the content tests can check the sound library against it without linking the tool;
// the synthesiser refuses to run when a name here has no recipe or a recipe is not listed.
#include <array>
#include <string_view>

namespace soundsynth {

// The kind reaches the output by two ways: KindName turns it into text for the listing, and
// main.cpp hands it to FinishClip with the samples. A new enumerator needs its own case in
// KindName, or its clips are listed as "?".
enum class SoundKind { Effect, Ambient, Music };

struct SoundEntry {
    // Does double duty as the key for FindRecipe and as the output file's stem, so "Button" must
    // match a recipe's name exactly and ends up in Button.wav.
    std::string_view name;
    SoundKind kind;
};

// The word becomes the second column of --list and index.txt, as in "Button effect", so changing
// one changes what readers of that listing see.
inline constexpr std::string_view KindName(SoundKind kind) {
    switch (kind) {
    case SoundKind::Effect:
        return "effect";
    case SoundKind::Ambient:
        return "ambient";
    case SoundKind::Music:
        return "music";
    }
    // Reached only by a value outside the enumerators. The switch has no default, which lets
    // compilers that check enum switches warn about a missing case.
    return "?";
}

// The element type and the count are deduced from the entries, so adding a clip needs no size
// change, but each entry must be spelled out as a SoundEntry. Keep names unique: a repeated one
// would be made twice into the same file and listed twice.
inline constexpr std::array kSoundCatalogue{
    SoundEntry{"Button", SoundKind::Effect},        SoundEntry{"Buzz", SoundKind::Effect},
    SoundEntry{"ChainLever", SoundKind::Effect},    SoundEntry{"ChestClose", SoundKind::Effect},
    SoundEntry{"ChestOpen", SoundKind::Effect},     SoundEntry{"Crate", SoundKind::Effect},
    SoundEntry{"Crunch", SoundKind::Effect},        SoundEntry{"DM-Teleport", SoundKind::Effect},
    SoundEntry{"DoorClose", SoundKind::Effect},     SoundEntry{"DropItem", SoundKind::Effect},
    SoundEntry{"DropMetal", SoundKind::Effect},     SoundEntry{"EnemyDie", SoundKind::Effect},
    SoundEntry{"Fizz", SoundKind::Effect},          SoundEntry{"FootStep1", SoundKind::Effect},
    SoundEntry{"FootStep2", SoundKind::Effect},     SoundEntry{"FootStep3", SoundKind::Effect},
    SoundEntry{"Gulp", SoundKind::Effect},          SoundEntry{"HeroDies", SoundKind::Effect},
    SoundEntry{"HeroHurt", SoundKind::Effect},      SoundEntry{"ItemMove", SoundKind::Effect},
    SoundEntry{"Key", SoundKind::Effect},           SoundEntry{"LevelUp", SoundKind::Effect},
    SoundEntry{"Lever", SoundKind::Effect},         SoundEntry{"Meow", SoundKind::Effect},
    SoundEntry{"MovingWall", SoundKind::Effect},    SoundEntry{"Organ", SoundKind::Effect},
    SoundEntry{"PageClose", SoundKind::Effect},     SoundEntry{"PageTurn", SoundKind::Effect},
    SoundEntry{"Ping", SoundKind::Effect},          SoundEntry{"PressurePlate", SoundKind::Effect},
    SoundEntry{"Rocks", SoundKind::Effect},         SoundEntry{"Scroll", SoundKind::Effect},
    SoundEntry{"Secret", SoundKind::Effect},        SoundEntry{"Sign", SoundKind::Effect},
    SoundEntry{"Spell", SoundKind::Effect},         SoundEntry{"SpellFail", SoundKind::Effect},
    SoundEntry{"Spin", SoundKind::Effect},          SoundEntry{"Sword1", SoundKind::Effect},
    SoundEntry{"Sword2", SoundKind::Effect},        SoundEntry{"SwordOnWall", SoundKind::Effect},
    SoundEntry{"SwordOnPillow", SoundKind::Effect}, SoundEntry{"Teleporter", SoundKind::Effect},
    SoundEntry{"TorchOut", SoundKind::Effect},      SoundEntry{"TypeWriter", SoundKind::Effect},
    SoundEntry{"WallBump", SoundKind::Effect},      SoundEntry{"WizardSpeak", SoundKind::Effect},
    SoundEntry{"EnemyWake", SoundKind::Effect},     SoundEntry{"EnemyStep", SoundKind::Effect},
    SoundEntry{"EnemyAttack", SoundKind::Effect},   SoundEntry{"Fireball", SoundKind::Effect},
    SoundEntry{"Explosion", SoundKind::Effect},     SoundEntry{"Arrow", SoundKind::Effect},
    SoundEntry{"Hit", SoundKind::Effect},           SoundEntry{"EnemyBump", SoundKind::Effect},           SoundEntry{"RatSqueak", SoundKind::Effect},
    SoundEntry{"OgreRoar", SoundKind::Effect},      SoundEntry{"SpiderHiss", SoundKind::Effect},
    SoundEntry{"BoneRattle", SoundKind::Effect},    SoundEntry{"GhostCackle", SoundKind::Effect},
    SoundEntry{"WingFlutter", SoundKind::Effect},   SoundEntry{"SpellFlame", SoundKind::Effect},
    SoundEntry{"SpellFrost", SoundKind::Effect},    SoundEntry{"SpellQuake", SoundKind::Effect},
    SoundEntry{"SpellThunder", SoundKind::Effect},  SoundEntry{"SpellWind", SoundKind::Effect},
    SoundEntry{"SpellFade", SoundKind::Effect},     SoundEntry{"DoorOpen", SoundKind::Effect},
    SoundEntry{"TrapFlames", SoundKind::Effect},    SoundEntry{"TrapSpikes", SoundKind::Effect},
    SoundEntry{"TrapSaw", SoundKind::Effect},       SoundEntry{"TrapCrush", SoundKind::Effect},
    SoundEntry{"TrapTickTock", SoundKind::Effect},  SoundEntry{"TrapHatchOpen", SoundKind::Effect},
    SoundEntry{"TrapHatchClose", SoundKind::Effect}, SoundEntry{"TrapDart", SoundKind::Effect},
    SoundEntry{"TrapDartHit", SoundKind::Effect},
    SoundEntry{"Forest", SoundKind::Ambient},       SoundEntry{"Spooky", SoundKind::Ambient},
    SoundEntry{"MainTheme", SoundKind::Ambient},    SoundEntry{"GameOver", SoundKind::Music},
};

// Compares whole names, case included: "Button" is found, while "button", "Button.wav" and an
// empty name are not.
inline constexpr bool IsSynthesisedSound(std::string_view name) {
    for (const SoundEntry& entry : kSoundCatalogue)
        if (entry.name == name) return true;
    return false;
}

} // namespace soundsynth
