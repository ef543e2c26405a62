/*
 * Saves the entities of a world as nested records and puts such records back, making objects anew
 * from their prefab templates where needed. Saving links children to the entity above them, then
 * starts at the entities without a parent and recurses down the child layers. Loading rebuilds the
 * table of live entities by ID, applies the records from parent to child, and only then sets child
 * placements and runs PostInstantiation. m_dictionary keeps the record an entity was loaded from;
 * the later passes skip entities without one. Component records are matched by index and type
 * name, so the order of components must agree between saving and loading.
 */
#include "game/save/SaveableEntity.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/services/Crypto.h"
#include "game/save/ObjectFinder.h"
#include "game/save/SaveChecks.h"
#include "game/save/SaveablePrefabs.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

namespace {

// The world's live entities by ID; it outlives every scene of the world.
class SaveableIds final : public engine::WorldSystem {
public:
    explicit SaveableIds(engine::World&) {}
    // An entry can outlast its entity. The Ref then tests false, so users of the table test it
    // before they rely on it.
    std::unordered_map<std::string, engine::Ref<SaveableEntity>> entries;
};

// Cuts each "(Clone)" and goes on from the cut: "0Lever_Door(Clone)" becomes "0Lever_Door". Child
// IDs therefore come out the same whether or not the object names carry that suffix.
std::string WithoutClone(std::string text) {
    constexpr std::string_view clone = "(Clone)";
    for (std::size_t at = text.find(clone); at != std::string::npos; at = text.find(clone, at))
        text.erase(at, clone.size());
    return text;
}

// Index 0 and type name "GridCrawlerController" give "0GridCrawlerController". The index keeps two
// components of one type apart. It also means that adding, removing or reordering an object's
// saveables shifts the keys, and records saved under the old keys are no longer found.
std::string ComponentKey(std::size_t index, const ISaveable& saveable) {
    const auto* component = dynamic_cast<const engine::Component*>(&saveable);
    return fmt::format("{}{}", index, component ? component->TypeName() : std::string("ISaveable"));
}

std::string TypeNameOf(const ISaveable& saveable) {
    const auto* component = dynamic_cast<const engine::Component*>(&saveable);
    return component ? component->TypeName() : std::string("ISaveable");
}

void WarnRefused(const ObjectMetadata& meta, const std::string& wrong) {
    engine::Log::Warningf("\"{}\" (ID \"{}\"): its saved record is refused, the object stays as it was: {}",
                          meta.name, meta.thisID, wrong);
}

void WarnSomethingWentWrong(const ObjectMetadata& meta) {
    engine::Log::Warningf(
        "Something went wrong while trying to create the Object: \"{}\" ID: \"{}\" as child of: \"{}\"",
        meta.name, meta.thisID, meta.parentName);
}

} // namespace

// Awake branches on m_ID and m_prefabID, so these values have to be in place before it runs.
void SaveableEntity::DeclareFields(engine::FieldTable<SaveableEntity>& table) {
    table.Field("m_ID", &SaveableEntity::m_ID)
        .Field("m_childID", &SaveableEntity::m_childID)
        .Field("m_prefabID", &SaveableEntity::m_prefabID)
        .Field("m_saveTransform", &SaveableEntity::m_saveTransform);
}

std::unordered_map<std::string, engine::Ref<SaveableEntity>>&
SaveableEntity::AllSaveables(engine::World& world) {
    return world.System<SaveableIds>().entries;
}

// An ID can be in the table while its entity is gone, so callers test the pointer they get.
SaveableEntity* SaveableEntity::FindID(engine::World& world, const std::string& id) {
    auto& all = AllSaveables(world);
    const auto found = all.find(id);
    return found == all.end() ? nullptr : found->second.Get();
}

// ---- identity -----------------------------------------------------------------------------------

void SaveableEntity::Awake() {
    if (m_ID.empty()) {
        GenerateID();
    } else {
        auto& all = AllSaveables(world());
        const auto found = all.find(m_ID);
        if (found == all.end()) {
            all.emplace(m_ID, this);
        } else if (found->second && found->second.Get() != this) {
            engine::Log::Infof("Awake: {}", m_ID);
            GenerateID();
        } else if (!found->second) {
            found->second = this; // the entry's entity is gone: this one takes the ID over
        }
    }
    // Notes the child layers as they stand now. GetDeletedChilds later compares against this list,
    // so a child removed before this point is never reported as deleted.
    if (!m_prefabID.empty()) PrefabChildIdentifier();
}

