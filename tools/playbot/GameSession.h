#pragma once
// The headless game as a child process the bot talks to over two pipes, one script line at a time,
// and what its `state` replies say as far as the bot reads them.

#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace playbot {

// What one `state` reply says.
struct HeroState {
    std::vector<std::string> lines;
    std::string scene;
    int moveState = 0;
    bool frozen = false;
    bool hasHero = false;
    double x = 0, y = 0, z = 0;
    int heading = 0; // 0 north .. 3 west
    int level = -1;
    std::string levelName;
    int heroLevel = 0;
    double hitPoints = 0, maxHitPoints = 0;
    double mana = 0, maxMana = 0;
    std::vector<std::pair<int, int>> inventory; // slot, item ID
    std::map<int, int> carried;                  // item ID: how many, stacks counted
    int secrets = 0;
    int kills = 0;
    struct Enemy {
        double x = 0, z = 0; // the world point of the cell it stands on or steps to
        std::string kind; // the last word of its ID, its template: "Rat", "OrcBrute"
        int health = 0;
        bool chasing = false;
    };
    std::vector<Enemy> enemies; // the awake ones
    std::vector<int> spells;    // the numbers of the spells learned
    int chosenSpell = 0;        // 0 for none
    std::string text() const;
};

// Fills the fields of `state` from its `lines`.
void ParseState(HeroState& state);

std::string Quoted(const std::string& text);

class GameSession {
public:
    // Starts `program --headless --data-dir DATA --script -` (with `--content CONTENT` when it is
    // given); its log goes to DATA/game-log.txt.
    GameSession(const std::string& program, const std::filesystem::path& data, const std::filesystem::path& content = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    void Send(const std::string& line);
    // Sends `state` and reads the replies up to its last line; what came before it (errors of the
    // commands sent since) is kept in `earlier`.
    HeroState Sync();
    // The game time the commands sent so far let pass.
    double GameSeconds() const { return gameSeconds_; }
    // Whether one of the commands since the last sync answered with an error.
    bool EarlierHadError() const;

    std::vector<std::string> earlier;
    bool trace = false;

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    double gameSeconds_ = 0;
};

} // namespace playbot
