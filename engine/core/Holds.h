#pragma once
// Where several parts may stop the same thing (the hero's input, the game clock), each takes and
// releases a hold of its own, and the thing runs only while nobody holds it: one part letting go
// never frees what another still holds. A hold belongs to its holder and lapses when the holder
// is destroyed, so a holder that dies mid-hold cannot stop the thing for good.

#include "engine/core/Object.h"

#include <algorithm>
#include <vector>

namespace engine {

class Holds {
public:
    // Taking a hold twice is one hold; releasing one not taken does nothing.
    void Take(const Object& holder) {
        std::erase_if(holders_, [](ObjectHandle handle) { return !IsLiveHandle(handle); });
        if (!HeldBy(holder)) holders_.push_back(holder.Handle());
    }
    void Release(const Object& holder) { std::erase(holders_, holder.Handle()); }
    void Set(const Object& holder, bool held) { held ? Take(holder) : Release(holder); }
    bool HeldBy(const Object& holder) const {
        return std::find(holders_.begin(), holders_.end(), holder.Handle()) != holders_.end();
    }
    bool Held() const { return std::any_of(holders_.begin(), holders_.end(), IsLiveHandle); }
    // Lets go of every hold at once (a new game begins).
    void Clear() { holders_.clear(); }

private:
    std::vector<ObjectHandle> holders_;
};

} // namespace engine