void SaveableEntity::OnDestroy() {
    // Unlike AllSaveables, FindSystem can give null, and destruction then goes on without the
    // table.
    auto* ids = world().FindSystem<SaveableIds>();
    if (!ids) return;
    // Only this entity's own entry: a later entity that took the ID over keeps it.
    if (const auto found = ids->entries.find(m_ID);
        found != ids->entries.end() && (!found->second || found->second.Get() == this))
        ids->entries.erase(found);
}

void SaveableEntity::SetID(const std::string& ID) {
    auto& all = AllSaveables(world());
    const std::string old = m_ID;
    m_ID = ID;
    all.erase(old);
    // emplace leaves an existing key alone, so an entry already under the new ID must go first.
    // Otherwise the table would keep pointing to the earlier holder.
    all.erase(ID);
    all.emplace(ID, this);
}

void SaveableEntity::GenerateID() {
    SetID(engine::NewGuid());
}

std::vector<SaveableEntity*> SaveableEntity::ChildLayer() const {
    return ObjectFinder::GetFirstChildLayerOfType<SaveableEntity>(gameObject());
}

// The order of this list supplies the index in ComponentKey. Saving, checking, loading and
// PostInstantiation all go through it so that their keys agree.
std::vector<ISaveable*> SaveableEntity::Saveables() const {
    return ObjectFinder::AllOf<ISaveable>(gameObject());
}

// Builds each child's ID from its place in the layer, its name and the name of the object directly
// above: child 0 "Lever" below "Door(Clone)" gets "0Lever_Door". Renaming or reordering children
// in a template therefore changes their IDs. The noted list is built afresh, so a call after a
// child was destroyed forgets that child.
void SaveableEntity::PrefabChildIdentifier() {
    const std::vector<SaveableEntity*> layer = ChildLayer();
    m_childIDsOfThis.clear();
    for (std::size_t i = 0; i < layer.size(); ++i) {
        SaveableEntity& child = *layer[i];
        const engine::GameObject* above = child.gameObject().Parent();
        child.m_childID = WithoutClone(
            fmt::format("{}{}_{}", i, child.gameObject().Name(), above ? above->Name() : std::string()));
        m_childIDsOfThis.push_back(child.m_childID);
        child.PrefabChildIdentifier();
    }
}

// With "0Lever_Door" and "1Lamp_Door" noted and only the lamp still in the layer, the result is
// "0Lever_Door". A child moved out of the layer counts as deleted too. An entity whose children
// were never numbered gives an empty list.
std::vector<std::string> SaveableEntity::GetDeletedChilds() const {
    const std::vector<SaveableEntity*> layer = ChildLayer();
    std::vector<std::string> deleted;
    for (const std::string& id : m_childIDsOfThis)
        if (std::ranges::none_of(layer, [&](const SaveableEntity* child) { return child->m_childID == id; }))
            deleted.push_back(id);
    return deleted;
}

// Works from m_metadata, so SetMetadata must have filled it. The values are relative to the parent
// object, which is why TransformUpdate calls this again for children once they hang where they
// belong.
void SaveableEntity::ResetTransform() {
    const LocRotScale& local = m_metadata.transformData.local;
    engine::Transform& placement = transform();
    placement.SetLocalPosition(local.position.ToVector3());
    if (local.rotation.IsRotation()) {
        placement.SetLocalRotation(local.rotation.ToQuaternion());
    } else {
        // No rotation at all cannot be shown; the object keeps its own.
        engine::Log::Warningf("\"{}\" (ID \"{}\"): the saved rotation is not a rotation; it keeps its own",
                              gameObject().Name(), m_ID);
    }
    placement.SetLocalScale(local.scale.ToVector3());
}

