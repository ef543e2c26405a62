/*
 * Turns lines of text into calls on a world. A line is split into words, the first picks a handler
 * from a table and the rest become its arguments; the handler answers with a bool and a reply
 * string, and one place prints that as an answer or an error. Commands that take time step whole
 * frames through a replaceable stepper, while those that only set input or state step none, so a
 * script needs a frames or seconds line for the world to move on. The constructor fills the table,
 * and a later registration of the same word takes the earlier one's place.
 */
#include "engine/runner/ScriptRunner.h"

#include "engine/core/Component.h"
#include "engine/core/ProcessMemory.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/ValueText.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/runner/PointerCommands.h"
#include "engine/services/DeveloperConsole.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <istream>
#include <limits>
#include <ostream>

namespace engine {
namespace {

// Scripted frames have one fixed length whatever the real clock does, so "seconds 2" asks for 120
// frames on any machine.
constexpr double kScriptFrame = 1.0 / 60.0;
// One line steps an hour of frames at most: a slip of the keyboard (seconds 1e9) would otherwise
// run for days.
constexpr int kMaxLineFrames = 60 * 60 * 60;

// from_chars stops at the first character it cannot use, so the test against end is what refuses
// "12x" and "1.5"; an empty word or one too big for an int sets the error. "-3" parses and falls
// to the sign test after value was written, so value counts only when the result is true.
bool ParseCount(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end && value >= 0;
}

bool ParseUpDown(const std::string& text, bool& down) {
    if (text != "down" && text != "up") return false;
    down = text == "down";
    return true;
}

// A word as the script would write it: quoted when it holds a space.
std::string AsWritten(const std::string& word) {
    return word.find(' ') == std::string::npos ? word : "\"" + word + "\"";
}

} // namespace

// from_chars takes "inf" and "nan" as numbers, hence the isfinite test. Without it a nan would
// slip past the callers' "< 0" checks, since comparing with nan is false.
bool ScriptRunner::ParseNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end && std::isfinite(value);
}

// The world and the stream are kept by reference, so both must outlive the runner.
ScriptRunner::ScriptRunner(World& world, std::ostream& out)
    : world_(world), out_(out), stepFrame_([&world](double seconds) { world.Step(seconds); }) {
    AddBuiltIns();
}

// Assigning replaces an entry of the same word where an insert would keep the old one; the
// placeholders in AddBuiltIns rely on this.
void ScriptRunner::AddCommand(const std::string& word, std::string usage, Handler handler) {
    commands_[word] = {std::move(usage), std::move(handler)};
}

// A quote opens a quoted word only at the word's start: print "Old Door" active gives three words,
// but a"b c" gives a"b and c". An empty pair of quotes yields an empty word, which still counts as
// an argument. On false, words holds what was split before the open quote.
bool ScriptRunner::SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        // The carriage return counts as a blank, or a script with Windows line ends would carry
        // one on the last word of each line.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                error = "a quote is not closed";
                return false;
            }
            words.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        const std::size_t end = line.find_first_of(" \t\r", i);
        words.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
        i = end == std::string::npos ? line.size() : end;
    }
    return true;
}

void ScriptRunner::StepFrames(int count) {
    for (int i = 0; i < count; ++i)
        stepFrame_(kScriptFrame);
}

int ScriptRunner::Run(std::istream& script) {
    int failures = 0;
    int lineNumber = 0;
    std::string line;
    // quit_ is looked at before the next line is read, and nothing here resets it, so a second Run
    // after quit plays nothing. Blank and comment lines are numbered too, which keeps error
    // messages in step with the script as an editor shows it.
    while (!quit_ && std::getline(script, line))
        if (!RunLine(line, ++lineNumber)) ++failures;
    return failures;
}

bool ScriptRunner::RunLine(const std::string& line, int lineNumber) {
    std::vector<std::string> words;
    std::string error;
    // A failure to split, an unknown word and a failing handler all leave their message in error,
    // so the printing is done once at the end.
    bool ok = SplitWords(line, words, error);
    // Tested after splitting, so an indented # still starts a comment, while a # further along the
    // line is an ordinary argument.
    if (ok && (words.empty() || words[0].starts_with('#'))) return true; // blank or a comment
    if (ok) {
        auto command = commands_.find(words[0]);
        if (command == commands_.end()) {
            error = fmt::format("unknown command \"{}\"", words[0]);
            ok = false;
        } else {
            std::string reply;
            try {
                ok = command->second.handler({words.begin() + 1, words.end()}, reply);
            } catch (const std::exception& failure) { // one line failing must not end the script
                ok = false;
                reply = fmt::format("\"{}\" failed: {}", words[0], failure.what());
            }
            // A handler may fail with an empty reply and have its usage printed for it. Success
            // with an empty reply prints nothing.
            if (!ok)
                error = reply.empty() ? "usage: " + command->second.usage : reply;
            else if (!reply.empty())
                out_ << reply << '\n';
        }
    }
    if (!ok) out_ << "line " << lineNumber << ": error: " << error << '\n';
    out_.flush();
    return ok;
}

