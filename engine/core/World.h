#pragma once
// The world: every live object, the clocks, the timed sequences, the services, and the scene
// that is showing. Step() runs one frame in a fixed order (see World.cpp), which every
// component can rely on.

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Holds.h"
#include "engine/core/Random.h"
#include "engine/core/SequenceScheduler.h"
#include "engine/core/WorldSystem.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

class Content;

class World {
public:
    // Content is where scenes and templates are read from; it must outlive the world.
    explicit World(const Content& content);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // One frame of `realSeconds` of real time.
    void Step(double realSeconds);

    const Clock& Time() const { return clock_; }
    void SetTimeScale(double scale) { clock_.timeScale = scale < 0 ? 0 : scale; }
    // A part that pauses the game (a pause menu) holds the game clock: from the next frame on game
    // time stands still while anyone holds it, whatever the time scale; real time runs on.
    void HoldClock(const Object& holder, bool held) { clockHolds_.Set(holder, held); }
    bool ClockHeld() const { return clockHolds_.Held(); }
    SequenceScheduler& Sequences() { return sequences_; }
    // Dice. Every component throws its own (Component::Dice), seeded from the world's seed and
    // who it is, so an object added or taken away elsewhere changes no one else's throws. The
    // seed comes from the clock; tests and headless runs set it for a repeatable run, which
    // starts every stream again from the new seed.
    void ReseedDice(std::uint32_t seed);
    std::uint32_t DiceSeed() const { return diceSeed_; }
    // A fresh stream for the thrower named by `key`: the first one asked for under a key, the
    // second and so on are the same on every run, whatever else the world holds. Scene loads
    // start the count again, so a level throws alike however it was reached.
    Random NewDice(std::string_view key);
    // Changes at every reseed: a stream made before it is stale.
    std::uint32_t DiceEpoch() const { return diceEpoch_; }
    const Content& content() const { return content_; }

    // Objects.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // A root by name, or a path from a root ("Hero/Pivot/Camera"); active or not.
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    template <class T> T* FindObjectOfType() const;
    template <class T> std::vector<T*> FindObjectsOfType() const;
    // Every live woken component of the type, active in the hierarchy or not.
    template <class T> std::vector<T*> FindAllObjectsOfType() const;
    // For a T that is no component itself but an interface a family of components shares: each live
    // woken component active in the hierarchy that is a T, with its T part.
    template <class T> std::vector<std::pair<Component*, T*>> FindObjectsOfInterface() const;
    // Changes whenever a component wakes or goes: lists of components kept elsewhere are stale.
    std::uint64_t ComponentsVersion() const { return componentsVersion_; }

    // Destruction: at the end of this frame, after a delay in game seconds, or at once (the memory
    // lives to the frame's end, but every Ref reads empty and nothing of it runs again).
    void Destroy(GameObject* object, double delaySeconds = 0);
    void Destroy(Component* component, double delaySeconds = 0);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);

    // Scenes. LoadScene replaces the current scene at the end of the frame.
    void LoadScene(std::string name);
    // Loads a scene now, replacing the current one; false (with the error logged and the old
    // scene left running) when its file is refused. Called between frames (never from a
    // component), so what was destroyed since the last frame is freed before the scene is built.
    bool LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    // Frames the active scene has run to their end since it was loaded: 0 until its objects have
    // had their first Start and Update.
    std::uint64_t SceneFramesRun() const { return sceneFramesRun_; }
    // Called after a loaded scene's objects have had Awake and before any of them Start.
    // The callback dies with its owner.
    void OnSceneLoaded(Component* owner, std::function<void(const std::string& scene)> callback);
    void RemoveSceneLoadedListeners(const Component* owner);

    // Templates: an instance at a position and rotation named "Name(Clone)", or null (logged).
    GameObject* Instantiate(const std::string& templateName, const Vector3& position,
                            const Quaternion& rotation, GameObject* parent = nullptr);

    // Services, made on first use.
    template <class T> T& System();
    template <class T> T* FindSystem() const;
    template <class T> T& AddSystem(std::unique_ptr<T> system);

    // Used by objects and the scene builder.
    void RegisterComponent(Component& component);
    // Builders suspend Awake while they put objects together, then wake them all at once.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction() { --constructionDepth_; }
    void WakeHierarchy(GameObject& object);
    void WakeComponent(Component& component);
    void SleepHierarchy(GameObject& object);
    bool UnderConstruction() const { return constructionDepth_ > 0; }
    void NotifyEnabledChanged(Component& component);
    std::unique_ptr<GameObject> TakeRoot(GameObject& root);
    // An object's tag changes from `from` to `to` (empty for an object coming or going).
    void IndexTag(GameObject& object, std::string_view from, std::string_view to);
    void AdoptRoot(std::unique_ptr<GameObject> root);