// m_metadata is stored first because ResetTransform and, later, AttachToParent read it. takeName
// is set for objects made anew; one found in the scene keeps its own name.
void SaveableEntity::SetMetadata(const ObjectMetadata& meta, bool takeName) {
    m_metadata = meta;
    if (takeName) gameObject().SetName(meta.name);
    SetID(meta.thisID);
    m_prefabID = meta.prefabID;
    m_childID = meta.thisChildID;
    m_saveTransform = meta.saveTransform;
    if (m_saveTransform) ResetTransform();
}

// ---- saving -------------------------------------------------------------------------------------

EntityRecordPtr SaveableEntity::SaveState() {
    auto record = std::make_shared<EntityRecord>();
    ObjectMetadata& meta = record->metadata.emplace();
    // Kept beside the optional because CreateFromSave tells a record without metadata from one
    // whose metadata is null.
    record->hasMetadata = true;

    const engine::GameObject* above = gameObject().Parent();
    // parentName is the object directly above, which can be a plain object between the two
    // entities. AttachToParent looks for it by that name.
    if (m_parent) {
        meta.parentID = m_parent->m_ID;
        meta.parentName = above ? above->Name() : std::string();
    }
    if (m_saveTransform) {
        const engine::Transform& placement = transform();
        meta.transformData.local = {Vector3Data(placement.LocalPosition()),
                                    Vector4Data(placement.LocalRotation()),
                                    Vector3Data(placement.LocalScale())};
    }

    const std::vector<ISaveable*> saveables = Saveables();
    bool savedSomething = false;
    for (std::size_t i = 0; i < saveables.size(); ++i) {
        ISaveable& saveable = *saveables[i];
        if (!saveable.NeedsToBeSaved()) continue;
        // The index counts skipped saveables too: if the second of three needs no saving, the keys
        // start with 0 and 2. LoadState counts the same way.
        record->components.emplace_back(ComponentKey(i, saveable), saveable.SaveState());
        savedSomething = true;
        // One saved component asking for it is enough. On loading it takes effect only if the
        // entity also has a prefab ID.
        meta.needsToBeReinstantiated = meta.needsToBeReinstantiated || saveable.NeedsReinstantiation();
    }

    std::vector<EntityRecordPtr> children;
    for (SaveableEntity* child : ChildLayer())
        if (EntityRecordPtr childRecord = child->SaveState()) children.push_back(std::move(childRecord));

    meta.name = gameObject().Name();
    meta.thisID = m_ID;
    meta.hasPrefab = !m_prefabID.empty();
    meta.prefabID = m_prefabID;
    meta.thisChildID = m_childID;
    meta.saveTransform = m_saveTransform;
    meta.deletedChilds = GetDeletedChilds();

    // Null tells the caller to leave this entity out: it has saveables, none needed saving, and no
    // child gave a record. An entity without any saveables is still recorded, since its metadata
    // is all it has to save.
    if (!saveables.empty() && !savedSomething && children.empty()) return nullptr;
    record->childData = std::move(children);
    return record;
}

// All children are linked before the first record is made, because m_parent decides which entities
// are top-level. A child not yet linked would be written on its own and again inside its parent's
// record.
void SaveableEntity::GlobalSaveState(engine::World& world, StateDictionary& state) {
    const std::vector<SaveableEntity*> entities = world.FindObjectsOfType<SaveableEntity>();
    for (SaveableEntity* entity : entities)
        for (SaveableEntity* child : entity->ChildLayer())
            child->m_parent = entity;
    for (SaveableEntity* entity : entities) {
        if (entity->m_parent) continue;
        if (EntityRecordPtr record = entity->SaveState()) state.Set(entity->m_ID, std::move(record));
    }
}

// ---- loading ------------------------------------------------------------------------------------

void SaveableEntity::GlobalPreLoad(engine::World& world) {
    // Drops records left from an earlier load; otherwise TransformUpdate and PostInstantiation
    // would apply them again to entities this load does not reach.
    for (auto& [id, entity] : AllSaveables(world))
        if (entity) entity->m_dictionary = nullptr;
}

