#include "engine/core/World.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessMemory.h"
#include "engine/data/SceneBuilder.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <iterator>

namespace engine {

World::World(const Content& content)
    : content_(content),
      diceSeed_(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

World::~World() {
    // Tear down as a scene change would, so every component gets its OnDisable and OnDestroy;
    // the systems hear of it first and report nothing to a half-destroyed world.
    ForEachSystem([](WorldSystem& system) { system.SceneUnloading(); });
    tearingDown_ = true;
    std::vector<GameObject*> roots;
    for (const auto& root : roots_)
        roots.push_back(root.get());
    DestroyRoots(roots);
    FreeGraveyard();
    systems_.clear();
}

// One frame, in this order:
//  1. advance the clocks (real, then scaled by the time scale)
//  2. read input
//  3. fixed steps: FixedUpdate, then the systems' step (bodies move, trigger contacts are found
//     and dispatched), then sequences waiting on a fixed step
//  4. Start for components that have not started
//  5. Update
//  6. resume sequences waiting on time, a frame or a condition
//  7. LateUpdate
//  8. UI events
//  9. render (world, UI, full-screen overlays)
// 10. sequences waiting for the end of the frame
// 11. deferred and delayed destruction
// 12. a requested scene load; then the memory of everything destroyed this frame is freed
void World::Step(double realSeconds) {
    ++clock_.frameCount;
    clock_.realDeltaTime = realSeconds;
    clock_.realTime += realSeconds;
    // A frame's game time is capped twice: a stall counts as maximumDeltaTime of real time at
    // most, and a large time scale stretches a frame to maximumDeltaTime of game time at most.
    // So one frame runs at most ceil(maximumDeltaTime / fixedDeltaTime) fixed steps (17 with the
    // default clock), the work of a stalled frame at normal speed; beyond that game time lags
    // the scale.
    const double scaled = std::min(realSeconds, clock_.maximumDeltaTime) * clock_.timeScale;
    clock_.unpausedDeltaTime = std::min(scaled, clock_.maximumDeltaTime);
    clock_.deltaTime = clockHolds_.Held() ? 0 : clock_.unpausedDeltaTime;
    clock_.time += clock_.deltaTime;

    ForEachSystem([](WorldSystem& system) { system.ReadInput(); });
    RunFixedSteps();
    RunStarts();
    RunPass(updates_, Component::kNoUpdate, [](Component& component) { component.Update(); });
    sequences_.ResumeAfterUpdate();
    RunPass(lateUpdates_, Component::kNoLateUpdate, [](Component& component) { component.LateUpdate(); });
    ForEachSystem([](WorldSystem& system) { system.AfterLateUpdate(); });
    ForEachSystem([](WorldSystem& system) { system.Render(); });
    sequences_.ResumeAtEndOfFrame();
    ForEachSystem([](WorldSystem& system) { system.EndFrame(); });
    RunDeferredDestruction();
    ++sceneFramesRun_;
    // A scene's load (its files parsed, its levels built, the first views drawn) leaves the heap
    // with tens of megabytes freed but kept; two seconds into each scene they go back.
    constexpr std::uint64_t kSettledFrames = 120;
    if (sceneFramesRun_ == kSettledFrames) GiveBackFreedMemory();
    if (requestedScene_) {
        const std::string scene = std::move(*requestedScene_);
        requestedScene_.reset();
        LoadSceneNow(scene);
    }
    FreeGraveyard();
    CompactComponents();
}

template <class Hook> void World::ForEachSystem(Hook hook) {
    for (std::size_t i = 0; i < systems_.size(); ++i)
        hook(*systems_[i]);
}

template <class Call> void World::RunPass(Pass& pass, std::uint8_t emptyBit, Call call) {
    const std::size_t count = pass.components.size(); // components woken during the pass run next frame
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = pass.components[i];
        if (component->started_ && component->enabled_ && !component->destroyed_ &&
            component->owner_->activeInHierarchy_) {
            call(*component);
            if (component->emptyPasses_ & emptyBit) pass.hasEmpty = true;
        }
    }
    if (pass.hasEmpty) {
        std::erase_if(pass.components, [emptyBit](const Component* c) { return (c->emptyPasses_ & emptyBit) != 0; });
        pass.hasEmpty = false;
    }
}

void World::DropRetiredFromPasses() {
    if (!passesHaveRetired_) return;
    for (Pass* pass : {&updates_, &lateUpdates_, &fixedUpdates_})
        std::erase_if(pass->components, [](const Component* c) { return c->destroyed_; });
    passesHaveRetired_ = false;
}

void World::RunFixedSteps() {
    while (clock_.fixedTime + clock_.fixedDeltaTime <= clock_.time + kClockTolerance) {
        clock_.fixedTime += clock_.fixedDeltaTime;
        RunPass(fixedUpdates_, Component::kNoFixedUpdate, [](Component& component) { component.FixedUpdate(); });
        ForEachSystem([](WorldSystem& system) { system.FixedStep(); });
        sequences_.ResumeAfterFixedStep();
    }
}

void World::RunStarts() {
    std::vector<Ref<Component>> waiting = std::move(pendingStart_);
    pendingStart_.clear();
    for (Ref<Component>& ref : waiting) {
        Component* component = ref.Get();
        if (!component || component->started_) continue;
        if (!component->IsActiveAndEnabled()) {
            pendingStart_.push_back(ref); // starts once it is active and enabled
            continue;
        }
        component->started_ = true;
        component->Start();
    }
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* created = object.get();
    roots_.push_back(std::move(object));
    if (tearingDown_ || (parent && parent->destroyed_)) {
        // Made on the way out (from an OnDestroy), under a destroyed object or while the whole
        // world goes: it goes too, before it can run.
        Log::Warningf("\"{}\" made after {} was destroyed never runs", created->Name(),
                      tearingDown_ ? std::string("the world") : fmt::format("\"{}\"", parent->Path()));
        DestroyImmediate(created);
        return created;
    }
    if (parent) created->SetParent(parent, false);
    return created;
}

GameObject* World::Find(std::string_view path) const {
    const std::string_view rootName = path.substr(0, path.find('/'));
    for (const auto& root : roots_) {
        if (root->destroyed_ || root->Name() != rootName) continue;
        if (rootName.size() == path.size()) return root.get();
        if (GameObject* found = root->FindChild(path.substr(rootName.size() + 1))) return found;
    }
    return nullptr;
}

namespace {
template <class Visit> void VisitTree(GameObject& object, Visit& visit) {
    visit(object);
    for (const auto& child : object.Children())
        VisitTree(*child, visit);
}
} // namespace

namespace {
constexpr std::string_view kDefaultTag = "Untagged";

// Where an object stands in a walk of the whole tree: its root's index, then each sibling index.
std::vector<std::size_t> TreeOrder(const GameObject& object) {
    std::vector<std::size_t> order;
    for (const GameObject* at = &object; at; at = at->Parent())
        order.push_back(at->SiblingIndex());
    std::ranges::reverse(order);
    return order;
}
} // namespace

void World::IndexTag(GameObject& object, std::string_view from, std::string_view to) {
    if (!from.empty() && from != kDefaultTag) {
        if (const auto found = tagged_.find(std::string(from)); found != tagged_.end()) {
            found->second.erase(&object);
            if (found->second.empty()) tagged_.erase(found);
        }
    }
    if (!to.empty() && to != kDefaultTag) tagged_[std::string(to)].insert(&object);
}

GameObject* World::FindWithTag(std::string_view tag) const {
    if (tag == kDefaultTag) {
        GameObject* found = nullptr;
        auto visit = [&](GameObject& object) {
            if (!found && object.ActiveInHierarchy() && object.CompareTag(tag)) found = &object;
        };
        for (const auto& root : roots_)
            VisitTree(*root, visit);
        return found;
    }
    const std::vector<GameObject*> found = FindObjectsWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    if (tag == kDefaultTag) {
        auto visit = [&](GameObject& object) {
            if (object.ActiveInHierarchy() && object.CompareTag(tag)) found.push_back(&object);
        };
        for (const auto& root : roots_)
            VisitTree(*root, visit);
        return found;
    }
    const auto tagged = tagged_.find(std::string(tag));
    if (tagged == tagged_.end()) return found;
    for (GameObject* object : tagged->second)
        if (!object->destroyed_ && object->ActiveInHierarchy()) found.push_back(object);
    // In the order a walk of the tree meets them, as callers have always had them.
    if (found.size() > 1) {
        std::vector<std::pair<std::vector<std::size_t>, GameObject*>> ordered;
        ordered.reserve(found.size());
        for (GameObject* object : found)
            ordered.emplace_back(TreeOrder(*object), object);
        std::ranges::sort(ordered, {}, &std::pair<std::vector<std::size_t>, GameObject*>::first);
        for (std::size_t i = 0; i < found.size(); ++i)
            found[i] = ordered[i].second;
    }
    return found;
}

// ---- waking and sleeping ------------------------------------------------------------------------

void World::RegisterComponent(Component& component) {
    component.worldIndex_ = components_.size();
    component.concreteType_ =
        concreteClasses_.try_emplace(typeid(component), static_cast<std::uint32_t>(concreteClasses_.size()))
            .first->second;
    components_.push_back(&component);
    for (Pass* pass : {&updates_, &lateUpdates_, &fixedUpdates_})
        pass->components.push_back(&component);
    ++componentsVersion_;
}

std::uint32_t World::ConcreteClassOf(const Component& component) {
    return component.concreteType_;
}

void World::WakeComponent(Component& component) {
    if (constructionDepth_ > 0 || component.destroyed_ || !component.owner_->activeInHierarchy_) return;
    if (!component.awoken_) {
        component.awoken_ = true;
        RegisterComponent(component);
        component.Awake();
    }
    EnableComponent(component);
}

void World::EnableComponent(Component& component) {
    if (!component.awoken_ || component.destroyed_ || !component.enabled_ || component.enabledCalled_ ||
        !component.owner_->activeInHierarchy_)
        return;
    component.enabledCalled_ = true;
    component.OnEnable();
    if (!component.started_) pendingStart_.emplace_back(&component);
}

void World::DisableComponent(Component& component) {
    if (!component.enabledCalled_) return;
    component.enabledCalled_ = false;
    component.OnDisable();
}

namespace {

// What an object holds as it is when a walk begins: an Awake or OnDisable on the way may destroy
// a component or move a child elsewhere, which would shift the lists under an index and skip the
// next one. Each entry is checked again before it is visited.
template <class T> std::vector<Ref<T>> Snapshot(const std::vector<std::unique_ptr<T>>& list) {
    std::vector<Ref<T>> refs;
    refs.reserve(list.size());
    for (const auto& each : list)
        refs.emplace_back(each.get());
    return refs;
}

} // namespace

void World::WakeHierarchy(GameObject& object) {
    if (constructionDepth_ > 0 || !object.activeInHierarchy_ || object.destroyed_) return;
    for (const Ref<Component>& component : Snapshot(object.components_))
        if (component && component->owner_ == &object) WakeComponent(*component);
    for (const Ref<GameObject>& child : Snapshot(object.children_))
        if (child && child->parent_ == &object) WakeHierarchy(*child);
}

void World::SleepHierarchy(GameObject& object) {
    for (const Ref<Component>& component : Snapshot(object.components_)) {
        if (!component || component->owner_ != &object) continue;
        sequences_.StopAll(component.Get());
        DisableComponent(*component);
    }
    for (const Ref<GameObject>& child : Snapshot(object.children_))
        if (child && child->parent_ == &object) SleepHierarchy(*child);
}

void World::NotifyEnabledChanged(Component& component) {
    if (component.enabled_) {
        if (!component.awoken_)
            WakeComponent(component);
        else
            EnableComponent(component);
    } else {
        DisableComponent(component);
    }
}

// ---- destruction --------------------------------------------------------------------------------

void World::Destroy(GameObject* object, double delaySeconds) {
    if (object) pendingDestroy_.push_back({Ref<Object>(object), true, clock_.time + delaySeconds});
}

void World::Destroy(Component* component, double delaySeconds) {
    if (component) pendingDestroy_.push_back({Ref<Object>(component), false, clock_.time + delaySeconds});
}

void World::RetireComponent(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    sequences_.StopAll(&component);
    DisableComponent(component);
    if (component.awoken_) component.OnDestroy();
    sequences_.StopAll(&component); // anything OnDestroy started
    if (component.awoken_ && component.worldIndex_ < components_.size() &&
        components_[component.worldIndex_] == &component) {
        components_[component.worldIndex_] = nullptr;
        componentsHaveHoles_ = true;
        ++componentsVersion_;
    }
    RemoveSceneLoadedListeners(&component);
    passesHaveRetired_ = true;
    component.Retire();
}

void World::DestroyTree(GameObject& object) {
    object.destroyed_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        RetireComponent(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        DestroyTree(*object.children_[i]);
    object.Retire();
}

void World::DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) return;
    DestroyTree(*object);
    // Keep the memory to the frame's end: code up the stack may still be inside it.
    if (GameObject* parent = object->parent_) {
        auto& siblings = parent->children_;
        auto it = std::ranges::find_if(siblings, [&](const auto& child) { return child.get() == object; });
        if (it != siblings.end()) {
            objectGraveyard_.push_back(std::move(*it));
            siblings.erase(it);
        }
    } else if (auto root = TakeRoot(*object)) {
        objectGraveyard_.push_back(std::move(root));
    }
}