// The handlers capture this, so the runner must stay at the address where it was made. Those that
// read args check their number first.
void ScriptRunner::AddBuiltIns() {
    // The window's runner replaces these with the real ones; without a window they say why not.
    for (const char* windowOnly : {"screenshot FILE", "mapshot FILE", "fps SECONDS"}) {
        const std::string usage = windowOnly;
        const std::string word = usage.substr(0, usage.find(' '));
        AddCommand(word, usage, [word](const auto&, std::string& reply) {
            // The comma operator fills reply and then yields false; the handlers below fail in the
            // same way.
            return reply = fmt::format("{} works only in the window (this run has none)", word), false;
        });
    }
    AddCommand("frames", "frames N", [this](const auto& args, std::string& reply) {
        int count = 0;
        if (args.size() != 1 || !ParseCount(args[0], count)) return reply = "usage: frames N", false;
        if (count > kMaxLineFrames)
            return reply = fmt::format("{} frames is more than a line steps (at most {}, an hour)", count,
                                       kMaxLineFrames),
                   false;
        StepFrames(count);
        return true;
    });
    AddCommand("seconds", "seconds T", [this](const auto& args, std::string& reply) {
        double seconds = 0;
        if (args.size() != 1 || !ParseNumber(args[0], seconds) || seconds < 0)
            return reply = "usage: seconds T (T zero or more)", false;
        // Goes to the nearest frame: 0.5 s is 30 frames, 0.005 s is 0.3 and so none. Cutting off
        // instead could lose a frame to the rounding error of the division.
        const double frames = std::round(seconds / kScriptFrame);
        // Compared while still a double: "seconds 1e9" is 6e10 frames, which no int holds, and
        // converting it would be undefined. A division that overflows to infinity is refused here
        // as well.
        if (!(frames <= kMaxLineFrames))
            return reply = fmt::format("{} seconds is more than a line steps (at most {} s, an hour)", args[0],
                                       kMaxLineFrames * kScriptFrame),
                   false;
        StepFrames(static_cast<int>(frames));
        return true;
    });
    AddCommand("key", "key NAME down|up", [this](const auto& args, std::string& reply) {
        bool down = false;
        if (args.size() != 2 || !ParseUpDown(args[1], down)) return reply = "usage: key NAME down|up", false;
        Input& input = world_.System<Input>();
        if (!KeyIndex(args[0])) return reply = fmt::format("unknown key \"{}\"", args[0]), false;
        if (down)
            input.PressKey(args[0]);
        else
            input.ReleaseKey(args[0]);
        return true;
    });
    // The frame between press and release lets the world run once with the key down. None is
    // stepped after the release, so a second tap of the same key straight away presses it again
    // before any frame has run with it up.
    AddCommand("tap", "tap NAME", [this](const auto& args, std::string& reply) {
        if (args.size() != 1) return reply = "usage: tap NAME", false;
        if (!KeyIndex(args[0])) return reply = fmt::format("unknown key \"{}\"", args[0]), false;
        Input& input = world_.System<Input>();
        input.PressKey(args[0]);
        StepFrames(1);
        input.ReleaseKey(args[0]);
        return true;
    });
    AddCommand("mouse", "mouse N down|up", [this](const auto& args, std::string& reply) {
        int button = 0;
        bool down = false;
        if (args.size() != 2 || !ParseCount(args[0], button) || button > 2 || !ParseUpDown(args[1], down))
            return reply = "usage: mouse N down|up (N is 0, 1 or 2)", false;
        Input& input = world_.System<Input>();
        if (down)
            input.PressMouse(button);
        else
            input.ReleaseMouse(button);
        return true;
    });
    AddCommand("pointer", "pointer X Y", [this](const auto& args, std::string& reply) {
        double x = 0;
        double y = 0;
        if (args.size() != 2 || !ParseNumber(args[0], x) || !ParseNumber(args[1], y))
            return reply = "usage: pointer X Y", false;
        world_.System<Input>().SetPointer(static_cast<float>(x), static_cast<float>(y));
        return true;
    });
    AddCommand("timescale", "timescale X", [this](const auto& args, std::string& reply) {
        double scale = 0;
        if (args.size() != 1 || !ParseNumber(args[0], scale) || scale < 0)
            return reply = "usage: timescale X (X zero or more)", false;
        world_.SetTimeScale(scale);
        return true;
    });
    AddCommand("scene", "scene", [this](const auto& args, std::string& reply) {
        if (!args.empty()) return reply = "usage: scene", false;
        reply = "scene = " + world_.ActiveSceneName();
        return true;
    });
    AddCommand("memory", "memory", [](const auto& args, std::string& reply) {
        if (!args.empty()) return reply = "usage: memory", false;
        reply = "memory = " + DescribeProcessMemory(ReadProcessMemory());
        return true;
    });
    AddCommand("print", "print OBJECT MEMBER", [this](const auto& args, std::string& reply) {
        if (args.size() != 2) return reply = "usage: print OBJECT MEMBER", false;
        return Print(args[0], args[1], reply);
    });
    AddCommand("console", "console TEXT", [this](const auto& args, std::string& reply) {
        if (args.empty()) return reply = "usage: console TEXT", false;
        std::string line;
        // The words are joined by single spaces and their quotes are gone: console give "iron key"
        // sends give iron key.
        for (const std::string& word : args)
            line += (line.empty() ? "" : " ") + word;
        // Whatever text comes back is printed as the reply and the line counts as a success.
        reply = world_.System<DeveloperConsole>().Commands().Run(line);
        return true;
    });
    // Only sets the flag: Run stops before its next line, but a caller of RunLine has to ask
    // QuitRequested itself.
    AddCommand("quit", "quit", [this](const auto&, std::string&) {
        quit_ = true;
        return true;
    });
    AddPointerCommands(*this, world_);
}