void SaveableEntity::GlobalCreateFromSave(engine::World& world, const StateDictionary& state) {
    auto& all = AllSaveables(world);
    // Filled again from the entities now in the world, so that FindID does not work from stale
    // entries. GlobalPreLoad walks this table and so has to come after the refill.
    all.clear();
    for (SaveableEntity* entity : world.FindObjectsOfType<SaveableEntity>())
        all.insert_or_assign(entity->m_ID, entity);
    GlobalPreLoad(world);
    for (const auto& [id, record] : state.Entries())
        CreateFromSave(world, record, nullptr);
    // Waits for the last record, so that PostInstantiation can also find entities made from later
    // records.
    GlobalPostLoad(world);
}

void SaveableEntity::GlobalPostLoad(engine::World& world) {
    // In the order the entities were made, so a load runs the same way every time.
    std::vector<engine::Ref<SaveableEntity>> registered;
    // Collected into a separate list because the calls below may create or destroy entities, which
    // would disturb a walk over the table. Each Ref is tested again before its call for the same
    // reason.
    for (const auto& [id, entity] : AllSaveables(world))
        if (entity) registered.push_back(entity);
    std::ranges::sort(registered, {}, [](const auto& entity) { return entity->InstanceId(); });
    for (const auto& entity : registered)
        if (entity) entity->TransformUpdate();
    // A loop of its own, so that components called here meet entities that already have their
    // placement.
    for (const auto& entity : registered)
        if (entity) entity->PostInstantiation();
}

// Applies one record, then those of its children in recursion. The object is returned even if its
// record was refused or something below it failed; null means there is no object, and the call for
// the parent then counts itself incomplete.
engine::GameObject* SaveableEntity::CreateFromSave(engine::World& world, const EntityRecordPtr& state,
                                                   SaveableEntity* parent) {
    if (!state) {
        engine::Log::Warning("Can't load state, state == null.");
        return nullptr;
    }
    if (!state->hasMetadata) {
        engine::Log::Warning("Can't load state, the record has no ObjectMetadata.");
        return nullptr;
    }
    if (!state->metadata) {
        engine::Log::Warning(
            "Something went wrong while trying to create the Object: \"unknown Metadata is null: True\" "
            "as child of: \"unknown\"");
        return nullptr;
    }
    const ObjectMetadata& meta = *state->metadata;

    // A record out of range for an object that is to be made anew is refused before the old one
    // goes: re-creating it from its template first would leave a fresh copy where it stood.
    if (meta.hasPrefab && meta.needsToBeReinstantiated)
        if (SaveableEntity* current = FindID(world, meta.thisID))
            if (const std::string wrong = current->RefusalOf(*state); !wrong.empty()) {
                WarnRefused(meta, wrong);
                // The records below this entity are not applied either, unlike with a refusal
                // further down, where the children still load.
                return &current->gameObject();
            }

    engine::GameObject* object = nullptr;
    bool remade = false; // made anew from its template, rather than found where the scene built it
    // The cases go in this order: made anew if the record asks for it, then the parent's child
    // with the same child ID, then the live entity with the ID, then a new copy. The child ID
    // comes before the ID because children of a fresh copy need not carry their saved IDs yet. A
    // child ID not found below the parent ends the search; the later cases are not tried.
    if (meta.hasPrefab && meta.needsToBeReinstantiated) {
        object = Reinstantiate(world, meta, parent);
        remade = true;
    } else if (!meta.thisChildID.empty() && parent) {
        for (SaveableEntity* child : parent->ChildLayer())
            if (child->m_childID == meta.thisChildID) {
                object = &child->gameObject();
                break;
            }
        if (!object)
            engine::Log::Infof("Can't find child with same childID in the prefab. childID: {} (below \"{}\")",
                               meta.thisChildID, parent->gameObject().Path());
    } else if (SaveableEntity* registered = FindID(world, meta.thisID)) {
        object = &registered->gameObject();
    } else if (meta.hasPrefab) {
        object = Reinstantiate(world, meta, parent);
        remade = true;
    }

    bool complete = object != nullptr;
    if (object) {
        SaveableEntity* entity = object->GetComponent<SaveableEntity>();
        if (!entity) {
            engine::Log::Warning("Prefab of saveable Object seems not to have the component SavableEntity");
            complete = false;
        } else {
            // The check above covers only an entity about to be replaced. This one also covers
            // objects found in place and fresh copies, and it comes before the first change.
            if (const std::string wrong = entity->RefusalOf(*state); !wrong.empty()) {
                // Nothing of this entity's record is applied; the entities below it load on their own.
                WarnRefused(meta, wrong);
            } else {
                // LoadState reads m_dictionary, and AttachToParent reads the metadata that
                // SetMetadata stores, so these steps keep their order. The children come
                // afterwards, when this entity is already in its place.
                entity->m_dictionary = state;
                entity->SetMetadata(meta, remade);
                entity->LoadState();
                entity->AttachToParent(parent);
            }
            if (state->childData)
                for (const EntityRecordPtr& child : *state->childData)
                    if (!CreateFromSave(world, child, entity)) complete = false;
        }
    }
    // A child that failed is reported here, but the levels above do not repeat the warning,
    // because this object is still returned to them.
    if (!complete) WarnSomethingWentWrong(meta);
    return object;
}

