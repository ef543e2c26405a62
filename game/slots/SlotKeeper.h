#pragma once
// The dungeon's slot keys and autosaves. The quick-save key (F5 by default) saves into the quick
// slot and the quick-load key (F9) continues from it; neither acts while the hero's input is
// frozen (a menu, a page, a story scene, death). When the hero comes into another level than the
// one he was in, the game is saved into the oldest of the three autosave slots once he stands
// still and the scene has run its first frame. A damaged quick or autosave slot is never written
// over: the quick save says so, the autosave passes it by.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

#include <string>

namespace game {

class SlotKeeper : public engine::Component {
public:
    static void DeclareFields(engine::FieldTable<SlotKeeper>& table);

    void QuickSave();
    void QuickLoad();
    // Saves into the next autosave slot now.
    void AutoSave();
    bool AutosavePending() const { return autosavePending_; }

    void Awake() override;
    void Update() override;

private:
    std::string levelTitle_; // the level the hero was last in; empty until the first is entered
    bool autosavePending_ = false;
};

} // namespace game
