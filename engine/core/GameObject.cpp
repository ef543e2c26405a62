/*
 * Keeps the object tree and its active flags in step. Ownership moves as a unique_ptr between a
 * parent's child list and the world's roots, while parent_ is a plain back pointer. SetActive and
 * SetParent both recompute the cached activeInHierarchy_ of the whole subtree first, and only if
 * this object's own value flipped do they have the world wake or sleep it, so the world works from
 * final flags.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
    world_.IndexTag(*this, tag_, {});
}

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    // Done before the move below, while the old and new tags are both still intact.
    world_.IndexTag(*this, tag_, tag);
    tag_ = std::move(tag);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    // A child whose own flag is true gets false here under an inactive parent but keeps
    // activeSelf_, so it comes back when the parent does.
    activeInHierarchy_ = parentActive && activeSelf_;
    for (const auto& child : children_)
        child->RefreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    const bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    // Switched on under an inactive parent, the object only remembers its flag: it was and stays
    // inactive in the hierarchy, so nothing wakes.
    if (wasActive == activeInHierarchy_) return;
    if (activeInHierarchy_)
        world_.WakeHierarchy(*this);
    else
        world_.SleepHierarchy(*this);
}

std::size_t GameObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : world_.Roots();
    auto it = std::ranges::find_if(siblings, [&](const auto& each) { return each.get() == this; });
    return static_cast<std::size_t>(it - siblings.begin());
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    // The walk starts at the parent, so an object is not its own child; SetParent therefore tests
    // for itself separately.
    for (const GameObject* object = parent_; object; object = object->parent_)
        if (object == &ancestor) return true;
    return false;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPlacement) {
    if (parent == parent_ || destroyed_) return;
    if (parent && parent->destroyed_) {
        Log::Errorf("\"{}\" cannot become a child of \"{}\", which has been destroyed", Path(),
                    parent->Path());
        return;
    }
    // Such a move would make the subtree own itself, cut off from the world's roots.
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        Log::Errorf("\"{}\" cannot become a child of its own descendant \"{}\"", name_, parent->name_);
        return;
    }
    // Read before the move, while the old parent still determines the placement.
    const Vector3 position = transform_.Position();
    const Quaternion rotation = transform_.Rotation();
    const Vector3 scale = transform_.LossyScale();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::ranges::find_if(siblings, [&](const auto& each) { return each.get() == this; });
        // The pointer is taken out before its emptied slot is erased, or the erase would destroy
        // this object.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = world_.TakeRoot(*this);
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
        survivesSceneChange_ = false; // a child goes with its root
    } else {
        world_.AdoptRoot(std::move(self));
    }

    if (keepWorldPlacement) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        const Vector3 parentScale = parent ? parent->transform_.LossyScale() : Vector3(1);
        // A world scale of 2 under a parent scale of 4 gives a local 0.5; under a parent scale of
        // 0 the 2 is kept as it is.
        auto divide = [](float value, float by) { return by == 0 ? value : value / by; };
        transform_.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }

    const bool wasActive = activeInHierarchy_;
    RefreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    if (wasActive != activeInHierarchy_) {
        if (activeInHierarchy_)
            world_.WakeHierarchy(*this);
        else
            world_.SleepHierarchy(*this);
    }
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ != first) continue;
        if (slash == std::string_view::npos) return child.get();
        // For "Pivot/Camera", a first "Pivot" without a "Camera" does not end the search: later
        // siblings of the same name are tried too.
        if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void GameObject::SetSurvivesSceneChange(bool survives) {
    if (survives && parent_) {
        Log::Warningf("\"{}\" is not a root object, so it goes with its root at a scene change", Path());
        return;
    }
    survivesSceneChange_ = survives;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* added = component.get();
    // The owner is set and the component stored before it wakes, so code run on waking can already
    // reach its object and be found on it.
    added->owner_ = this;
    components_.push_back(std::move(component));
    if (destroyed_) {
        // Added on the way out (from an OnDestroy): it never wakes and goes with its object.
        Log::Warningf("{} added to \"{}\" after it was destroyed never runs", added->TypeName(), Path());
        world_.DestroyImmediate(added);
        return added;
    }
    world_.WakeComponent(*added);
    return added;
}

} // namespace engine
