#pragma once
// A list of callbacks with removable ids.
#include <functional>
#include <utility>
#include <vector>

namespace Qent {

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    int Add(Fn fn) {
        entries_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void Remove(int id) {
        for (auto& e : entries_)
            if (e.id == id) e.fn = nullptr;
    }
    void Clear() { entries_.clear(); }
    bool empty() const {
        for (const auto& e : entries_)
            if (e.fn) return false;
        return true;
    }
    // Callbacks added while invoking run from the next Invoke on.
    void Invoke(Args... args) {
        const size_t n = entries_.size();
        for (size_t i = 0; i < n && i < entries_.size(); ++i) {
            auto fn = entries_[i].fn;  // a callback may remove itself
            if (fn) fn(args...);
        }
        std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    }

private:
    struct Entry {
        int id;
        Fn fn;
    };
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace Qent
