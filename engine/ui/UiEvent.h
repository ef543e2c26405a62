#pragma once
// A control's event that code listens to (a button's click, a toggle's change): listeners added
// with an optional owner component are skipped and dropped once the owner is destroyed.
// Listeners added or removed while the event runs take effect from its next run, except that
// a removed listener is not called again.

#include "engine/core/Component.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using UiListenerId = std::uint64_t;

template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiListenerId AddListener(Listener listener, Component* owner = nullptr) {
        entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(listener)), Ref<Component>(owner),
                            owner != nullptr});
        return lastId_;
    }
    // True when the listener was there.
    bool RemoveListener(UiListenerId id) {
        return std::erase_if(entries_, [&](const Entry& e) { return e.id == id; }) > 0;
    }
    void RemoveAllListeners() { entries_.clear(); }
    std::size_t ListenerCount() const { return entries_.size(); }

    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
        const std::vector<Entry> running = entries_;
        for (const Entry& entry : running) {
            const bool stillListening =
                std::ranges::any_of(entries_, [&](const Entry& e) { return e.id == entry.id; });
            if (stillListening && (!entry.owned || entry.owner)) (*entry.listener)(args...);
        }
    }

private:
    struct Entry {
        UiListenerId id;
        std::shared_ptr<Listener> listener;
        Ref<Component> owner;
        bool owned;
    };
    std::vector<Entry> entries_;
    UiListenerId lastId_ = 0;
};

} // namespace engine
