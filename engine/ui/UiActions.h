#pragma once
// Operations of component types that scene data may bind to UI events by name, and the bound
// calls themselves. The game registers its operations once, in its registration functions:
//
//     UiActions::Register<MainMenu>("NewGame", &MainMenu::NewGame);      // void()
//     UiActions::Register<MainMenu>("AmbientSound", &MainMenu::AmbientSound); // void(bool)
//
// and data binds them: "onClick": [{"target": {"ref": "menu"}, "method": "NewGame"}], with one
// argument for an operation that takes one ("bool": true, "int": 3, "float": 0.5, "string": "x").
// A toggle or slider passes its own value to an operation whose argument the data leaves out.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace engine {

enum class UiArgumentKind { None, Bool, Int, Float, String };
using UiArgumentValue = std::variant<std::monostate, bool, int, float, std::string>;

std::string_view UiArgumentKindName(UiArgumentKind kind);

struct UiOperation {
    std::string name;
    UiArgumentKind argument = UiArgumentKind::None;
    std::type_index type = typeid(void);
    std::function<bool(const Component&)> accepts;
    std::function<void(Component&, const UiArgumentValue&)> call;
};

class UiActions {
public:
    template <class T> static void Register(std::string name, void (T::*operation)()) {
        Add<T>(std::move(name), UiArgumentKind::None,
               [operation](T& target, const UiArgumentValue&) { (target.*operation)(); });
    }
    template <class T> static void Register(std::string name, void (T::*operation)(bool)) {
        Add<T>(std::move(name), UiArgumentKind::Bool, [operation](T& target, const UiArgumentValue& value) {
            (target.*operation)(std::get<bool>(value));
        });
    }
    template <class T> static void Register(std::string name, void (T::*operation)(int)) {
        Add<T>(std::move(name), UiArgumentKind::Int, [operation](T& target, const UiArgumentValue& value) {
            (target.*operation)(std::get<int>(value));
        });
    }
    template <class T> static void Register(std::string name, void (T::*operation)(float)) {
        Add<T>(std::move(name), UiArgumentKind::Float, [operation](T& target, const UiArgumentValue& value) {
            (target.*operation)(std::get<float>(value));
        });
    }
    template <class T> static void Register(std::string name, void (T::*operation)(const std::string&)) {
        Add<T>(std::move(name), UiArgumentKind::String, [operation](T& target, const UiArgumentValue& value) {
            (target.*operation)(std::get<std::string>(value));
        });
    }

    // The operation of that name registered for the component's class (or a base of it), or null.
    static const UiOperation* Find(const Component& component, std::string_view name);
    // Names registered for the component's class, for messages.
    static std::vector<std::string> NamesFor(const Component& component);

private:
    template <class T, class Call> static void Add(std::string name, UiArgumentKind argument, Call call) {
        static_assert(std::is_base_of_v<Component, T>);
        UiOperation operation;
        operation.name = std::move(name);
        operation.argument = argument;
        operation.type = typeid(T);
        operation.accepts = [](const Component& component) {
            return dynamic_cast<const T*>(&component) != nullptr;
        };
        operation.call = [call](Component& component, const UiArgumentValue& value) {
            call(static_cast<T&>(component), value);
        };
        Insert(std::move(operation));
    }
    static void Insert(UiOperation operation);
};

// One argument written in data, remembering whether it was written at all.
template <class T> struct UiArgument {
    T value{};
    bool given = false;
};

template <class T> struct FieldCodec<UiArgument<T>> {
    static bool Read(const nlohmann::json& in, UiArgument<T>& out, std::string& error) {
        if (!FieldCodec<T>::Read(in, out.value, error)) return false;
        out.given = true;
        return true;
    }
    // A template only so that the JSON's full type is needed where an argument is written.
    template <class Json = nlohmann::json> static Json Write(const UiArgument<T>& argument) {
        return argument.given ? FieldCodec<T>::Write(argument.value) : Json();
    }
};

template <class T> std::string ToText(const UiArgument<T>& argument) {
    return argument.given ? ToText(argument.value) : std::string("none");
}

// A call bound in data. The target may name a component or an object; an object's operation is
// looked up on its components in order (the named one first).
struct UiCall {
    Ref<Component> target;
    std::string method;
    UiArgument<bool> boolArgument;
    UiArgument<int> intArgument;
    UiArgument<float> floatArgument;
    UiArgument<std::string> stringArgument;

    static void DeclareFields(FieldTable<UiCall>& table);

    // Whether the call can run, a widget of `dynamicKind` passing its own value; false with why.
    bool Check(UiArgumentKind dynamicKind, std::string& error) const;
    // Runs the call (the argument from data, else `dynamic`); false with why when it cannot run.
    bool Invoke(const UiArgumentValue& dynamic, std::string& error) const;
};

// Checks a list of calls and logs each one that cannot run, naming the owner, the list and the item.
void CheckUiCalls(const std::vector<UiCall>& calls, UiArgumentKind dynamicKind, const Component& owner,
                  std::string_view listName);
// Runs a list of calls in order; one that cannot run is logged and skipped.
void InvokeUiCalls(const std::vector<UiCall>& calls, const UiArgumentValue& dynamic, const Component& owner,
                   std::string_view listName);

} // namespace engine