engine::GameObject* SaveableEntity::Reinstantiate(engine::World& world, const ObjectMetadata& meta,
                                                  SaveableEntity* parent) {
    // The template first: without one the old object stays as it is rather than vanish.
    const std::string* templateName = SaveablePrefabs::GetPrefab(world, meta.prefabID);
    if (!templateName) {
        engine::Log::Warningf("Can't load object, no prefab was found for {}", meta.name);
        return nullptr;
    }
    auto& all = AllSaveables(world);
    if (const auto found = all.find(meta.thisID); found != all.end()) {
        SaveableEntity* old = found->second.Get();
        // Destroying an entity above the parent would take the parent along, while the calls
        // further up are still working with it.
        if (old && parent && (old == parent || parent->gameObject().IsChildOf(old->gameObject()))) {
            engine::Log::Warningf(
                "Can't load object \"{}\": its ID \"{}\" is the ID of an entity it is saved below", meta.name,
                meta.thisID);
            return nullptr;
        }
        // Erased before the destruction, because OnDestroy erases the entry of this ID as well and
        // would leave the iterator invalid.
        all.erase(found);
        if (old) world.DestroyImmediate(&old->gameObject());
    }
    // A parent copied from its template brings its own child with this child ID. It has to go, or
    // the object would be there twice.
    if (parent && !meta.thisChildID.empty()) parent->DestroyChild(meta.thisChildID);
    // The origin is only a starting point; SetMetadata sets the saved placement if the record has
    // one.
    engine::GameObject* copy = world.Instantiate(*templateName, {0, 0, 0}, engine::Identity());
    if (!copy) return nullptr;
    if (SaveableEntity* entity = copy->GetComponent<SaveableEntity>())
        SetupInstantiated(world, meta, *entity);
    return copy;
}

// Unlike Reinstantiate, this keeps a live entity that has the ID and destroys nothing to make
// room. A new copy takes over only the ID and the list of deleted children; name, placement and
// component states are not applied here. Null means there was no template or no copy.
engine::GameObject* SaveableEntity::CreateIfIdNotExists(engine::World& world, const ObjectMetadata& meta) {
    if (SaveableEntity* registered = FindID(world, meta.thisID)) return &registered->gameObject();
    const std::string* templateName = SaveablePrefabs::GetPrefab(world, meta.prefabID);
    if (!templateName) return nullptr;
    engine::GameObject* copy = world.Instantiate(*templateName, {0, 0, 0}, engine::Identity());
    if (!copy) return nullptr;
    if (SaveableEntity* entity = copy->GetComponent<SaveableEntity>())
        SetupInstantiated(world, meta, *entity);
    return copy;
}

void SaveableEntity::SetupInstantiated(engine::World&, const ObjectMetadata& meta, SaveableEntity& newSav) {
    newSav.SetID(meta.thisID);
    // The children are numbered while they are all still there. DestroyChild needs the IDs to find
    // them, and the noted list must include the deleted ones so that the next save reports them
    // again.
    newSav.PrefabChildIdentifier();
    if (meta.deletedChilds.empty()) return;
    const std::vector<SaveableEntity*> layer = newSav.ChildLayer();
    for (const std::string& childID : meta.deletedChilds)
        newSav.DestroyChild(childID, &layer);
}

