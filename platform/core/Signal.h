#pragma once
// A typed signal whose subscribers are components: once a subscriber is gone
// its handler is skipped and dropped, so a sender never calls into a
// destroyed component.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Component& owner, Handler handler) {
        handlers.push_back({nextId, Handle<Component>(&owner), std::move(handler)});
        return nextId++;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers, [id](const Entry& e) { return e.id == id; });
    }
    void Raise(Args... args) {
        // Handlers may subscribe or unsubscribe while we go.
        const std::vector<Entry> snapshot = handlers;
        for (const Entry& e : snapshot)
            if (e.owner && e.handler) e.handler(args...);
        std::erase_if(handlers, [](const Entry& e) { return !e.owner; });
    }
    std::size_t Count() const { return handlers.size(); }

private:
    struct Entry {
        int id;
        Handle<Component> owner;
        Handler handler;
    };
    std::vector<Entry> handlers;
    int nextId = 1;
};

}  // namespace nadi
