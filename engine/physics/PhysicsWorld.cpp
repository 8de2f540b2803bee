/*
 * Keeps the scene's colliders and bodies, moves the bodies, then works out which trigger contacts
 * began or ended. FixedStep drops dead members, steps each active body and calls UpdateContacts,
 * which therefore sees the new positions. Contacts are found from a fresh list of proxies and
 * compared with contacts_, the sorted list kept from the step before. Callbacks run only after
 * contacts_ has been replaced, and they reach colliders through Ref, since user code may destroy
 * them.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void PhysicsWorld::Add(Collider& collider) {
    // Id 0 means not yet joined, which is why nextId_ starts at 1; a second Add of the same
    // collider changes nothing.
    if (collider.physicsId_ != 0) return;
    collider.physicsId_ = nextId_++;
    colliders_.push_back({Ref<Collider>(&collider), &collider, collider.physicsId_});
}

// There is no duplicate check here: every call adds an entry, and each entry is stepped on its
// own.
void PhysicsWorld::Add(Rigidbody& body) { bodies_.emplace_back(&body); }

void PhysicsWorld::Prune() {
    // erase_if keeps the order of the survivors, so colliders_ stays in order of joining.
    std::erase_if(colliders_, [](const Member& m) { return !m.ref; });
    std::erase_if(bodies_, [](const Ref<Rigidbody>& b) { return !b; });
}

std::vector<PhysicsWorld::Proxy> PhysicsWorld::Proxies() const {
    std::vector<Proxy> out;
    out.reserve(colliders_.size());
    for (const Member& m : colliders_) {
        // The raw pointer may be followed only after ref has shown that the collider still exists.
        if (!m.ref || !m.collider->isActiveAndEnabled()) continue;
        // Shape and bounds are computed once per step here, so the pair tests below need not read
        // the transforms again.
        Proxy p{m.collider, m.id, m.collider->WorldShape(), {}};
        p.bounds = p.shape.bounds();
        out.push_back(p);
    }
    return out;
}

void PhysicsWorld::FixedStep() {
    Prune();
    const float dt = Time::fixedDeltaTime;
    // Index loop: a body's step never adds bodies, but keep it safe against reentry.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* body = bodies_[i].Get();
        if (body && body->isActiveAndEnabled()) body->Step(dt, *this);
    }
    UpdateContacts();
}

bool PhysicsWorld::MayTouch(const Collider& a, const Collider& b) {
    if (!a.isTrigger && !b.isTrigger) return false;
    if (&a.gameObject() == &b.gameObject()) return false;
    const Rigidbody* ra = a.attachedRigidbody();
    // Two colliders without a body may touch, as null does not count as a shared body; only a
    // common non-null body rules the pair out.
    return ra == nullptr || ra != b.attachedRigidbody();
}

void PhysicsWorld::UpdateContacts() {
    std::vector<Proxy> proxies = Proxies();
    // Sort and sweep along the axis on which the colliders spread widest (along the road on a
    // track): only those whose spans on it meet are tested further.
    int axis = 0;
    if (!proxies.empty()) {
        Vector3 lo = proxies[0].bounds.center(), hi = lo;
        for (const Proxy& p : proxies) {
            lo = glm::min(lo, p.bounds.center());
            hi = glm::max(hi, p.bounds.center());
        }
        const Vector3 spread = hi - lo;
        // A spread of (40, 2, 300) first picks x over y, then z over x, giving axis 2.
        axis = spread.y > spread.x ? 1 : 0;
        if (spread.z > spread[axis]) axis = 2;
    }
    // The id breaks ties between equal minimums, so the order does not depend on how std::sort
    // treats equal elements.
    std::sort(proxies.begin(), proxies.end(), [axis](const Proxy& l, const Proxy& r) {
        return l.bounds.min[axis] != r.bounds.min[axis] ? l.bounds.min[axis] < r.bounds.min[axis]
                                                        : l.id < r.id;
    });
    std::vector<std::pair<size_t, size_t>> touching;  // indices into proxies
    for (size_t i = 0; i < proxies.size(); ++i) {
        const Proxy& p = proxies[i];
        // Minimums ascend, so the first q starting beyond p's maximum ends the search for p: with
        // p spanning 0 to 4, a q starting at 4 is tested and one at 4.1 stops the loop.
        for (size_t j = i + 1; j < proxies.size() && proxies[j].bounds.min[axis] <= p.bounds.max[axis]; ++j) {
            const Proxy& q = proxies[j];
            if (!p.bounds.Intersects(q.bounds)) continue;
            // The exact shape test comes last because it costs the most.
            if (!MayTouch(*p.collider, *q.collider) || !p.shape.Overlaps(q.shape)) continue;
            // The lower id goes first whatever the sweep order, so a pair has the same key in
            // every step.
            touching.emplace_back(p.id < q.id ? i : j, p.id < q.id ? j : i);
        }
    }
    std::vector<Contact> now;
    now.reserve(touching.size());
    for (const auto& [i, j] : touching)
        now.push_back({proxies[i].id, proxies[j].id, Ref<Collider>(proxies[i].collider),
                       Ref<Collider>(proxies[j].collider), false});
    auto byKey = [](const Contact& l, const Contact& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; };
    std::sort(now.begin(), now.end(), byKey);

    // Merge the old and new sorted lists: ended, kept (keeping their state) and begun.
    std::vector<Contact> ended;
    std::vector<size_t> begun;  // indices into now
    size_t o = 0;
    for (size_t n = 0; n < now.size(); ++n) {
        // With old keys (1,2), (1,4) and new keys (1,2), (3,5), the first is kept, (1,4) sorts
        // before (3,5) and so has ended, and (3,5) has begun.
        while (o < contacts_.size() && byKey(contacts_[o], now[n]))
            ended.push_back(std::move(contacts_[o++]));
        if (o < contacts_.size() && !byKey(now[n], contacts_[o])) now[n].entered = contacts_[o++].entered;
        // A contact that could not begin last time (a side was switched off) tries again.
        if (!now[n].entered) begun.push_back(n);
    }
    while (o < contacts_.size()) ended.push_back(std::move(contacts_[o++]));
    contacts_ = std::move(now);

    // Callbacks may disable, deactivate, destroy or create anything; each call re-checks.
    for (const Contact& c : ended) {
        // A contact whose Enter was never sent gets no Exit either.
        if (!c.entered) continue;
        Collider* first = c.first.Get();
        Collider* second = c.second.Get();
        if (!first || !second) continue;
        if (first->gameObject().activeInHierarchy()) Notify(*first, *second, false);
        // Both refs are tested again because the first Notify may have destroyed either collider.
        if (c.second && c.first && second->gameObject().activeInHierarchy()) Notify(*second, *first, false);
    }
    for (size_t n : begun) {
        const Ref<Collider> firstRef = contacts_[n].first, secondRef = contacts_[n].second;
        if (!firstRef || !secondRef || !firstRef->isActiveAndEnabled() || !secondRef->isActiveAndEnabled())
            continue;
        // Set before the callbacks, so that the contact's end is reported later even if a callback
        // disables a side now.
        contacts_[n].entered = true;
        Notify(*firstRef, *secondRef, true);
        // The first side may have switched the second off; the contact still began for both.
        if (firstRef && secondRef && secondRef->gameObject().activeInHierarchy())
            Notify(*secondRef, *firstRef, true);
    }
}

void PhysicsWorld::Notify(Collider& self, Collider& other, bool enter) {
    const Ref<Collider> otherRef(&other);
    std::vector<Ref<Component>> targets;
    // The components are copied into refs first, since a callback may add or remove some and upset
    // a loop over the live list. self is not used after this, so it may be destroyed during the
    // calls.
    for (const auto& c : self.gameObject().components()) targets.emplace_back(c.get());
    for (const Ref<Component>& target : targets) {
        // Once other is gone, the remaining components hear nothing, as there is no valid
        // reference to pass.
        if (!target || !otherRef) continue;
        if (enter)
            target->OnTriggerEnter(other);
        else
            target->OnTriggerExit(other);
    }
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   bool includeTriggers) const {
    std::vector<Collider*> out;
    const Bounds query{center - Vector3(radius), center + Vector3(radius)};
    for (const Member& m : colliders_) {
        if (!m.ref || !m.collider->isActiveAndEnabled()) continue;
        if (!includeTriggers && m.collider->isTrigger) continue;
        const ColliderShape shape = m.collider->WorldShape();
        // The cheap box test screens out distant colliders before the exact one.
        if (shape.bounds().Intersects(query) && shape.OverlapsSphere(center, radius))
            out.push_back(m.collider);
    }
    return out;
}

}  // namespace engine
