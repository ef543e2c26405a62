#pragma once
// The world's physics: colliders and bodies register themselves while active and enabled; ray
// casts, sphere overlaps and trigger contacts read their cached world volumes from a uniform grid.
//
// Placement: volumes are read from the transforms at every fixed step (after bodies move) and
// before the first query of a frame that has had no fixed step, so queries see what stood at the
// start of the frame's Update; SyncTransforms() reads them at once after moving something.
// Trigger contacts (each fixed step): a pair of overlapping colliders where at least one is a
// trigger and at least one belongs to a Rigidbody (not the same one), on layers the collision
// matrix lets meet. OnTriggerEnter/Stay/Exit(other) go to every live component of each collider's
// object, and of its body's object when that is another: Enter in the step the overlap begins,
// Stay in each later step, Exit in the step it ends. A collider switched on where it overlaps
// reports Enter at the next step; one switched off, deactivated or destroyed reports Exit at once
// to the other side only. Objects destroyed by a scene change report nothing.

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/physics/WorldShape.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
class World;

class Physics final : public WorldSystem {
public:
    explicit Physics(World& world);
    ~Physics() override;

    // The nearest hit within maxDistance (a hit at exactly maxDistance counts) on the layers of
    // the mask. A ray starting inside a collider does not hit that collider (as in Unity).
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                 LayerMask layerMask = kAllLayers, bool includeTriggers = true);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask = kAllLayers,
                 bool includeTriggers = true) {
        return Raycast(ray.origin, ray.direction, maxDistance, hit, layerMask, includeTriggers);
    }
    // Every collider on the mask's layers that overlaps the sphere (touching is not overlapping).
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         LayerMask layerMask = kAllLayers, bool includeTriggers = true);

    // The collision matrix for trigger contacts; every pair of layers meets until told otherwise.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Reads every collider's placement from its transform now.
    void SyncTransforms();
    std::size_t ColliderCount() const { return records_.size() - freeSlots_.size(); }

    // The body a collider belongs to: the nearest active Rigidbody on its object or above.
    static Rigidbody* FindAttachedBody(const Collider& collider);

    // Called by colliders and bodies as they are switched on and off.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    void ReadInput() override;
    void FixedStep() override;
    void SceneUnloading() override;

private:
    // The chain of local placements from the collider's transform up to its root, and the
    // collider's own shape numbers, as last read: a change in any means the volume moved.
    struct LocalPlacement {
        const Transform* transform = nullptr;
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1, 1, 1};
    };
    static constexpr std::size_t kKeptLevels = 4;
    struct PlacementKey {
        std::array<LocalPlacement, kKeptLevels> levels;
        std::array<float, 6> shape{};
        std::uint8_t depth = 0;
        bool tooDeep = false; // deeper than kept: read the volume every time
    };
    enum class PlacementChange { None, Moved, Reparented };

    struct Record {
        Collider* collider = nullptr; // null: free slot
        std::uint64_t colliderId = 0;
        std::uint64_t bodyId = 0; // 0: no body
        Ref<Rigidbody> body;
        WorldShape shape;
        Bounds bounds;
        CellRange cells;
        PlacementKey key;
        int layer = 0;
        LayerMask layerBit = 1;
        bool isTrigger = false;
        std::uint32_t movingIndex = kStaticRecord; // where it stands in movingSlots_
    };
    static constexpr std::uint32_t kStaticRecord = ~std::uint32_t{0};
    struct Contact {
        std::uint64_t lowId = 0, highId = 0;
        // Raw pointers stay valid to the frame's end (destroyed things keep their memory until
        // then); the Refs tell whether they are still alive.
        Collider* low = nullptr;
        Collider* high = nullptr;
        Ref<Collider> lowRef, highRef;
        bool lowEntered = false, highEntered = false; // each side has heard its Enter
        bool operator<(const Contact& other) const {
            return lowId != other.lowId ? lowId < other.lowId : highId < other.highId;
        }
    };
    enum class ContactEvent { Enter, Stay, Exit };
    struct PendingEvent {
        ContactEvent kind;
        Contact contact;
    };

    void SyncIfStale();
    void Refresh(Record& record);
    static PlacementChange Compare(const PlacementKey& key, const Collider& collider);
    static void Capture(PlacementKey& key, const Collider& collider);
    void RefreshBodiesBelow(GameObject& object);
    void MoveBodies();
    void FindContacts();
    void DispatchContactEvents();
    Contact* FindContact(const Contact& contact);
    void Send(ContactEvent kind, Collider& receiver, Collider& other);
    bool LayersMeet(LayerMask a, int layerB) const;
    bool NextStamp(std::uint32_t slot);
    void BeginStamp();
    Contact MakeContact(const Record& a, const Record& b) const;

    World& world_;
    SpatialGrid grid_;
    std::vector<Record> records_;
    std::vector<std::uint32_t> freeSlots_;
    // The slots whose collider may move; a static object's (see SceneBuilder.h) is filed once and
    // never looked at again by the sync, which is most of a dungeon's thousands of walls.
    std::vector<std::uint32_t> movingSlots_;
    std::vector<std::uint32_t> stamps_; // per slot: the query that last looked at it
    std::uint32_t stamp_ = 0;
    std::vector<Rigidbody*> bodies_;
    std::vector<std::uint32_t> bodySlots_; // colliders that belong to a body, gathered at each sync
    std::array<LayerMask, kLayerCount> collisionMatrix_;
    std::vector<Contact> contacts_;    // sorted
    std::vector<Contact> newContacts_; // scratch
    std::vector<PendingEvent> events_; // scratch
    std::uint64_t syncedFrame_ = ~std::uint64_t{0};
    bool sceneUnloading_ = false;
};

} // namespace engine
