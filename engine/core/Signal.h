#pragma once
// A typed event that one part of the game emits and others hear. Every subscription belongs to an
// owner (a component or object) and ends when the owner is destroyed, with or without an
// Unsubscribe; an inactive owner still hears. Handlers run in the order they subscribed.
//
// Emitting is safe against what handlers do meanwhile: a handler may unsubscribe itself or any
// other (one not yet called is then not called), destroy its own or another subscriber's owner
// (that one is skipped from then on), subscribe new handlers (they are first called by the next
// Emit, not this one) or emit again. The signal itself must outlive the Emit.

#include "engine/core/Object.h"

#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args> class Signal {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(const Object* owner, Handler handler) {
        assert(owner && "a subscription needs an owner to end with");
        PruneEnded();
        // Braces, as clang (the fuzz build's compiler) makes no aggregate from parentheses.
        subscriptions_.push_back(
            std::unique_ptr<Subscription>(new Subscription{owner->Handle(), std::move(handler)}));
    }

    // Ends every subscription of this owner.
    void Unsubscribe(const Object* owner) {
        if (!owner) return;
        for (auto& subscription : subscriptions_)
            if (subscription->owner == owner->Handle()) subscription->ended = true;
        PruneEnded();
    }

    void Emit(Args... args) {
        // Only those subscribed when the emit began; entries stay in place (and alive) until the
        // outermost emit is over, so a handler that ends its own subscription keeps running.
        const std::size_t count = subscriptions_.size();
        ++emitDepth_;
        for (std::size_t i = 0; i < count; ++i) {
            Subscription& subscription = *subscriptions_[i];
            if (subscription.IsLive()) subscription.handler(args...);
        }
        --emitDepth_;
        PruneEnded();
    }

    // Live subscriptions: owners still alive and not unsubscribed.
    std::size_t SubscriberCount() const {
        std::size_t live = 0;
        for (const auto& subscription : subscriptions_)
            live += subscription->IsLive();
        return live;
    }

private:
    struct Subscription {
        bool IsLive() const { return !ended && IsLiveHandle(owner); }
        ObjectHandle owner;
        Handler handler;
        bool ended = false;
    };

    void PruneEnded() {
        if (emitDepth_ > 0) return;
        std::erase_if(subscriptions_, [](const auto& subscription) { return !subscription->IsLive(); });
    }

    // Each on its own, so a subscription added during an emit moves none that is being called.
    std::vector<std::unique_ptr<Subscription>> subscriptions_;
    int emitDepth_ = 0;
};

} // namespace engine