void World::DestroyImmediate(Component* component) {
    if (!component || component->destroyed_) return;
    RetireComponent(*component);
    auto& siblings = component->owner_->components_;
    auto it = std::ranges::find_if(siblings, [&](const auto& each) { return each.get() == component; });
    if (it != siblings.end()) {
        componentGraveyard_.push_back(std::move(*it));
        siblings.erase(it);
    }
}

void World::RunDeferredDestruction() {
    std::vector<PendingDestroy> later;
    std::vector<PendingDestroy> due = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (PendingDestroy& entry : due) {
        Object* target = entry.target.Get();
        if (!target) continue;
        if (entry.dueTime > clock_.time + kClockTolerance) {
            later.push_back(entry);
            continue;
        }
        if (entry.isObject)
            DestroyImmediate(static_cast<GameObject*>(target));
        else
            DestroyImmediate(static_cast<Component*>(target));
    }
    // Destructions asked for by OnDestroy handlers wait for the next frame's end.
    later.insert(later.end(), pendingDestroy_.begin(), pendingDestroy_.end());
    pendingDestroy_ = std::move(later);
}

void World::FreeGraveyard() {
    // Freeing may run destructors that hold Refs; nothing here runs game code.
    if (!objectGraveyard_.empty() || !componentGraveyard_.empty()) passesHaveRetired_ = true;
    DropRetiredFromPasses();
    objectGraveyard_.clear();
    componentGraveyard_.clear();
}