private:
    template <class Hook> void ForEachSystem(Hook hook);
    void RunFixedSteps();
    void RunStarts();
    // One per-frame pass (Update, LateUpdate or FixedUpdate) over the components that may have one.
    struct Pass {
        std::vector<Component*> components; // in waking order
        bool hasEmpty = false;              // some are known to have none: drop them after the pass
    };
    template <class Call> void RunPass(Pass& pass, std::uint8_t emptyBit, Call call);
    void DropRetiredFromPasses();
    void RunDeferredDestruction();
    void FreeGraveyard();
    void ReplaceScene(const std::string& name);
    void DestroyTree(GameObject& object);
    void DestroyRoots(const std::vector<GameObject*>& roots);
    void RetireComponent(Component& component);
    void DisableComponent(Component& component);
    void EnableComponent(Component& component);
    void CompactComponents();

    struct PendingDestroy {
        Ref<Object> target;
        bool isObject;
        double dueTime;
    };
    struct SceneLoadedListener {
        Ref<Component> owner;
        std::function<void(const std::string&)> callback;
    };

    const Content& content_;
    Clock clock_;
    Holds clockHolds_;
    SequenceScheduler sequences_{clock_};
    std::uint32_t diceSeed_;
    std::uint32_t diceEpoch_ = 0;
    std::unordered_map<std::string, std::uint32_t> diceStreamsHanded_; // per key, since the scene loaded
    // The objects carrying each tag but the default one, so finding the hero or the camera does
    // not walk every object of a large scene. Declared before the roots: objects leave it as they go.
    // A set, so thousands of tagged objects leaving at once (a scene's map tiles) cost each one step;
    // finders put what they find in tree order themselves.
    std::unordered_map<std::string, std::unordered_set<GameObject*>> tagged_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_; // every woken component, in waking order; null when gone
    Pass updates_, lateUpdates_, fixedUpdates_;
    bool passesHaveRetired_ = false; // a retired component may still be in a pass
    std::vector<Ref<Component>> pendingStart_;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<std::unique_ptr<GameObject>> objectGraveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<SceneLoadedListener> sceneLoadedListeners_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
    std::optional<std::string> requestedScene_;
    std::string activeScene_;
    std::uint64_t sceneFramesRun_ = 0;
    int constructionDepth_ = 0;
    bool tearingDown_ = false; // the world is being destroyed: nothing new may start
    bool componentsHaveHoles_ = false;

    // The components of one type, in waking order, as found the last time the list of components
    // was the same (componentsVersion_): renderers and cameras are looked for every frame.
    struct ComponentsOfOneType {
        std::uint64_t version = ~std::uint64_t{0};
        std::vector<void*> typed;           // each as its own type, for an exact cast back
        std::vector<Component*> components; // the same, as components
        // Per concrete class (concreteClasses_'s numbers): whether it is a T, and where its T
        // part lies from its Component part, so a rebuild casts once per class, not per component.
        std::vector<std::int8_t> classIsType; // -1 not asked yet, 0 no, 1 yes
        std::vector<std::ptrdiff_t> classTypeOffset;
    };
    std::unordered_map<std::type_index, std::uint32_t> concreteClasses_;
    static std::uint32_t ConcreteClassOf(const Component& component);
    template <class T> const ComponentsOfOneType& ComponentsOfType() const;
    std::uint64_t componentsVersion_ = 0; // changes whenever a component joins or leaves components_
    mutable std::unordered_map<std::type_index, ComponentsOfOneType> componentsByType_;
};

template <class T> const World::ComponentsOfOneType& World::ComponentsOfType() const {
    ComponentsOfOneType& cache = componentsByType_[typeid(T)];
    if (cache.version == componentsVersion_) return cache;
    cache.version = componentsVersion_;
    cache.typed.clear();
    cache.components.clear();
    cache.classIsType.resize(concreteClasses_.size(), -1);
    cache.classTypeOffset.resize(concreteClasses_.size(), 0);
    for (Component* component : components_) {
        if (!component) continue;
        const std::uint32_t concrete = ConcreteClassOf(*component);
        std::int8_t& isType = cache.classIsType[concrete];
        if (isType < 0) {
            T* typed = dynamic_cast<T*>(component);
            isType = typed ? 1 : 0;
            if (typed)
                cache.classTypeOffset[concrete] =
                    reinterpret_cast<char*>(typed) - reinterpret_cast<char*>(component);
        }
        if (isType > 0) {
            cache.typed.push_back(reinterpret_cast<char*>(component) + cache.classTypeOffset[concrete]);
            cache.components.push_back(component);
        }
    }
    return cache;
}

template <class T> T* World::FindObjectOfType() const {
    for (void* entry : ComponentsOfType<T>().typed)
        if (T* found = static_cast<T*>(entry); found->IsAlive() && found->gameObject().ActiveInHierarchy())
            return found;
    return nullptr;
}

template <class T> std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> found;
    const ComponentsOfOneType& ofType = ComponentsOfType<T>();
    for (void* entry : ofType.typed)
        if (T* typed = static_cast<T*>(entry); typed->IsAlive() && typed->gameObject().ActiveInHierarchy())
            found.push_back(typed);
    return found;
}

template <class T> std::vector<T*> World::FindAllObjectsOfType() const {
    std::vector<T*> found;
    const ComponentsOfOneType& ofType = ComponentsOfType<T>();
    found.reserve(ofType.typed.size());
    for (void* entry : ofType.typed)
        if (T* typed = static_cast<T*>(entry); typed->IsAlive()) found.push_back(typed);
    return found;
}

template <class T> std::vector<std::pair<Component*, T*>> World::FindObjectsOfInterface() const {
    std::vector<std::pair<Component*, T*>> found;
    const ComponentsOfOneType& ofType = ComponentsOfType<T>();
    for (std::size_t index = 0; index < ofType.typed.size(); ++index)
        if (Component* component = ofType.components[index];
            component->IsAlive() && component->gameObject().ActiveInHierarchy())
            found.emplace_back(component, static_cast<T*>(ofType.typed[index]));
    return found;
}

template <class T> T* World::FindSystem() const {
    auto found = systemsByType_.find(typeid(T));
    return found == systemsByType_.end() ? nullptr : static_cast<T*>(found->second);
}

template <class T> T& World::AddSystem(std::unique_ptr<T> system) {
    T& added = *system;
    systemsByType_[typeid(T)] = system.get();
    systems_.push_back(std::move(system));
    return added;
}

template <class T> T& World::System() {
    if (T* existing = FindSystem<T>()) return *existing;
    return AddSystem(std::make_unique<T>(*this));
}

} // namespace engine
