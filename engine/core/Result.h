#pragma once
// The outcome of an operation that can fail: a value, or a message saying what went wrong.
// Succeed by returning the value (or Result<void>{} for no value); fail with `return Fail("...")`.
// The message names what failed and why, ready to show or log.

#include <optional>
#include <string>
#include <utility>

namespace engine {

// What Fail() returns; turns into a failed Result of any type.
struct Failure {
    std::string message;
};

[[nodiscard]] inline Failure Fail(std::string message) {
    return Failure{std::move(message)};
}

template <class T> struct [[nodiscard]] Result {
    std::optional<T> value;
    std::string error; // empty on success

    Result(T success) : value(std::move(success)) {}
    Result(Failure failure) : error(std::move(failure.message)) {}

    bool Ok() const { return value.has_value(); }
    explicit operator bool() const { return Ok(); }
    const T& operator*() const { return *value; }
    T& operator*() { return *value; }
    const T* operator->() const { return &*value; }
    T* operator->() { return &*value; }
};

template <> struct [[nodiscard]] Result<void> {
    bool succeeded = true;
    std::string error; // empty on success

    Result() = default;
    Result(Failure failure) : succeeded(false), error(std::move(failure.message)) {}

    bool Ok() const { return succeeded; }
    explicit operator bool() const { return Ok(); }
};

} // namespace engine
