#pragma once
// Identity for everything the world owns (objects and components), and checked references to
// them. A Ref reads empty from the moment its target is destroyed, so game code never reaches
// a destroyed thing through a stale pointer: "if the door still exists" is `if (door)`.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// A slot in the table of live things; the generation tells a reused slot from the old tenant.
struct ObjectHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return handle_; }
    // Unique for the life of the process; never reused.
    std::uint64_t InstanceId() const { return instanceId_; }
    // False from the moment the thing is destroyed, though its memory may live to the frame's end.
    bool IsAlive() const;

protected:
    // Ends the identity: every Ref to this reads empty from now on.
    void Retire();

private:
    ObjectHandle handle_;
    std::uint64_t instanceId_;
};

// Whether a handle still names a live thing.
bool IsLiveHandle(ObjectHandle handle);

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) handle_ = static_cast<const Object*>(target)->Handle();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return target_ && IsLiveHandle(handle_) ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

private:
    T* target_ = nullptr;
    ObjectHandle handle_;
};

} // namespace engine
