/*
 * Runs typed lines through a ConsoleCommands table and checks the text that comes back. The line
 * is split at blanks, its first word picks a handler whatever its case, and the handler's return
 * value is the reply. The fixture registers GIVE, which keeps its arguments for a test to compare,
 * and KILL, which only answers. Warnings and errors are read from the shared Log, so that is
 * cleared before each test.
 */
#include "engine/services/Console.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        // The handler writes to the fixture through this, which works because the console is a
        // member and goes away with it.
        console.Register("GIVE", "Puts an item in the hero's pack.", "GIVE ITEM [COUNT]",
                         [this](const std::vector<std::string>& args) {
                             received = args;
                             return "given";
                         });
        console.Register("KILL", "Kills every enemy in sight.", "KILL", [](const auto&) { return "done"; });
    }

    ConsoleCommands console;
    std::vector<std::string> received;
};

TEST_F(ConsoleTest, SplitsTheLineAndFindsTheWordInAnyCase) {
    struct Case {
        const char* line;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"GIVE sword 2", {"sword", "2"}},
        {"   give    Sword\t 2  ", {"Sword", "2"}},
        {"Give", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // "Give" expects no arguments, so the list is first filled with a marker; otherwise a
        // handler that never ran would look the same as one called with none.
        received = {"not called"};
        EXPECT_EQ(console.Run(c.line), "given");
        EXPECT_EQ(received, c.args);
    }
}

TEST_F(ConsoleTest, UnknownAndEmptyLines) {
    EXPECT_EQ(console.Run("FOO bar"), "Unknown command \"FOO\". Type HELP for the list.");
    EXPECT_EQ(console.Run(""), "");
    EXPECT_EQ(console.Run("   \t "), "");
    // A line with an unknown command is remembered, while empty and blank lines are not.
    EXPECT_EQ(console.History(), (std::deque<std::string>{"FOO bar"}));
}

TEST_F(ConsoleTest, HelpListsEveryCommandOrDescribesOne) {
    // The list is in alphabetical order and includes HELP, which the fixture did not register.
    EXPECT_EQ(console.Run("HELP"), "GIVE - Puts an item in the hero's pack.\n"
                                   "HELP - Lists the commands, or describes one.\n"
                                   "KILL - Kills every enemy in sight.");
    EXPECT_EQ(console.Run("help give"), "GIVE - Puts an item in the hero's pack.\nUsage: GIVE ITEM [COUNT]");
    EXPECT_EQ(console.HelpText("GIVE"), console.Run("HELP GIVE"));
    EXPECT_EQ(console.Run("HELP FOO"), "Unknown command \"FOO\". Type HELP for the list.");
}

TEST_F(ConsoleTest, RegisteringAgainReplacesWithAWarning) {
    // The lower-case name replaces "KILL", since names match in any case, and the warning quotes
    // the name as it was given this time.
    console.Register("kill", "Kills nothing.", "KILL", [](const auto&) { return "spared"; });
    EXPECT_EQ(console.Run("KILL"), "spared");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "\"kill\" registered again"));
    EXPECT_NE(console.HelpText().find("Kills nothing."), std::string::npos);
    EXPECT_EQ(console.HelpText().find("Kills every enemy"), std::string::npos);
}

TEST_F(ConsoleTest, FailingHandlerRepliesInsteadOfCrashing) {
    // The handler's exception must come back as a reply and also reach the log as an error.
    console.Register("BREAK", "Throws.", "BREAK",
                     [](const auto&) -> std::string { throw std::runtime_error("no such item"); });
    EXPECT_EQ(console.Run("BREAK"), "BREAK failed: no such item");
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no such item"));
}

TEST_F(ConsoleTest, HistoryKeepsTheLatestHundredLines) {
    // The numbers run from 0 to 104; keeping the latest hundred drops 0 to 4, so the oldest left
    // is 5. The two blanks after GIVE come back as one, so history holds the split words joined
    // again.
    for (int i = 0; i < 105; ++i)
        console.Run("GIVE  potion " + std::to_string(i));
    ASSERT_EQ(console.History().size(), ConsoleCommands::maxHistory);
    EXPECT_EQ(console.History().front(), "GIVE potion 5");
    EXPECT_EQ(console.History().back(), "GIVE potion 104");
}

} // namespace
TEST_F(ConsoleTest, ACommandMayReplaceItselfWhileItRuns) {
    const std::string reply(200, 'x'); // held by the handler, so freeing it early would show
    // Registering inside the handler replaces the very function that is running, and reply is then
    // read from its captures. The running handler must therefore stay alive until it returns. At
    // 200 characters the text is too long to sit inside the string object, so it has heap memory
    // of its own.
    console.Register("SHIFT", "Changes its own meaning", "SHIFT", [this, reply](const auto&) {
        console.Register("SHIFT", "Changed", "SHIFT", [](const auto&) { return std::string("changed"); });
        return reply;
    });
    EXPECT_EQ(console.Run("SHIFT"), std::string(200, 'x'));
    EXPECT_EQ(console.Run("SHIFT"), "changed");
}

} // namespace engine
