#include "platform/services/ServicePump.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace Qent {

namespace {

struct Due {
    int frame;
    std::function<void()> fn;
};

std::vector<Due>& Queue() {
    static std::vector<Due> q;
    return q;
}

std::vector<std::function<void()>>& TeardownList() {
    static std::vector<std::function<void()>> list;
    return list;
}

// The frame whose Update phase has been pumped last, so a request made after it waits a frame.
int g_lastPumped = -1;

}  // namespace

void ServicePump::Install(Engine& engine) {
    g_lastPumped = -1;
    engine.AddFrameHook(FramePhase::Update, [] { ServicePump::Pump(); });
    engine.AddFrameHook(FramePhase::Teardown, [] {
        Queue().clear();
        g_lastPumped = -1;
        for (auto& fn : TeardownList()) fn();
    });
}

void ServicePump::After(int frames, std::function<void()> fn) {
    if (!Engine::Current() || !fn) return;
    int now = Time::frameCount();
    // The first Update phase still to come: this frame's while it has not passed, else the next frame's.
    bool thisFrame = Engine::Current()->inFrame() && g_lastPumped < now;
    int next = thisFrame ? now : now + 1;
    int due = next + (frames > 1 ? frames - 1 : 0);
    Queue().push_back({due, std::move(fn)});
}

void ServicePump::OnTeardown(std::function<void()> fn) {
    TeardownList().push_back(std::move(fn));
}

int ServicePump::pending() {
    return static_cast<int>(Queue().size());
}

void ServicePump::Pump() {
    int now = Time::frameCount();
    g_lastPumped = now;
    std::vector<std::function<void()>> run;
    auto& q = Queue();
    for (size_t i = 0; i < q.size();) {
        if (q[i].frame <= now) {
            run.push_back(std::move(q[i].fn));
            q.erase(q.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (auto& fn : run) fn();
}

}  // namespace Qent
