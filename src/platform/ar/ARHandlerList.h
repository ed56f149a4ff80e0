#pragma once
// Handlers registered with a package object. A handler that is an engine object is held weakly: once it is
// torn down it is skipped and dropped, so a destroyed component is never called.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"

namespace Qent {

template <class Handler>
class ARHandlerList {
public:
    // Adding a handler twice keeps one entry.
    void Add(Handler* h) {
        if (h == nullptr || Contains(h)) return;
        Entry e{h, {}, false};
        if (auto* o = dynamic_cast<Object*>(h)) e.life = o->weak_from_this(), e.guarded = true;
        entries_.push_back(std::move(e));
    }
    void Remove(Handler* h) {
        std::erase_if(entries_, [h](const Entry& e) { return e.handler == h; });
    }
    bool Contains(Handler* h) const {
        return std::any_of(entries_.begin(), entries_.end(), [h](const Entry& e) { return e.handler == h; });
    }
    // Calls fn on every live handler; handlers added meanwhile wait for the next call.
    void ForEach(const std::function<void(Handler&)>& fn) {
        std::vector<Entry> snapshot = entries_;
        for (auto& e : snapshot)
            if (Alive(e) && Contains(e.handler)) fn(*e.handler);
        std::erase_if(entries_, [](const Entry& e) { return !Alive(e); });
    }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Handler* handler;
        std::weak_ptr<Object> life;
        bool guarded;
    };
    static bool Alive(const Entry& e) {
        if (!e.guarded) return true;
        auto o = e.life.lock();
        return o && !o->isGone();
    }
    std::vector<Entry> entries_;
};

}  // namespace Qent
