#pragma once
// The three full-screen pages of the dungeon (the map, the inventory and the spell book) slide
// down into view from 2000 units above and back up. At most one is open; opening one plays
// "PageTurn", closing it "PageClose". The inventory and the spell book freeze the hero while they
// are open; the map leaves him free to walk. The HUD controls call the Open operations, and so
// do the keys i, m and b (not while the in-game menu is open, and b only once the book's control
// shows); Escape closes the open page, or with none open opens and closes the in-game menu.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"

namespace game {

class SlideUI : public engine::Component {
public:
    static inline engine::Ref<SlideUI> Instance;

    engine::Ref<engine::GameObject> UIMap;
    engine::Ref<engine::GameObject> UIInventory;
    engine::Ref<engine::GameObject> UISpellBook;
    // The HUD control that opens the spell book; it shows once the book is found, and the book's
    // key does nothing while it is hidden.
    engine::Ref<engine::GameObject> SpellBookControl;
    engine::Vector2 MapShowPosition{0, 0}, MapHidePosition{0, 0};
    engine::Vector2 InventoryShowPosition{0, 0}, InventoryHidePosition{0, 0};
    engine::Vector2 SpellBookShowPosition{0, 0}, SpellBookHidePosition{0, 0};
    float swipeTime = 0.2f;
    bool MapActive = false;
    bool InventoryActive = false;
    bool SpellBookActive = false;

    static void DeclareFields(engine::FieldTable<SlideUI>& table);

    void OpenMap();
    void OpenInventory();
    void OpenSpellBook();
    void PageTurn();
    void PageClose();

    void Awake() override { Instance = this; }
    void Start() override;
    void Update() override;

private:
    struct Page {
        engine::Ref<engine::GameObject> SlideUI::*object;
        engine::Vector2 SlideUI::*show;
        engine::Vector2 SlideUI::*hide;
        bool SlideUI::*active;
        engine::SequenceHandle slide;
    };
    // Opens `page`, or closes it when it is open; `freezes` says whether the hero stays still
    // while it is open.
    void TogglePage(Page& page, bool freezes);
    void SlideIn(Page& page);
    void SlideOut(Page& page);
    // A button chosen on a closing page lets go of the selection, or the next click in the
    // dungeon would be refused as a click on the UI.
    void ReleaseSelectionIn(const Page& page);
    engine::Sequence Swipe(Page& page, engine::Vector2 currpos, engine::Vector2 newpos, bool Hide);
    void SetFreeze(bool frozen);

    Page map_{&SlideUI::UIMap, &SlideUI::MapShowPosition, &SlideUI::MapHidePosition, &SlideUI::MapActive, {}};
    Page inventory_{&SlideUI::UIInventory,
                    &SlideUI::InventoryShowPosition,
                    &SlideUI::InventoryHidePosition,
                    &SlideUI::InventoryActive,
                    {}};
    Page spellBook_{&SlideUI::UISpellBook,
                    &SlideUI::SpellBookShowPosition,
                    &SlideUI::SpellBookHidePosition,
                    &SlideUI::SpellBookActive,
                    {}};
};

} // namespace game
