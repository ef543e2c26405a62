/*
 * Keeps the table of named operations and runs the calls that data binds to them. Registration
 * fills the table; a call then resolves its target and method to a component and an operation,
 * settles which argument to pass, and runs it. Checking and invoking share Prepare, so a call is
 * judged by the same rules at start-up and when the event fires. Failures come back as text, and
 * the list functions log them with the owner and index.
 */
#include "engine/ui/UiActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

namespace engine {

namespace {
std::vector<UiOperation>& Operations() {
    // Built on first use, so registration does not depend on the order in which static objects are
    // initialised. Pointers that Find returns point into this vector and hold only until the next
    // Insert.
    static std::vector<UiOperation> operations;
    return operations;
}

struct BoundOperation {
    Component* component = nullptr;
    const UiOperation* operation = nullptr;
};

BoundOperation Resolve(Component& target, std::string_view method) {
    // The target itself comes first, then its live siblings in component order. The first one
    // offering the name wins, whatever argument its operation takes. An empty result means that
    // nothing matched.
    if (const UiOperation* operation = UiActions::Find(target, method)) return {&target, operation};
    for (const auto& each : target.gameObject().Components())
        if (each.get() != &target && each->IsAlive())
            if (const UiOperation* operation = UiActions::Find(*each, method)) return {each.get(), operation};
    return {};
}

// The kind is meaningful only when count is at most 1; with more, it is just the last one noted,
// and Prepare rejects the call.
UiArgumentKind GivenKind(const UiCall& call, int& count) {
    UiArgumentKind kind = UiArgumentKind::None;
    count = 0;
    auto note = [&](bool given, UiArgumentKind each) {
        if (!given) return;
        kind = each;
        ++count;
    };
    note(call.boolArgument.given, UiArgumentKind::Bool);
    note(call.intArgument.given, UiArgumentKind::Int);
    note(call.floatArgument.given, UiArgumentKind::Float);
    note(call.stringArgument.given, UiArgumentKind::String);
    return kind;
}

UiArgumentValue GivenValue(const UiCall& call) {
    // Prepare has refused calls with several arguments by the time this runs, so the order of
    // these tests does not decide anything.
    if (call.boolArgument.given) return call.boolArgument.value;
    if (call.intArgument.given) return call.intArgument.value;
    if (call.floatArgument.given) return call.floatArgument.value;
    if (call.stringArgument.given) return call.stringArgument.value;
    return std::monostate{};
}

UiArgumentKind KindOf(const UiArgumentValue& value) {
    // Relies on UiArgumentKind and the alternatives of UiArgumentValue being in the same order: a
    // float is alternative 3, and Float is 3. Change both together.
    return static_cast<UiArgumentKind>(value.index());
}

// The operation the call runs and the argument it gets, or false with why.
bool Prepare(const UiCall& call, UiArgumentKind dynamicKind, BoundOperation& bound, std::string& error) {
    Component* target = call.target.Get();
    if (!target) {
        error = fmt::format("operation \"{}\": the target is missing (null in the data, or destroyed)",
                            call.method);
        return false;
    }
    int count = 0;
    const UiArgumentKind given = GivenKind(call, count);
    if (count > 1) {
        error = fmt::format("operation \"{}\": give at most one of \"bool\", \"int\", \"float\", \"string\"",
                            call.method);
        return false;
    }
    bound = Resolve(*target, call.method);
    if (!bound.operation) {
        // The message lists what all the object's components offer, because Resolve searches them
        // all.
        std::string offered;
        for (const auto& each : target->gameObject().Components())
            for (const std::string& name : UiActions::NamesFor(*each))
                offered += fmt::format("{}{}", offered.empty() ? "" : ", ", name);
        error = fmt::format("no operation \"{}\" on \"{}\" (it offers: {})", call.method,
                            target->gameObject().Path(), offered.empty() ? "none" : offered);
        return false;
    }
    const UiArgumentKind wanted = bound.operation->argument;
    // Only an argument written in data is an error here. A widget's own value is simply not passed
    // on, so a slider can run an operation without arguments.
    if (wanted == UiArgumentKind::None && given != UiArgumentKind::None) {
        error = fmt::format("operation \"{}\" takes no argument, but \"{}\" is given", call.method,
                            UiArgumentKindName(given));
        return false;
    }
    // Kinds must match exactly, with no conversion: an "int" of 3 is refused by a float operation.
    // With nothing written, the widget's kind must fit, so a slider can feed a float operation but
    // not a string one.
    if (wanted != UiArgumentKind::None && given != wanted &&
        !(given == UiArgumentKind::None && dynamicKind == wanted)) {
        error = fmt::format("operation \"{}\" takes {} {}: give \"{}\": value", call.method,
                            wanted == UiArgumentKind::Int ? "an" : "a", UiArgumentKindName(wanted),
                            UiArgumentKindName(wanted));
        return false;
    }
    return true;
}
} // namespace

// The names equal the keys in UiCall::DeclareFields, so error messages show the user which key to
// write.
std::string_view UiArgumentKindName(UiArgumentKind kind) {
    switch (kind) {
    case UiArgumentKind::None:
        return "none";
    case UiArgumentKind::Bool:
        return "bool";
    case UiArgumentKind::Int:
        return "int";
    case UiArgumentKind::Float:
        return "float";
    case UiArgumentKind::String:
        return "string";
    }
    return "?";
}

void UiActions::Insert(UiOperation operation) {
    auto& operations = Operations();
    // Registering the same name again for a type replaces the old entry, even when the argument
    // kind differs, so overloads cannot share a name.
    std::erase_if(operations, [&](const UiOperation& each) {
        return each.type == operation.type && each.name == operation.name;
    });
    operations.push_back(std::move(operation));
}

const UiOperation* UiActions::Find(const Component& component, std::string_view name) {
    // The type of the actual object, not of the reference, since Component is polymorphic.
    const std::type_index type = typeid(component);
    const UiOperation* inherited = nullptr;
    for (const UiOperation& operation : Operations()) {
        if (operation.name != name) continue;
        if (operation.type == type) return &operation; // the class's own registration wins over a base's
        // Among base classes the one registered first is kept, not the nearest base. The loop goes
        // on because an exact match may still follow.
        if (!inherited && operation.accepts(component)) inherited = &operation;
    }
    return inherited;
}

std::vector<std::string> UiActions::NamesFor(const Component& component) {
    std::vector<std::string> names;
    // A name registered for both a class and its base is listed once.
    for (const UiOperation& operation : Operations())
        if (operation.accepts(component) && std::ranges::find(names, operation.name) == names.end())
            names.push_back(operation.name);
    return names;
}

void UiCall::DeclareFields(FieldTable<UiCall>& table) {
    table.Field("target", &UiCall::target)
        .Field("method", &UiCall::method)
        .Field("bool", &UiCall::boolArgument)
        .Field("int", &UiCall::intArgument)
        .Field("float", &UiCall::floatArgument)
        .Field("string", &UiCall::stringArgument);
}

bool UiCall::Check(UiArgumentKind dynamicKind, std::string& error) const {
    BoundOperation bound;
    return Prepare(*this, dynamicKind, bound, error);
}

bool UiCall::Invoke(const UiArgumentValue& dynamic, std::string& error) const {
    BoundOperation bound;
    // Resolved anew on each run, since the target may have been destroyed or its components
    // changed since the check.
    if (!Prepare(*this, KindOf(dynamic), bound, error)) return false;
    const UiArgumentValue given = GivenValue(*this);
    const bool takesArgument = bound.operation->argument != UiArgumentKind::None;
    // A value written in data wins over the widget's: a slider at 0.5 bound with "float": 0.2
    // passes 0.2. The kind now matches what the operation unpacks with std::get, which would throw
    // on another.
    const UiArgumentValue& argument =
        !takesArgument ? given : (KindOf(given) != UiArgumentKind::None ? given : dynamic);
    bound.operation->call(*bound.component, argument);
    return true;
}

void CheckUiCalls(const std::vector<UiCall>& calls, UiArgumentKind dynamicKind, const Component& owner,
                  std::string_view listName) {
    for (std::size_t i = 0; i < calls.size(); ++i) {
        std::string error;
        // Only reports: a bad call stays in the list and is tried again at each event.
        if (!calls[i].Check(dynamicKind, error))
            Log::Errorf("\"{}\", component {}, {}[{}]: {}", owner.gameObject().Path(), owner.TypeName(),
                        listName, i, error);
    }
}

void InvokeUiCalls(const std::vector<UiCall>& calls, const UiArgumentValue& dynamic, const Component& owner,
                   std::string_view listName) {
    // A copy: an operation may load a scene or rewrite this list.
    const std::vector<UiCall> running = calls;
    // A failed call does not stop those after it, and the logged index refers to the list as it
    // was when the event began.
    for (std::size_t i = 0; i < running.size(); ++i) {
        std::string error;
        if (!running[i].Invoke(dynamic, error))
            Log::Errorf("\"{}\", component {}, {}[{}] was not run: {}", owner.gameObject().Path(),
                        owner.TypeName(), listName, i, error);
    }
}

} // namespace engine
