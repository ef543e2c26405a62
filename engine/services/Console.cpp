/*
 * Holds console commands under upper-case keys and runs typed lines against them: a line is split
 * on white space, its first word picks the command, and the rest go to the handler. Run answers
 * with text whether the command worked, threw a std::exception or does not exist. HELP is
 * registered by the constructor and reads the same table.
 */
#include "engine/services/Console.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string UpperCase(std::string_view word) {
    std::string upper(word);
    // toupper is undefined for negative values other than EOF, so each char passes through
    // unsigned char first.
    std::ranges::transform(upper, upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

bool IsSeparator(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string UnknownCommand(std::string_view word) {
    return fmt::format("Unknown command \"{}\". Type HELP for the list.", word);
}

} // namespace

ConsoleCommands::ConsoleCommands() {
    // The handler reads the table when it is called, so HELP also covers commands registered
    // later.
    Register(
        "HELP", "Lists the commands, or describes one.", "HELP [COMMAND]",
        [this](const std::vector<std::string>& args) { return HelpText(args.empty() ? "" : args.front()); });
}

void ConsoleCommands::Register(std::string_view word, std::string description, std::string usage,
                               Handler handler) {
    std::string key = UpperCase(word);
    if (commands.contains(key))
        Log::Warningf("Console command \"{}\" registered again; the new one replaces the old", word);
    // The key serves matching in either case, while Command keeps the word as it was registered,
    // for display.
    commands.insert_or_assign(std::move(key), Command{std::string(word), std::move(description),
                                                      std::move(usage), std::move(handler)});
}

bool ConsoleCommands::Has(std::string_view word) const {
    return commands.contains(UpperCase(word));
}

std::vector<std::string> ConsoleCommands::SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSeparator(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsSeparator(line[i]))
            ++i;
        // Trailing white space leaves start equal to i at the end of the line, and this test keeps
        // that from adding an empty word.
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

std::string ConsoleCommands::Run(std::string_view line) {
    std::vector<std::string> words = SplitWords(line);
    if (words.empty()) return {};

    // Recorded before the lookup, so unknown commands enter the history too, with runs of white
    // space squeezed to single spaces. Past maxHistory the oldest entry goes.
    history.push_back(fmt::format("{}", fmt::join(words, " ")));
    if (history.size() > maxHistory) history.pop_front();

    const auto found = commands.find(UpperCase(words.front()));
    if (found == commands.end()) return UnknownCommand(words.front());
    words.erase(words.begin());
    // Copies: a command may register its own word again while it runs, replacing the original.
    const Handler handler = found->second.handler;
    const std::string word = found->second.word;
    try {
        return handler(words);
    } catch (const std::exception& error) {
        Log::Errorf("Console command \"{}\" failed: {}", word, error.what());
        return fmt::format("{} failed: {}", word, error.what());
    }
}

std::string ConsoleCommands::HelpText(std::string_view word) const {
    if (word.empty()) {
        std::string text;
        for (const auto& [key, command] : commands) {
            // The newline goes before each entry but the first, so the list ends without one.
            if (!text.empty()) text += '\n';
            text += fmt::format("{} - {}", command.word, command.description);
        }
        return text;
    }
    const auto found = commands.find(UpperCase(word));
    if (found == commands.end()) return UnknownCommand(word);
    return fmt::format("{} - {}\nUsage: {}", found->second.word, found->second.description,
                       found->second.usage);
}

} // namespace engine
