/*
 * Keeps a cached record of each registered collider, filed in a grid, and answers ray casts,
 * sphere overlaps and trigger contacts from those records. A fixed step moves the bodies, reads
 * changed placements into the records, compares the overlapping pairs with the last step's and
 * sends the differences as events. A query syncs first if the frame has had no sync yet. A
 * collider stores its slot, which indexes its record and its stamp and stands for it in the grid.
 * Callbacks may switch colliders off midway, so contacts are looked up again before use.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

namespace {
bool ValidLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}
} // namespace

Physics::Physics(World& world) : world_(world) {
    collisionMatrix_.fill(kAllLayers);
}

// Colliders and bodies may outlive this object, so those still registered get their "no slot" mark
// back instead of an index into tables that are gone. Free records have no collider and are passed
// over.
Physics::~Physics() {
    for (Record& record : records_)
        if (record.collider) record.collider->physicsSlot_ = Collider::kNoSlot;
    for (Rigidbody* body : bodies_)
        body->physicsSlot_ = Rigidbody::kNoSlot;
}

// ---- registration -------------------------------------------------------------------------------

void Physics::Register(Collider& collider) {
    sceneUnloading_ = false; // the next scene's objects are waking
    if (collider.physicsSlot_ != Collider::kNoSlot) return;
    std::uint32_t slot;
    // Freed slots are reused before the tables grow. Growing can move the records, so a Record
    // reference must not be held across a call that may register a collider.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
        // Keeps stamps_ as long as records_. BeginStamp never leaves 0 as the current stamp, so a
        // new slot counts as not yet looked at.
        stamps_.push_back(0);
    }
    collider.physicsSlot_ = slot;
    Record& record = records_[slot];
    record = Record{};
    record.collider = &collider;
    record.colliderId = collider.InstanceId();
    record.body = FindAttachedBody(collider);
    record.bodyId = record.body ? record.body->InstanceId() : 0;
    record.layer = collider.gameObject().Layer();
    record.layerBit = LayerBit(record.layer);
    record.isTrigger = collider.isTrigger;
    // A static collider keeps kStaticRecord as its index. Later changes to its transform, layer or
    // isTrigger do not reach its record while it stays registered.
    if (!collider.gameObject().IsStatic()) {
        record.movingIndex = static_cast<std::uint32_t>(movingSlots_.size());
        movingSlots_.push_back(slot);
    }
    Refresh(record);
}

void Physics::Unregister(Collider& collider) {
    const std::uint32_t slot = collider.physicsSlot_;
    if (slot == Collider::kNoSlot) return;
    Record& record = records_[slot];
    // The cells and the moving index are still needed here, so the record is cleared only after
    // both lists have let go of the slot.
    grid_.Remove(slot, record.cells);
    if (record.movingIndex != kStaticRecord) {
        // Removal by moving the last entry into the gap: with movingSlots_ {4, 7, 9}, removing
        // slot 4 gives {9, 7}, and record 9 must learn its new index 0.
        const std::uint32_t last = movingSlots_.back();
        movingSlots_[record.movingIndex] = last;
        records_[last].movingIndex = record.movingIndex;
        movingSlots_.pop_back();
    }
    record = Record{};
    freeSlots_.push_back(slot);
    collider.physicsSlot_ = Collider::kNoSlot;

    // Its contacts end now; the other side hears of it unless a scene change is sweeping all away.
    const std::uint64_t id = collider.InstanceId();
    // The ended contacts are taken out of contacts_ before any callback runs, because a callback
    // may switch off further colliders and change contacts_ itself.
    std::vector<Contact> ended;
    std::erase_if(contacts_, [&](const Contact& contact) {
        if (contact.lowId != id && contact.highId != id) return false;
        ended.push_back(contact);
        return true;
    });
    if (sceneUnloading_) return;
    for (const Contact& contact : ended) {
        const bool lowGone = contact.lowId == id;
        Collider* other = lowGone ? contact.highRef.Get() : contact.lowRef.Get();
        // When this happens in the middle of a dispatch, the other side may not have had its Enter
        // yet; its flag is then false and it gets no Exit.
        const bool otherEntered = lowGone ? contact.highEntered : contact.lowEntered;
        if (other && otherEntered) Send(ContactEvent::Exit, *other, collider);
    }
}

void Physics::Register(Rigidbody& body) {
    if (body.physicsSlot_ != Rigidbody::kNoSlot) return;
    // The slot must be set before the refresh below, since FindAttachedBody skips bodies without
    // one.
    body.physicsSlot_ = static_cast<std::uint32_t>(bodies_.size());
    bodies_.push_back(&body);
    RefreshBodiesBelow(body.gameObject());
}

void Physics::Unregister(Rigidbody& body) {
    const std::uint32_t slot = body.physicsSlot_;
    if (slot == Rigidbody::kNoSlot) return;
    // The last body fills the gap. When the body removed is itself the last, these lines give it
    // its own slot again, so its mark is cleared after them and before the refresh.
    bodies_[slot] = bodies_.back();
    bodies_[slot]->physicsSlot_ = slot;
    bodies_.pop_back();
    body.physicsSlot_ = Rigidbody::kNoSlot;
    RefreshBodiesBelow(body.gameObject());
}

void Physics::RefreshBodiesBelow(GameObject& object) {
    // The nearest body is searched anew rather than assigned, so colliders under another
    // registered body further down keep that one.
    for (Collider* collider : object.GetComponentsInChildren<Collider>(true)) {
        if (collider->physicsSlot_ == Collider::kNoSlot) continue;
        Record& record = records_[collider->physicsSlot_];
        record.body = FindAttachedBody(*collider);
        record.bodyId = record.body ? record.body->InstanceId() : 0;
    }
}

Rigidbody* Physics::FindAttachedBody(const Collider& collider) {
    // Walks from the collider's object to the root and stops at the first registered body. A
    // Rigidbody that is not registered is skipped and the search goes on above it.
    for (const GameObject* object = &collider.gameObject(); object; object = object->Parent())
        for (const auto& component : object->Components())
            if (auto* body = dynamic_cast<Rigidbody*>(component.get());
                body && body->physicsSlot_ != Rigidbody::kNoSlot)
                return body;
    return nullptr;
}

// ---- placement ----------------------------------------------------------------------------------

void Physics::Capture(PlacementKey& key, const Collider& collider) {
    key.shape = collider.LocalShapeParameters();
    key.depth = 0;
    const Transform* transform = &collider.transform();
    // Keeps at most kKeptLevels (4) levels. A chain of 4 ends with a null transform and is whole;
    // with 5, the fifth is left over and tooDeep is set.
    while (transform && key.depth < kKeptLevels) {
        key.levels[key.depth++] = {transform, transform->LocalPosition(), transform->LocalRotation(),
                                   transform->LocalScale()};
        transform = transform->Parent();
    }
    key.tooDeep = transform != nullptr;
}

// Tells whether the cached volume still holds. Reparented outranks Moved, so the walk goes on
// after a moved level is found: the caller looks for the body again only when the chain itself
// differs.
Physics::PlacementChange Physics::Compare(const PlacementKey& key, const Collider& collider) {
    PlacementChange change = key.tooDeep || key.shape != collider.LocalShapeParameters()
                                 ? PlacementChange::Moved
                                 : PlacementChange::None;
    const Transform* transform = &collider.transform();
    for (std::uint8_t i = 0; i < key.depth; ++i) {
        const LocalPlacement& level = key.levels[i];
        // This also covers a chain that has become shorter: the transform is then null while the
        // kept one is not, so the function returns before using it.
        if (transform != level.transform) return PlacementChange::Reparented;
        if (change == PlacementChange::None &&
            (transform->LocalPosition() != level.position || transform->LocalRotation() != level.rotation ||
             transform->LocalScale() != level.scale))
            change = PlacementChange::Moved;
        transform = transform->Parent();
    }
    // The old root now has a parent, so the collider hangs under something new although every kept
    // level matches.
    if (!key.tooDeep && transform) return PlacementChange::Reparented;
    return change;
}

void Physics::Refresh(Record& record) {
    // The slot is worked out from the record's address, so the argument must be an element of
    // records_, never a copy.
    const auto slot = static_cast<std::uint32_t>(&record - records_.data());
    record.shape = record.collider->ComputeWorldShape();
    record.bounds = record.shape.WorldBounds();
    CellRange cells = grid_.RangeOf(record.bounds);
    // Small moves usually stay within the same cells, and the grid is then left alone.
    if (!(cells == record.cells)) {
        grid_.Remove(slot, record.cells);
        grid_.Insert(slot, cells);
        record.cells = cells;
    }
    Capture(record.key, *record.collider);
}

void Physics::SyncTransforms() {
    // Marks this frame as synced, so later queries in it use these records even if something moves
    // in between.
    syncedFrame_ = world_.Time().frameCount;
    bodySlots_.clear();
    for (const std::uint32_t slot : movingSlots_) {
        Record& record = records_[slot];
        const Collider& collider = *record.collider;
        const PlacementChange change = Compare(record.key, collider);
        // Too deep a chain to keep whole may have been moved under another body unseen.
        if (change == PlacementChange::Reparented || record.key.tooDeep) {
            record.body = FindAttachedBody(collider);
            record.bodyId = record.body ? record.body->InstanceId() : 0;
        }
        if (change != PlacementChange::None) Refresh(record);
        // Read on every sync, because layer and trigger flag can change without the placement
        // changing.
        record.layer = collider.gameObject().Layer();
        record.layerBit = LayerBit(record.layer);
        record.isTrigger = collider.isTrigger;
        if (record.bodyId) bodySlots_.push_back(slot);
    }
}

void Physics::SyncIfStale() {
    if (syncedFrame_ != world_.Time().frameCount) SyncTransforms();
}

// ---- queries ------------------------------------------------------------------------------------

void Physics::BeginStamp() {
    // Starts a new query by raising the stamp, which makes all older stamps stale without touching
    // them. When the counter wraps to 0, the old stamps are wiped and counting restarts at 1, or a
    // leftover could match.
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0);
        stamp_ = 1;
    }
}

// True the first time a slot turns up in the current query. A collider can lie in several cells,
// and this keeps it from being tested or reported again.
bool Physics::NextStamp(std::uint32_t slot) {
    if (stamps_[slot] == stamp_) return false;
    stamps_[slot] = stamp_;
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      LayerMask layerMask, bool includeTriggers) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with a zero direction and a
    // negative distance.
    if (!(length > 0) || !(maxDistance >= 0)) return false;
    SyncIfStale();
    // With a unit direction, distances come out in world units: (0, 0, 2) becomes (0, 0, 1), and a
    // hit 5 units away reports 5, not 2.5.
    const Vector3 unit = direction / length;
    BeginStamp();
    float best = maxDistance;
    const Record* bestRecord = nullptr;
    Vector3 bestNormal{0, 0, 0};
    auto test = [&](std::uint32_t slot) {
        if (!NextStamp(slot)) return;
        const Record& record = records_[slot];
        if (!record.collider || !(record.layerBit & layerMask) || (record.isTrigger && !includeTriggers))
            return;
        float distance;
        Vector3 normal;
        // The best distance so far limits the next test. The first hit is taken even at exactly
        // maxDistance; after that only a strictly nearer one replaces it.
        if (RayHitsShape(record.shape, origin, unit, best, distance, normal) &&
            (!bestRecord || distance < best)) {
            best = distance;
            bestRecord = &record;
            bestNormal = normal;
        }
    };
    // Oversized colliders come first, so a hit among them can already end the walk through the
    // cells early.
    for (std::uint32_t slot : grid_.Oversized())
        test(slot);
    grid_.ForEachAlongRay(origin, unit, RayReach(maxDistance),
                          [&](const std::vector<std::uint32_t>& slots, float enter) {
                              if (bestRecord && best < enter)
                                  return false; // nothing in a later cell can be nearer
                              for (std::uint32_t slot : slots)
                                  test(slot);
                              return true;
                          });
    if (!bestRecord) return false;
    hit.collider = bestRecord->collider;
    hit.rigidbody = bestRecord->body.Get();
    hit.object = hit.rigidbody ? &hit.rigidbody->gameObject() : &bestRecord->collider->gameObject();
    hit.distance = best;
    hit.point = origin + unit * best;
    hit.normal = bestNormal;
    return true;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                              bool includeTriggers) {
    std::vector<Collider*> found;
    if (!(radius > 0)) return found;
    SyncIfStale();
    const WorldShape sphere = WorldShape::Sphere(center, radius);
    const Bounds bounds = sphere.WorldBounds();
    BeginStamp();
    // The grid gives candidates near the sphere's box. The stamp drops repeats, then the cheap
    // bounds test runs before the exact one.
    grid_.ForEachNear(bounds, [&](std::uint32_t slot) {
        if (!NextStamp(slot)) return;
        const Record& record = records_[slot];
        if (!record.collider || !(record.layerBit & layerMask) || (record.isTrigger && !includeTriggers))
            return;
        if (record.bounds.Overlaps(bounds) && ShapesOverlap(record.shape, sphere))
            found.push_back(record.collider);
    });
    return found;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Errorf("IgnoreLayerCollision: layers must be 0 to {}, got {} and {}", kLayerCount - 1, layerA,
                    layerB);
        return;
    }
    if (ignore) {
        // Both rows are changed to keep the matrix symmetric: for layers 3 and 5, row 3 loses the
        // bit of 5 and row 5 the bit of 3. FindContacts reads one row per pair.
        collisionMatrix_[layerA] &= ~LayerBit(layerB);
        collisionMatrix_[layerB] &= ~LayerBit(layerA);
    } else {
        collisionMatrix_[layerA] |= LayerBit(layerB);
        collisionMatrix_[layerB] |= LayerBit(layerA);
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return ValidLayer(layerA) && ValidLayer(layerB) && !(collisionMatrix_[layerA] & LayerBit(layerB));
}

// ---- the fixed step -----------------------------------------------------------------------------

void Physics::ReadInput() {
    // Ends the silence after a scene change even when no collider has registered since.
    sceneUnloading_ = false;
}

void Physics::SceneUnloading() {
    sceneUnloading_ = true;
}

void Physics::FixedStep() {
    sceneUnloading_ = false;
    // The order matters: the sync must see the moved bodies, the contacts need fresh records, and
    // callbacks run last, when contacts_ already holds this step's pairs.
    MoveBodies();
    SyncTransforms();
    FindContacts();
    DispatchContactEvents();
}

void Physics::MoveBodies() {
    const auto step = static_cast<float>(world_.Time().fixedDeltaTime);
    for (Rigidbody* body : bodies_)
        if (!body->isKinematic && body->velocity != Vector3(0, 0, 0))
            body->transform().SetPosition(body->transform().Position() + body->velocity * step);
}

Physics::Contact Physics::MakeContact(const Record& a, const Record& b) const {
    // Ordering by id gives a pair the same key whichever side found it: ids 9 and 4 always make
    // (4, 9), so it can be matched with the last step's.
    const bool aLow = a.colliderId < b.colliderId;
    const Record& low = aLow ? a : b;
    const Record& high = aLow ? b : a;
    return Contact{low.colliderId, high.colliderId, low.collider, high.collider,
                   low.collider,   high.collider,   false,        false};
}

void Physics::FindContacts() {
    newContacts_.clear();
    for (std::uint32_t slotA : bodySlots_) {
        const Record& a = records_[slotA];
        if (!a.collider) continue;
        // A layer outside the matrix gets an empty mask, so it meets nothing and no row is read
        // out of range.
        const LayerMask meets = ValidLayer(a.layer) ? collisionMatrix_[a.layer] : 0;
        BeginStamp();
        // Stamping the collider's own slot keeps it from being paired with itself.
        stamps_[slotA] = stamp_;
        grid_.ForEachNear(a.bounds, [&](std::uint32_t slotB) {
            if (!NextStamp(slotB)) return;
            const Record& b = records_[slotB];
            if (!b.collider || (!a.isTrigger && !b.isTrigger) || a.bodyId == b.bodyId) return;
            if (b.bodyId && slotB < slotA) return; // a pair of bodies is found from the lower slot
            if (!(meets & b.layerBit) || !a.bounds.Overlaps(b.bounds) || !ShapesOverlap(a.shape, b.shape))
                return;
            newContacts_.push_back(MakeContact(a, b));
        });
    }
    std::sort(newContacts_.begin(), newContacts_.end());

    events_.clear();
    auto oldIt = contacts_.begin();
    auto newIt = newContacts_.begin();
    // Walks two sorted lists side by side. With old pairs (1,2), (1,5) and new pairs (1,5), (3,4),
    // it records Exit for (1,2), Stay for (1,5) and Enter for (3,4).
    while (oldIt != contacts_.end() || newIt != newContacts_.end()) {
        if (newIt == newContacts_.end() || (oldIt != contacts_.end() && *oldIt < *newIt)) {
            events_.push_back({ContactEvent::Exit, *oldIt++});
        } else if (oldIt == contacts_.end() || *newIt < *oldIt) {
            events_.push_back({ContactEvent::Enter, *newIt++});
        } else {
            // The new contact starts with both flags false, so they are carried over; otherwise a
            // side that had its Enter could miss its Exit later.
            newIt->lowEntered = oldIt->lowEntered;
            newIt->highEntered = oldIt->highEntered;
            events_.push_back({ContactEvent::Stay, *newIt++});
            ++oldIt;
        }
    }
    contacts_.swap(newContacts_);
}

Physics::Contact* Physics::FindContact(const Contact& contact) {
    // Null when either collider is dead or the pair has been taken out of contacts_. The binary
    // search relies on contacts_ staying sorted, which erasing does not disturb.
    if (!contact.lowRef || !contact.highRef) return nullptr;
    auto found = std::lower_bound(contacts_.begin(), contacts_.end(), contact);
    return found != contacts_.end() && !(contact < *found) ? &*found : nullptr;
}

void Physics::DispatchContactEvents() {
    // The list is moved into a local, so the loop does not depend on events_ while callbacks run.
    std::vector<PendingEvent> events = std::move(events_);
    events_.clear();
    // Exits first, so a body passing from one volume into the next leaves before it enters.
    for (ContactEvent kind : {ContactEvent::Exit, ContactEvent::Enter, ContactEvent::Stay})
        for (const PendingEvent& event : events) {
            if (event.kind != kind) continue;
            const Contact& contact = event.contact;
            if (kind == ContactEvent::Exit) {
                if (contact.lowRef && contact.lowEntered) Send(kind, *contact.low, *contact.high);
                if (contact.highRef && contact.highEntered) Send(kind, *contact.high, *contact.low);
                continue;
            }
            // A callback may end the contact: switching a collider off sends its Exit at once, to
            // a side that has heard the Enter.
            if (Contact* current = FindContact(contact)) {
                // Set before the call, so that if the callback switches the other collider off,
                // Unregister sees the flag and sends this side its Exit.
                current->lowEntered = true;
                Send(kind, *contact.low, *contact.high);
            }
            // Looked up again, since the first side's callback may have ended the contact or
            // changed contacts_, leaving the earlier pointer stale.
            if (Contact* current = FindContact(contact)) {
                current->highEntered = true;
                Send(kind, *contact.high, *contact.low);
            }
        }
    if (events_.empty()) events_ = std::move(events); // keep the storage
}

void Physics::Send(ContactEvent kind, Collider& receiver, Collider& other) {
    // The receiver's own object comes first, then its body's object if that is a different one. A
    // receiver without a slot has no record, so only its own object is told.
    GameObject* objects[2] = {&receiver.gameObject(), nullptr};
    if (receiver.physicsSlot_ != Collider::kNoSlot)
        if (Rigidbody* body = records_[receiver.physicsSlot_].body.Get();
            body && &body->gameObject() != objects[0])
            objects[1] = &body->gameObject();
    for (GameObject* object : objects) {
        if (!object) continue;
        // Callbacks may add, remove or destroy components: call the ones that were there, if alive.
        const auto& components = object->Components();
        // Up to 8 components are held on the stack, which spares an allocation per event; with 9
        // the vector is used.
        constexpr std::size_t kInline = 8;
        Ref<Component> inlineTargets[kInline];
        std::vector<Ref<Component>> manyTargets;
        Ref<Component>* targets = inlineTargets;
        const std::size_t count = components.size();
        if (count > kInline) {
            manyTargets.assign(count, Ref<Component>());
            targets = manyTargets.data();
        }
        for (std::size_t i = 0; i < count; ++i)
            targets[i] = components[i].get();
        for (std::size_t i = 0; i < count; ++i) {
            Component* component = targets[i].Get();
            if (!component) continue;
            switch (kind) {
            case ContactEvent::Enter:
                component->OnTriggerEnter(other);
                break;
            case ContactEvent::Stay:
                component->OnTriggerStay(other);
                break;
            case ContactEvent::Exit:
                component->OnTriggerExit(other);
                break;
            }
        }
    }
}

} // namespace engine
