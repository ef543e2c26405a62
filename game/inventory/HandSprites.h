#pragma once
// The pictures on the two hand buttons of the play screen: the right hand shows the equipped
// weapon, the left hand the equipped magic item, each with a default picture when empty.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Image.h"

#include <string>

namespace game {

// The shared behaviour of both hands; each hand keeps its own singleton.
class HandSprite : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    std::string defaultImage;

    template <class T> static void DeclareHandFields(engine::FieldTable<T>& table) {
        table.Field("image", &HandSprite::image).Field("defaultImage", &HandSprite::defaultImage);
    }

    void ChangeActionSprite(const std::string& newWeaponImage) {
        if (image) image->sprite = newWeaponImage;
    }
    void DefaultActionSprite() { ChangeActionSprite(defaultImage); }
};

class ChangeRightHandSprite : public HandSprite {
public:
    static inline engine::Ref<ChangeRightHandSprite> Instance;
    static void DeclareFields(engine::FieldTable<ChangeRightHandSprite>& table) { DeclareHandFields(table); }
    void Awake() override { Instance = this; }
};

class ChangeLeftHandSprite : public HandSprite {
public:
    static inline engine::Ref<ChangeLeftHandSprite> Instance;
    static void DeclareFields(engine::FieldTable<ChangeLeftHandSprite>& table) { DeclareHandFields(table); }
    void Awake() override { Instance = this; }
};

} // namespace game
