#pragma once
// The developer console's command table. A line is split into words on whitespace; the first
// word picks the command (case-insensitively: "give", "Give" and "GIVE" are one command) and
// the rest go to its handler, whose reply is the console's answer. HELP is built in.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ConsoleCommands {
public:
    using Handler = std::function<std::string(const std::vector<std::string>& args)>;

    static constexpr std::size_t maxHistory = 100;

    ConsoleCommands();
    // HELP refers back to its table, so a table stays where it was made.
    ConsoleCommands(const ConsoleCommands&) = delete;
    ConsoleCommands& operator=(const ConsoleCommands&) = delete;

    // A word registered again replaces the earlier command, with a warning.
    void Register(std::string_view word, std::string description, std::string usage, Handler handler);
    bool Has(std::string_view word) const;

    // The reply to one line: empty for an empty line; a handler that throws replies with the error.
    std::string Run(std::string_view line);
    // With no word, every command and its description; with a word, its description and usage.
    std::string HelpText(std::string_view word = {}) const;

    // The lines run, oldest first; only the latest maxHistory are kept.
    const std::deque<std::string>& History() const { return history; }

    static std::vector<std::string> SplitWords(std::string_view line);

private:
    struct Command {
        std::string word; // as registered, for display
        std::string description;
        std::string usage;
        Handler handler;
    };

    std::map<std::string, Command, std::less<>> commands; // by upper-case word
    std::deque<std::string> history;
};

} // namespace engine
