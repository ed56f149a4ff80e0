/*
 * Decides which colliders overlap and answers ray queries, both over the shared LiveList of
 * colliders. Step tests the pairs of enabled colliders, keeps the touching ones as pairs of
 * instance ids, and sends OnCollisionEnter for a pair that was not touching in the step before.
 * Ray queries walk the same list and do not consult the pair sets. Ignored and touching pairs last
 * between calls until Reset clears them.
 */
#include "platform/engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/LiveList.h"

namespace Qent {

namespace {
using PairKey = std::pair<int, int>;

// Puts the smaller id first so a pair has one key whichever way round it is given: ids 7 and 3
// give {3, 7} both ways.
PairKey Key(const Collider* a, const Collider* b) {
    const int x = a->GetInstanceID(), y = b->GetInstanceID();
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

std::set<PairKey>& Ignored() {
    static std::set<PairKey> s;
    return s;
}
std::set<PairKey>& Touching() {
    static std::set<PairKey> s;
    return s;
}

bool SphereSphere(const SphereCollider& a, const SphereCollider& b) {
    const float r = a.worldRadius() + b.worldRadius();
    return (a.worldCenter() - b.worldCenter()).sqrMagnitude() <= r * r;
}

// Clamping the centre's offset along each box axis to the half extent gives the box point nearest
// the centre. With a half extent of 1 and an offset of 3, that point lies at 1, leaving a gap of 2
// on the axis.
bool SphereBox(const SphereCollider& s, const BoxCollider& b) {
    Vector3 c, ax[3], h;
    b.WorldBox(c, ax, h);
    const Vector3 d = s.worldCenter() - c;
    Vector3 closest = c;
    for (int i = 0; i < 3; ++i) closest += ax[i] * Mathf::Clamp(Vector3::Dot(d, ax[i]), -h[i], h[i]);
    const float r = s.worldRadius();
    return (s.worldCenter() - closest).sqrMagnitude() <= r * r;
}

// Separating axis test of two oriented boxes.
bool BoxBox(const BoxCollider& a, const BoxCollider& b) {
    Vector3 ca, aa[3], ha, cb, ab[3], hb;
    a.WorldBox(ca, aa, ha);
    b.WorldBox(cb, ab, hb);
    const Vector3 t = cb - ca;
    auto separated = [&](const Vector3& axis) {
        // Parallel edges have a cross product near zero, which gives no direction to test; the
        // face axes cover that case.
        if (axis.sqrMagnitude() < 1e-10f) return false;
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += ha[i] * std::fabs(Vector3::Dot(aa[i], axis));
            rb += hb[i] * std::fabs(Vector3::Dot(ab[i], axis));
        }
        // Both sides grow with the length of the axis, so the cross products need no normalizing.
        return std::fabs(Vector3::Dot(t, axis)) > ra + rb;
    };
    for (int i = 0; i < 3; ++i)
        if (separated(aa[i]) || separated(ab[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(aa[i], ab[j]))) return false;
    return true;
}

// The & 31 keeps the shift within the width of an int.
bool InMask(const Collider* c, int mask) { return (mask & (1 << (c->gameObject()->layer & 31))) != 0; }

void Send(Collider* to, Collider* other) {
    GameObject* go = to->gameObject();
    if (!go || go->isGone() || other->isGone()) return;
    const Collision col{other, other->gameObject()};
    const auto comps = go->components();
    // A handler may tear down a component later in the list, so each one is checked just before
    // its call.
    for (const auto& c : comps)
        if (!c->isGone()) c->OnCollisionEnter(col);
}
}  // namespace

void Physics::IgnoreCollision(const Collider* a, const Collider* b, bool ignore) {
    if (!a || !b) return;
    if (ignore)
        Ignored().insert(Key(a, b));
    else
        Ignored().erase(Key(a, b));
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    return a && b && Ignored().count(Key(a, b)) > 0;
}

bool Physics::Overlap(const Collider& a, const Collider& b) {
    // A cheap rejection before the exact shape tests.
    if (!a.bounds().Intersects(b.bounds())) return false;
    auto* sa = dynamic_cast<const SphereCollider*>(&a);
    auto* sb = dynamic_cast<const SphereCollider*>(&b);
    auto* ba = dynamic_cast<const BoxCollider*>(&a);
    auto* bb = dynamic_cast<const BoxCollider*>(&b);
    if (sa && sb) return SphereSphere(*sa, *sb);
    if (sa && bb) return SphereBox(*sa, *bb);
    if (ba && sb) return SphereBox(*sb, *ba);
    if (ba && bb) return BoxBox(*ba, *bb);
    return true;  // other shapes: their bounds decide
}

void Physics::Step() {
    const std::vector<Collider*> live = LiveList<Collider>::Of().enabled();
    std::set<PairKey> now;
    // Held as Refs because a handler run for one pair may destroy a collider of a later pair.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> began;
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            Collider* a = live[i];
            Collider* b = live[j];
            if (a->gameObject() == b->gameObject()) continue;
            const PairKey k = Key(a, b);
            // An ignored pair is not recorded as touching, so if ignoring ends while the two still
            // overlap, the next step reports them as a new contact.
            if (Ignored().count(k) || !Overlap(*a, *b)) continue;
            now.insert(k);
            if (!Touching().count(k)) began.emplace_back(a, b);
        }
    // Replaced before any handler runs. Pairs that parted drop out here, so they are reported
    // again when they next meet.
    Touching() = std::move(now);
    for (auto& [a, b] : began) {
        if (!a || !b) continue;
        Send(a.Get(), b.Get());
        // The first Send may have destroyed either side, so both are checked again.
        if (a && b) Send(b.Get(), a.Get());
    }
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool any = false;
    RaycastHit best;
    best.distance = maxDistance;
    LiveList<Collider>::Of().ForEach([&](const Collider& c) {
        if (!c.live() || !InMask(&c, layerMask)) return;
        RaycastHit h;
        // The search range shrinks to the best hit so far. The first hit is accepted even at
        // exactly maxDistance; after that only a strictly nearer one wins, so on a tie the earlier
        // listed collider stays.
        if (c.Raycast(ray, h, best.distance) && (!any || h.distance < best.distance)) {
            best = h;
            any = true;
        }
    });
    // On a miss the caller's hit is left untouched.
    if (any) hit = best;
    return any;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> out;
    LiveList<Collider>::Of().ForEach([&](const Collider& c) {
        RaycastHit h;
        if (c.live() && InMask(&c, layerMask) && c.Raycast(ray, h, maxDistance)) out.push_back(h);
    });
    // Nearest first; hits at equal distance come in no fixed order.
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

void Physics::Reset() {
    Ignored().clear();
    Touching().clear();
}

}  // namespace Qent
