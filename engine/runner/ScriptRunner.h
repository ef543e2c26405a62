#pragma once
// Plays a script of commands against a world, one command a line, and prints what it is asked
// to print. The headless game, the end-to-end tests and a watched window run all share it.
// Built-in commands: frames N, seconds T, key NAME down|up, tap NAME, mouse N down|up,
// pointer X Y, click PATH [FIELD], drag PATH PATH, timescale X, scene, print OBJECT MEMBER,
// console TEXT, quit. Others are added by whoever owns them (state, save, teleport,
// screenshot...), so the command table stays in one place. Commands that act print nothing;
// commands that ask print what they found, mostly as "WHAT = value". A line that fails prints
// "line N: error: ..." and the script goes on.

#include "engine/core/Result.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;
class World;
struct ComponentType;
struct FieldInfo;

class ScriptRunner {
public:
    // Replies go to `out`. A handler returns false with an error message in `reply`.
    using Handler = std::function<bool(const std::vector<std::string>& arguments, std::string& reply)>;

    ScriptRunner(World& world, std::ostream& out);

    void AddCommand(const std::string& word, std::string usage, Handler handler);
    // How the script advances one frame; by default the world steps by `seconds` with nothing drawn.
    void SetFrameStepper(std::function<void(double seconds)> stepper) { stepFrame_ = std::move(stepper); }

    // Runs every line until the end or `quit`; returns how many lines failed.
    int Run(std::istream& script);
    // Runs one line; false when it failed (the error is printed).
    bool RunLine(const std::string& line, int lineNumber);
    bool QuitRequested() const { return quit_; }
    void StepFrames(int count);

    // Splits a line into words; a word in double quotes may hold spaces. False on an open quote.
    static bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error);
    // A finite number written in full ("2", "-0.5", "1e3"), or false.
    static bool ParseNumber(const std::string& text, double& value);

private:
    struct Command {
        std::string usage;
        Handler handler;
    };
    void AddBuiltIns();
    bool Print(const std::string& objectText, const std::string& member, std::string& reply);

    World& world_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    std::function<void(double)> stepFrame_;
    bool quit_ = false;
};

// A data field of one of an object's components, named "Type.field" as scripts write it.
struct ComponentField {
    Component* component = nullptr;
    const ComponentType* type = nullptr;
    const FieldInfo* field = nullptr;
    // The field's owner as its text and target accessors take it.
    const void* Owner() const;
};
Result<ComponentField> FindComponentField(const GameObject& object, const std::string& member);

} // namespace engine