void World::CompactComponents() {
    if (!componentsHaveHoles_) return;
    std::size_t kept = 0;
    for (Component* component : components_)
        if (component) {
            component->worldIndex_ = kept;
            components_[kept++] = component;
        }
    components_.resize(kept);
    componentsHaveHoles_ = false;
}

void World::DestroyRoots(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots)
        if (!root->destroyed_) DestroyTree(*root);
    // One pass over the roots rather than a search for each: scenes can have thousands.
    auto kept = std::stable_partition(roots_.begin(), roots_.end(),
                                      [](const auto& root) { return !root->destroyed_; });
    std::move(kept, roots_.end(), std::back_inserter(objectGraveyard_));
    roots_.erase(kept, roots_.end());
}

std::unique_ptr<GameObject> World::TakeRoot(GameObject& root) {
    auto it = std::ranges::find_if(roots_, [&](const auto& each) { return each.get() == &root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> taken = std::move(*it);
    roots_.erase(it);
    return taken;
}

void World::AdoptRoot(std::unique_ptr<GameObject> root) {
    roots_.push_back(std::move(root));
}

// ---- dice ----------------------------------------------------------------------------------------

void World::ReseedDice(std::uint32_t seed) {
    diceSeed_ = seed;
    ++diceEpoch_;
    diceStreamsHanded_.clear();
}

Random World::NewDice(std::string_view key) {
    auto [entry, added] = diceStreamsHanded_.try_emplace(std::string(key), 0);
    const std::uint32_t order = entry->second++;
    if (order == 0) return Random(StreamSeed(diceSeed_, key));
    return Random(StreamSeed(diceSeed_, fmt::format("{}#{}", key, order)));
}

// ---- scenes and templates -----------------------------------------------------------------------

void World::LoadScene(std::string name) {
    requestedScene_ = std::move(name);
}

bool World::LoadSceneNow(const std::string& name) {
    // Scenes built and taken down before the first frame (the content check builds each) would
    // otherwise stay in memory beside this one until the frame's end.
    FreeGraveyard();
    std::vector<GameObject*> built;
    BeginConstruction();
    std::string error;
    const bool ok = BuildScene(*this, name, built, error);
    EndConstruction();
    if (!ok) {
        for (GameObject* object : built)
            DestroyImmediate(object);
        Log::Errorf("Scene \"{}\" was not loaded: {}", name, error);
        return false;
    }

    ForEachSystem([](WorldSystem& system) { system.SceneUnloading(); });
    std::vector<GameObject*> old;
    for (const auto& root : roots_)
        if (!root->survivesSceneChange_ && std::ranges::find(built, root.get()) == built.end())
            old.push_back(root.get());
    DestroyRoots(old);
    FreeGraveyard(); // the old scene goes before the new one wakes, not a frame later
    diceStreamsHanded_.clear();

    activeScene_ = name;
    sceneFramesRun_ = 0;
    for (GameObject* object : built)
        WakeHierarchy(*object);
    std::vector<SceneLoadedListener> listeners = sceneLoadedListeners_;
    for (SceneLoadedListener& listener : listeners)
        if (listener.owner) listener.callback(name);
    return true;
}

void World::OnSceneLoaded(Component* owner, std::function<void(const std::string&)> callback) {
    sceneLoadedListeners_.push_back({Ref<Component>(owner), std::move(callback)});
}

void World::RemoveSceneLoadedListeners(const Component* owner) {
    std::erase_if(sceneLoadedListeners_,
                  [&](const SceneLoadedListener& listener) { return listener.owner.Get() == owner; });
}

GameObject* World::Instantiate(const std::string& templateName, const Vector3& position,
                               const Quaternion& rotation, GameObject* parent) {
    BeginConstruction();
    std::string error;
    GameObject* copy = BuildTemplate(*this, templateName, error);
    EndConstruction();
    if (!copy) {
        Log::Errorf("Template \"{}\" was not instantiated: {}", templateName, error);
        return nullptr;
    }
    copy->SetName(copy->Name() + "(Clone)");
    if (parent) copy->SetParent(parent, false);
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    WakeHierarchy(*copy);
    return copy;
}

} // namespace engine
