#pragma once
// One value that one part of the game answers and another asks for, where the asker may not know
// the answerer (the answerer's folder includes the asker's, not the other way round). The answer
// belongs to an owner and ends when the owner is destroyed; asked with no live answer, Get gives
// the fallback. A later Provide replaces an earlier one, as a later singleton replaces Instance.

#include "engine/core/Object.h"

#include <cassert>
#include <functional>
#include <utility>

namespace engine {

template <class T> class Provider {
public:
    using Answer = std::function<T()>;

    void Provide(const Object* owner, Answer answer) {
        assert(owner && "an answer needs an owner to end with");
        owner_ = owner->Handle();
        answer_ = std::move(answer);
    }

    // Takes this owner's answer back; another owner's stays.
    void Withdraw(const Object* owner) {
        if (owner && owner_ == owner->Handle()) answer_ = nullptr;
    }

    bool IsProvided() const { return answer_ && IsLiveHandle(owner_); }
    T Get(T fallback) const { return IsProvided() ? answer_() : std::move(fallback); }

private:
    ObjectHandle owner_;
    Answer answer_;
};

} // namespace engine
