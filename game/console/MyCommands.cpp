/*
 * Provides the console's cheats as static functions that take the typed words and return the
 * reply. Awake enters them in the command table. Most find their target through the Instance of a
 * game system at the moment they run and answer with a fixed message when it is absent; KillAll
 * works on the world it was given.
 */
#include "game/console/MyCommands.h"

#include "engine/core/World.h"
#include "engine/services/DeveloperConsole.h"
#include "game/condition/HealthSystem.h"
#include "game/condition/XPSystem.h"
#include "game/flow/GameManager.h"

#include <charconv>

namespace game {

namespace {

const char* const kNoHero = "There is no hero here";
const char* const kNoGameManager = "There is no game manager here";

// A signed decimal integer and nothing else ("+5" and "-100" too).
bool ParseAmount(const std::string& text, int& amount) {
    // The optional plus sign is skipped by hand because std::from_chars accepts a minus but no
    // plus.
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-') return false; // "+-5" is no number
    }
    const auto [end, error] = std::from_chars(first, last, amount);
    // Comparing end with last refuses trailing text such as "12x". A number too large for int,
    // such as 3000000000, comes back as an error, and so does empty text.
    return error == std::errc() && end == last && first != last;
}

} // namespace

void MyCommands::Awake() {
    engine::World& gameWorld = world();
    engine::ConsoleCommands& commands = gameWorld.System<engine::DeveloperConsole>().Commands();
    // The commands hold nothing of this component, so the table made by the first scene serves
    // every later one.
    auto add = [&commands](const char* word, const char* description, const char* usage,
                           engine::ConsoleCommands::Handler handler) {
        // A word already in the table keeps its first handler.
        if (!commands.Has(word)) commands.Register(word, description, usage, std::move(handler));
    };
    add("VERSION", "Print version of the game", "VERSION", Version);
    add("DIE", "Kill Hero instantly", "DIE", KillHero);
    // KillAll needs a world to search, so it is wrapped in a lambda; the other handlers have the
    // plain signature and are passed as they are.
    add("KILLALL", "Kill all enemies instantly", "KILLALL",
        [&gameWorld](const Arguments& args) { return KillAll(gameWorld, args); });
    add("GOD", "God mode on/off", "GOD", God);
    add("GIVE", "Give Hero some stuff (xp, strength, luck) usage: GIVE item amount", "GIVE item amount",
        Give);
    add("HEAL", "Give Hero full health and mana", "HEAL", Heal);
    add("NOCLIP", "Make Hero go through walls and doors", "NOCLIP", NoClip);
}

std::string MyCommands::Version(const Arguments&) {
    if (!GameManager::Instance) return kNoGameManager;
    return "Draskmere Version " + GameManager::Instance->Version;
}

// The damage starts the hurt flash, which finds the hero without hit points and runs his death.
std::string MyCommands::KillHero(const Arguments&) {
    HealthSystem* health = HealthSystem::Instance.Get();
    if (!health) return kNoHero;
    health->TakeDamage(10000);
    // Written after the damage call, so the hero stands at exactly zero whatever amount that call
    // took off.
    health->hitPoint = 0;
    return "Hero killed";
}

std::string MyCommands::KillAll(engine::World& world, const Arguments&) {
    // The enemies are destroyed outright, without a call to GainExp, which is why the reply says
    // no experience was gained.
    for (engine::GameObject* enemy : world.FindObjectsWithTag("Enemy"))
        world.Destroy(enemy);
    return "All enemies killed. No XP gained!";
}

std::string MyCommands::God(const Arguments&) {
    if (!GameManager::Instance) return kNoGameManager;
    // A reference, so that the toggle below changes the game manager's own flag and not a copy.
    bool& godMode = GameManager::Instance->godMode;
    godMode = !godMode;
    return godMode ? "GOD mode on" : "GOD mode off";
}

std::string MyCommands::Give(const Arguments& args) {
    if (args.size() < 2) return "usage: GIVE item amount";
    const std::string& item = args[0];
    // Item names are matched in lower case only. An unknown item gets an empty reply before its
    // amount is even read.
    if (item != "xp" && item != "strength" && item != "luck") return "";
    int amount = 0;
    if (!ParseAmount(args[1], amount)) return "Invalid amount of " + item;
    if (item == "xp") {
        if (!XPSystem::Instance) return kNoHero;
        // The amount may be negative: "GIVE xp -100" takes experience away, and GainExp stops the
        // total at zero.
        XPSystem::Instance->GainExp(amount);
    } else {
        if (!HealthSystem::Instance) return kNoHero;
        if (item == "strength")
            HealthSystem::Instance->UpdateStrength(amount);
        else
            HealthSystem::Instance->UpdateLuck(amount);
    }
    // A successful gift gives no text of its own.
    return "";
}

std::string MyCommands::Heal(const Arguments&) {
    HealthSystem* health = HealthSystem::Instance.Get();
    if (!health) return kNoHero;
    // The full maximum is passed as the amount, enough to fill the hero even from zero.
    health->HealDamage(health->maxHitPoint);
    health->RestoreMana(health->maxManaPoint);
    return "Hero healed";
}

std::string MyCommands::NoClip(const Arguments&) {
    if (!GameManager::Instance) return kNoGameManager;
    bool& noClip = GameManager::Instance->noClip;
    noClip = !noClip;
    return noClip ? "NOCLIP on" : "NOCLIP off";
}

} // namespace game