// Without a list, the current layer is used. A list handed in can still hold children destroyed by
// an earlier call, which the IsAlive test passes over.
void SaveableEntity::DestroyChild(const std::string& childID, const std::vector<SaveableEntity*>* childs) {
    const std::vector<SaveableEntity*> layer = childs ? *childs : ChildLayer();
    for (SaveableEntity* child : layer)
        if (child->IsAlive() && child->m_childID == childID) world().DestroyImmediate(&child->gameObject());
}

// Only looks and changes nothing; "" means the record can be applied. The metadata must be
// present, which CreateFromSave has tested by then. The first problem found is returned with its
// key in front. A component without a record, or with an empty one, is no reason to refuse.
std::string SaveableEntity::RefusalOf(const EntityRecord& record) const {
    const ObjectMetadata& meta = *record.metadata;
    if (meta.saveTransform)
        if (std::string wrong = CheckPlacement(meta.transformData.local); !wrong.empty())
            return "\"ObjectMetadata\": " + wrong;
    const std::vector<ISaveable*> saveables = Saveables();
    for (std::size_t i = 0; i < saveables.size(); ++i) {
        const std::string key = ComponentKey(i, *saveables[i]);
        if (const SaveRecord* state = record.Find(key); state && state->HasValue())
            if (std::string wrong = saveables[i]->CheckState(*state); !wrong.empty())
                return fmt::format("\"{}\": {}", key, wrong);
    }
    return {};
}

// A component without a record keeps its state and is only warned about. That includes one that
// needed no saving, since SaveState left it out.
void SaveableEntity::LoadState() {
    if (!m_dictionary) return;
    const std::vector<ISaveable*> saveables = Saveables();
    for (std::size_t i = 0; i < saveables.size(); ++i) {
        if (const SaveRecord* state = m_dictionary->Find(ComponentKey(i, *saveables[i])))
            saveables[i]->LoadState(*state);
        else
            engine::Log::Warningf("Can't find the ISaveable interface: {} with save index: {}",
                                  TypeNameOf(*saveables[i]), i);
    }
}

// Hands each component its record a second time, now that the load has gone through all records.
// An entity whose record was refused has no m_dictionary and is passed over.
void SaveableEntity::PostInstantiation() {
    if (!m_dictionary) return;
    const std::vector<ISaveable*> saveables = Saveables();
    for (std::size_t i = 0; i < saveables.size(); ++i) {
        if (const SaveRecord* state = m_dictionary->Find(ComponentKey(i, *saveables[i])))
            saveables[i]->PostInstantiation(*state);
        else
            engine::Log::Warningf("Can't find the ISaveable interface: {} with save index: {}",
                                  TypeNameOf(*saveables[i]), i);
    }
}

void SaveableEntity::AttachToParent(SaveableEntity* parent) {
    if (!parent) return;
    // Compares names, not objects. An entity whose m_parent is not set yet goes on from here even
    // if it already hangs in the right place.
    if (m_parent && m_parent->gameObject().Name() == m_metadata.parentName) return;
    engine::GameObject* target =
        ObjectFinder::GetFirstChildWithNameRecusive(parent->gameObject(), m_metadata.parentName);
    // Never below itself: an object named like its own parent would otherwise be found.
    if (!target || target == &gameObject() || target->IsChildOf(gameObject())) target = &parent->gameObject();
    gameObject().SetParent(target, true);
    for (ISaveable* saveable : ObjectFinder::GetFirstParentOfType<ISaveable>(*target))
        saveable->GotAddedAsChild(gameObject(), *target);
    m_parent = parent;
}

// Only a top-level entity starts the walk, which then reaches the entities below it. The top-level
// entity itself is not placed here, since SetMetadata has done that and no parent was attached
// afterwards.
void SaveableEntity::TransformUpdate() {
    if (!m_dictionary || m_parent) return;
    // Deepest entities first; only those this load reached and that keep their placement.
    auto place = [](auto& self, SaveableEntity& entity) -> void {
        const std::vector<SaveableEntity*> layer = entity.ChildLayer();
        for (SaveableEntity* child : layer)
            self(self, *child);
        for (SaveableEntity* child : layer)
            if (child->m_dictionary && child->m_saveTransform) child->ResetTransform();
    };
    // A lambda cannot name itself, so it is passed to itself as an argument to allow the
    // recursion.
    place(place, *this);
}

} // namespace game
