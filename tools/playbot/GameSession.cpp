/*
 * Runs the game as a child process and turns its text replies into a HeroState. The constructor
 * ties the child's input and output to two pipes. Send writes one command and adds up the game
 * time it stands for. Sync sends `state`, collects the lines of the reply and has ParseState fill
 * the fields. Lines that came ahead of the reply stay in `earlier` until the next Sync, so
 * EarlierHadError speaks of the commands sent before the latest one.
 */
#include "tools/playbot/GameSession.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace playbot {

namespace {

std::string After(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size(), prefix) == 0 ? line.substr(prefix.size()) : std::string();
}

} // namespace

std::string HeroState::text() const {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// Each line is matched by its prefix; unknown lines are passed over and a missing one leaves its
// field as it was. The lists and `carried` are added to, not reset, so `state` has to come in
// fresh, as Sync passes it.
void ParseState(HeroState& state) {
    for (const std::string& line : state.lines) {
        if (line.starts_with("scene = ")) state.scene = After(line, "scene = ");
        else if (line.starts_with("moveState = ")) state.moveState = std::atoi(After(line, "moveState = ").c_str());
        else if (line.starts_with("input frozen = ")) state.frozen = After(line, "input frozen = ") == "true";
        else if (line.starts_with("hero position = (")) {
            state.hasHero = std::sscanf(line.c_str(), "hero position = (%lf, %lf, %lf)", &state.x, &state.y, &state.z) == 3;
        } else if (line.starts_with("hero heading = ")) {
            const double degrees = std::atof(After(line, "hero heading = ").c_str());
            // Rounds to quarter turns and wraps them into 0..3. The remainder of a negative number
            // is negative in C++, hence the added 4: -90 degrees gives -1, then 3; 450 gives 5,
            // then 1.
            state.heading = ((static_cast<int>(std::lround(degrees / 90.0)) % 4) + 4) % 4;
        } else if (line.starts_with("level = ")) {
            std::istringstream words(After(line, "level = "));
            words >> state.level;
            // The rest of the line is the name, spaces included; std::ws drops the gap after the
            // number.
            std::getline(words >> std::ws, state.levelName);
        } else if (line.starts_with("experience = ")) {
            // The hero's own level stands on the experience line; a line that begins with "level =
            // " gives the dungeon level instead.
            const auto at = line.find("level = ");
            if (at != std::string::npos) state.heroLevel = std::atoi(line.c_str() + at + 8);
        } else if (line.starts_with("hit points = ")) {
            std::sscanf(line.c_str(), "hit points = %lf/%lf", &state.hitPoints, &state.maxHitPoints);
        } else if (line.starts_with("mana = ")) {
            std::sscanf(line.c_str(), "mana = %lf/%lf", &state.mana, &state.maxMana);
        } else if (line.starts_with("inventory =")) {
            std::istringstream words(After(line, "inventory ="));
            std::string slot;
            int index = 0, item = 0;
            // A slot reads INDEX:ITEM, with xAMOUNT after it for a stack. "3:148x2" adds the pair
            // (3, 148) and 2 to carried[148]; "3:148" matches only two numbers, so the amount
            // stays 1. Several slots of one item add up in `carried`.
            while (words >> slot)
                if (int amount = 1; std::sscanf(slot.c_str(), "%d:%dx%d", &index, &item, &amount) >= 2) {
                    state.inventory.emplace_back(index, item);
                    state.carried[item] += amount;
                }
        } else if (line.starts_with("totals = ")) {
            const auto at = line.find("secrets ");
            if (at != std::string::npos) state.secrets = std::atoi(line.c_str() + at + 8);
            if (const auto kills = line.find("kills "); kills != std::string::npos) state.kills = std::atoi(line.c_str() + kills + 6);
        } else if (line.starts_with("enemies =")) {
            std::istringstream words(After(line, "enemies ="));
            std::string enemy;
            while (words >> enemy) {
                // ID@X,Z:HEALTH, with :chasing after it while it chases
                const auto at = enemy.find('@');
                HeroState::Enemy awake;
                if (at != std::string::npos &&
                    std::sscanf(enemy.c_str() + at + 1, "%lf,%lf:%d", &awake.x, &awake.z, &awake.health) >= 2) {
                    awake.chasing = enemy.ends_with(":chasing");
                    const std::string id = enemy.substr(0, at);
                    // Without a '-' the search gives npos, and npos + 1 wraps round to 0, so the
                    // whole ID is kept as the kind.
                    awake.kind = id.substr(id.find_last_of('-') + 1);
                    state.enemies.push_back(awake);
                }
            }
        } else if (line.starts_with("spells =")) {
            std::istringstream words(After(line, "spells ="));
            int number = 0;
            while (words >> number) state.spells.push_back(number);
        } else if (line.starts_with("chosen spell = ")) {
            state.chosenSpell = std::atoi(After(line, "chosen spell = ").c_str());
        }
    }
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

GameSession::GameSession(const std::string& program, const std::filesystem::path& data, const std::filesystem::path& content) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("cannot make pipes");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot start the game");
    if (pid_ == 0) {
        // From here the child's standard input is the command pipe and its standard output the
        // reply pipe. Both outlive execl, so the program needs to know nothing of the pipes.
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        const int log = open((data / "game-log.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) dup2(log, 2);
        // The child's own copy of the write end would keep the command pipe open, and it would
        // never see the end of its input.
        close(toChild[1]);
        close(fromChild[0]);
        const std::string dataArg = data.string(), contentArg = content.string();
        if (content.empty())
            execl(program.c_str(), program.c_str(), "--headless", "--data-dir", dataArg.c_str(), "--script", "-",
                  static_cast<char*>(nullptr));
        else
            execl(program.c_str(), program.c_str(), "--headless", "--data-dir", dataArg.c_str(), "--content", contentArg.c_str(),
                  "--script", "-", static_cast<char*>(nullptr));
        // Reached only when execl failed. _exit skips the exit handlers and the stdio buffers
        // copied from the parent, which a plain exit would run and flush a second time.
        _exit(127);
    }
    // While the parent held the write end of the reply pipe, reading in Sync could not come to an
    // end after the child was gone.
    close(toChild[0]);
    close(fromChild[1]);
    in_ = fdopen(toChild[1], "w");
    out_ = fdopen(fromChild[0], "r");
}

GameSession::~GameSession() {
    // Closing the command pipe first gives the child the end of its input. Waiting before that
    // could hang, with each process waiting for the other.
    if (in_) std::fclose(in_);
    if (out_) std::fclose(out_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

void GameSession::Send(const std::string& line) {
    if (trace) std::fprintf(stderr, "> %s\n", line.c_str());
    std::fprintf(in_, "%s\n", line.c_str());
    // stdio buffers what goes into a pipe; unflushed, the command would sit here while Sync waits
    // for its answer.
    std::fflush(in_);
    // Time is counted at 60 frames a second: "frames 30" adds 0.5 s, a tap one frame, a click two
    // and a drag six. Commands not named here add nothing.
    if (line.starts_with("seconds ")) gameSeconds_ += std::atof(line.c_str() + 8);
    else if (line.starts_with("frames ")) gameSeconds_ += std::atof(line.c_str() + 7) / 60.0;
    else if (line.starts_with("tap ")) gameSeconds_ += 1.0 / 60.0;
    else if (line.starts_with("click ")) gameSeconds_ += 2.0 / 60.0;
    else if (line.starts_with("drag ")) gameSeconds_ += 6.0 / 60.0;
}

HeroState GameSession::Sync() {
    Send("state");
    HeroState state;
    earlier.clear();
    bool inState = false;
    char buffer[65536];
    while (std::fgets(buffer, sizeof buffer, out_)) {
        std::string line(buffer);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.starts_with("scene = ")) {
            inState = true;
            state.lines.clear();
        }
        (inState ? state.lines : earlier).push_back(line);
        // The reply's last line. Reading on would block, since the game has nothing more to say
        // until the next command.
        if (line.starts_with("difficulty = ")) break;
    }
    if (trace) {
        for (const std::string& line : earlier) std::fprintf(stderr, "< %s\n", line.c_str());
        for (const std::string& line : state.lines)
            if (line.starts_with("hero ") || line.starts_with("hit points") || line.starts_with("mana") || line.starts_with("enemies = ") || line.starts_with("level = ") || line.starts_with("inventory = ") || line.starts_with("log = "))std::fprintf(stderr, "< %s\n", line.c_str());
    }
    // fgets gives null once the child has closed its output; no "scene = " line by then means no
    // reply began.
    if (state.lines.empty()) throw std::runtime_error("the game ended without answering `state`");
    ParseState(state);
    return state;
}

bool GameSession::EarlierHadError() const {
    return std::any_of(earlier.begin(), earlier.end(), [](const std::string& line) { return line.find("error:") != std::string::npos; });
}

} // namespace playbot
