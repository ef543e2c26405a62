#pragma once
// Gives its object a stable save ID and gathers what survives a save: the records of the object's
// ISaveable components, its metadata (name, IDs, local placement) and the records of the entities
// in its child layer. On load it finds its record's object by ID (or by child ID below its parent
// entity, or re-creates it from its template), restores it and hands every component its record.
// The IDs of a world's live entities are kept in one table per world.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "game/save/ISaveable.h"
#include "game/save/SaveDocument.h"
#include "game/save/SaveValues.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class World;
}

namespace game {

class SaveableEntity : public engine::Component, public ISaveID {
public:
    using Vector2Data = game::Vector2Data;
    using Vector3Data = game::Vector3Data;
    using Vector4Data = game::Vector4Data;
    using LocRotScale = game::LocRotScale;
    using TransformData = game::TransformData;
    using ObjectMetadata = game::ObjectMetadata;

    engine::Ref<SaveableEntity> m_parent; // replaced, never cleared
    std::string m_ID;
    std::string m_childID;
    std::string m_prefabID;
    bool m_saveTransform = true;
    ObjectMetadata m_metadata;    // as last applied by a load
    EntityRecordPtr m_dictionary; // the record the last load applied here; null if it reached none
    std::vector<std::string> m_childIDsOfThis;

    static void DeclareFields(engine::FieldTable<SaveableEntity>& table);

    const std::string& GetID() const override { return m_ID; }
    void SetID(const std::string& ID) override;
    const std::string& GetPrefabID() const { return m_prefabID; }
    bool GetSaveTransform() const { return m_saveTransform; }
    void GenerateID();
    void PrefabChildIdentifier();
    std::vector<std::string> GetDeletedChilds() const;
    void ResetTransform();
    // `takeName`: the object was made anew from its template and takes the saved name ("X(Clone)");
    // one the scene built keeps the name the scene gave it, which a save of an older build may
    // not know.
    void SetMetadata(const ObjectMetadata& meta, bool takeName);

    // This entity's record, or null when it has saveable components, saved none and has no child
    // records. Fails (with the reason) only when a component's record cannot be kept faithfully.
    EntityRecordPtr SaveState();
    void LoadState();
    // Why a loaded record may not be applied to this entity (a placement or a component's value
    // out of range, named), or "" when it may. Nothing of a refused record is applied.
    std::string RefusalOf(const EntityRecord& record) const;
    void AttachToParent(SaveableEntity* parent);
    void DestroyChild(const std::string& childID, const std::vector<SaveableEntity*>* childs = nullptr);
    void TransformUpdate();
    void PostInstantiation();

    std::vector<SaveableEntity*> ChildLayer() const;
    // The object's ISaveable components, in component order.
    std::vector<ISaveable*> Saveables() const;

    static SaveableEntity* FindID(engine::World& world, const std::string& id);
    static std::unordered_map<std::string, engine::Ref<SaveableEntity>>& AllSaveables(engine::World& world);
    static void GlobalSaveState(engine::World& world, StateDictionary& state);
    static void GlobalCreateFromSave(engine::World& world, const StateDictionary& state);
    static void GlobalPreLoad(engine::World& world);
    static engine::GameObject* CreateFromSave(engine::World& world, const EntityRecordPtr& state,
                                              SaveableEntity* parent);
    // `parent` is the entity the record is loaded below, if any; the child it replaces there goes
    // first. An entity of the same ID that holds it (a damaged or hand-made file) is not replaced,
    // as the load is still working inside it. Nothing is destroyed when the template is missing.
    static engine::GameObject* Reinstantiate(engine::World& world, const ObjectMetadata& meta,
                                             SaveableEntity* parent);
    static engine::GameObject* CreateIfIdNotExists(engine::World& world, const ObjectMetadata& meta);
    static void SetupInstantiated(engine::World& world, const ObjectMetadata& meta, SaveableEntity& newSav);
    static void GlobalPostLoad(engine::World& world);

    void Awake() override;
    void OnDestroy() override;

private:
    void Register();
};

} // namespace game