const void* ComponentField::Owner() const {
    return type->fieldOwner(*component);
}

// Splits at the first dot, so "A.b.c" means field "b.c" of type A. The result points into the
// object's component without owning it, so use it before that component is destroyed.
Result<ComponentField> FindComponentField(const GameObject& object, const std::string& member) {
    const std::size_t dot = member.find('.');
    if (dot == std::string::npos) return Fail(fmt::format("\"{}\" is not Type.field", member));
    const std::string typeName = member.substr(0, dot);
    const std::string fieldName = member.substr(dot + 1);
    const ComponentType* type = TypeRegistry::Global().Find(typeName);
    if (!type) return Fail(fmt::format("unknown component type \"{}\"", typeName));
    // The first component of the type answers, even if the object has several.
    for (const auto& component : object.Components())
        if (TypeRegistry::Global().Find(*component) == type) {
            const FieldInfo* field = type->fields.Find(fieldName);
            if (!field) return Fail(fmt::format("{} has no field \"{}\"", typeName, fieldName));
            return ComponentField{component.get(), type, field};
        }
    return Fail(fmt::format("\"{}\" has no {} component", object.Path(), typeName));
}

// Objects are looked up before singletons, so an object found under a type's name hides that
// type's instance.
bool ScriptRunner::Print(const std::string& objectText, const std::string& member, std::string& reply) {
    auto answer = [&](const std::string& value) {
        reply = fmt::format("{} {} = {}", AsWritten(objectText), member, value);
        return true;
    };
    auto fieldText = [](Component& component, const ComponentType& type, const std::string& field,
                        std::string& value) {
        const FieldInfo* info = type.fields.Find(field);
        if (!info) return false;
        value = info->text(type.fieldOwner(component));
        return true;
    };

    GameObject* object = world_.Find(objectText);
    if (!object) {
        // A component type with a live singleton: MEMBER is one of its fields.
        const ComponentType* type = TypeRegistry::Global().Find(objectText);
        // A type without an instance accessor and one whose accessor returns null end in the same
        // message.
        Component* instance = type && type->instance ? type->instance() : nullptr;
        if (!instance) {
            reply = type ? fmt::format("{} has no live Instance", objectText)
                         : fmt::format("no object or singleton \"{}\"", objectText);
            return false;
        }
        std::string value;
        if (!fieldText(*instance, *type, member, value)) {
            reply = fmt::format("{} has no field \"{}\"", objectText, member);
            return false;
        }
        return answer(value);
    }

    // These names are tried before the split into Type.field, since "transform.position" has a dot
    // too and would be looked up as a component type called transform.
    if (member == "transform.position") return answer(ToText(object->transform().Position()));
    if (member == "transform.localPosition") return answer(ToText(object->transform().LocalPosition()));
    if (member == "transform.eulerAngles") return answer(ToText(object->transform().EulerAngles()));
    if (member == "transform.rotation") return answer(ToText(object->transform().Rotation()));
    if (member == "active") return answer(ToText(object->ActiveSelf()));
    if (member == "activeInHierarchy") return answer(ToText(object->ActiveInHierarchy()));

    if (member.find('.') == std::string::npos) {
        reply = fmt::format(
            "unknown member \"{}\" (transform.position, transform.eulerAngles, active or Type.field)",
            member);
        return false;
    }
    const Result<ComponentField> found = FindComponentField(*object, member);
    if (!found) return reply = found.error, false;
    return answer(found->field->text(found->Owner()));
}

} // namespace engine
