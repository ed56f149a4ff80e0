#pragma once
// The components of one kind that a pass reads every frame (the backend's renderers, the animators, the
// playing sound sources), so the pass walks a short list instead of searching every component of the
// scene. A component takes a Place in the list: made with its owner, it lists the owner for the owner's
// whole life; made empty, Join and Leave list the owner while it should be (enabled, playing). Either way
// it leaves when the owner goes, so the list never holds a dead component.
//
// The list keeps the order of joining. A component torn down reads as gone at once, like a Ref, though
// its memory (and so its place) lasts to the end of the frame. A pass through ForEach may make components
// join or leave: one that leaves during the pass is skipped (its slot reads empty until the pass ends),
// one that joins waits for the next pass.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/engine/GameObject.h"

namespace Qent {

template <class T>
class LiveList {
public:
    class Place {
    public:
        Place() = default;
        explicit Place(T* owner) { Join(owner); }
        ~Place() { Leave(); }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

        // Joining twice keeps one entry; leaving when not listed does nothing.
        void Join(T* owner) {
            if (owner_ || !owner) return;
            Of().items_.push_back(owner);
            owner_ = owner;
        }
        void Leave() {
            if (!owner_) return;
            Of().Remove(owner_);
            owner_ = nullptr;
        }
        bool listed() const { return owner_ != nullptr; }

    private:
        T* owner_ = nullptr;
    };

    // Kept until the process ends, so destructors that run late at exit still find it.
    static LiveList& Of() {
        static auto* list = new LiveList();
        return *list;
    }

    template <class Fn>
    void ForEach(Fn&& fn) {
        ++passes_;
        struct PassEnd {
            LiveList& list;
            ~PassEnd() { list.EndPass(); }
        } end{*this};
        const size_t n = items_.size();
        for (size_t i = 0; i < n; ++i)
            if (T* item = items_[i]; item && !item->isGone()) fn(*item);
    }

    // The first listed component the test accepts, or null.
    template <class Pred>
    T* First(Pred&& accepts) const {
        for (T* item : items_)
            if (item && !item->isGone() && accepts(*item)) return item;
        return nullptr;
    }

    // What FindObjectsOfType<T>() gives: components on an object active in the hierarchy and not
    // destroyed, disabled ones included; with includeInactive those on inactive objects too.
    std::vector<T*> live(bool includeInactive = false) const {
        return Select([includeInactive](const T& c) { return Findable(c, includeInactive); });
    }
    // Enabled components on active objects.
    std::vector<T*> enabled() const {
        return Select([](const T& c) { return c.isActiveAndEnabled(); });
    }

private:
    LiveList() = default;

    void Remove(T* item) {
        // The most recently made go first at a scene switch; look from the back.
        auto it = std::find(items_.rbegin(), items_.rend(), item);
        if (it == items_.rend()) return;
        if (passes_ > 0) {
            *it = nullptr;
            holes_ = true;
        } else {
            items_.erase(std::next(it).base());
        }
    }

    void EndPass() {
        if (--passes_ > 0 || !holes_) return;
        std::erase(items_, nullptr);
        holes_ = false;
    }

    template <class Pred>
    std::vector<T*> Select(Pred&& keep) const {
        std::vector<T*> out;
        out.reserve(items_.size());
        for (T* item : items_)
            if (item && keep(*item)) out.push_back(item);
        return out;
    }

    static bool Findable(const T& c, bool includeInactive) {
        const GameObject* go = c.gameObject();
        return go && !c.isGone() && (includeInactive || go->activeInHierarchy());
    }

    std::vector<T*> items_;
    int passes_ = 0;
    bool holes_ = false;
};

}  // namespace Qent
