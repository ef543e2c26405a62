#pragma once
// The list of save slots, opened from the in-game menu to save into a slot or load one, and from
// the title screen to load one. Each row shows a slot's name, level, play time, hero level, the
// date saved and its thumbnail; an empty slot, and one that cannot be read ("damaged"), show so.
// Saving over a slot that holds a save asks first, saving over a damaged one warns that what it
// holds is lost; loading in the dungeon asks, as the menu's Load does. The autosave and quick
// slots are only loaded from. Escape, or Back, leaves the list for the menu it was opened from.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Text.h"
#include "game/slots/SaveSlots.h"

#include <optional>
#include <vector>

namespace game {

class SlotsPage : public engine::Component {
public:
    enum class Mode { Save, Load };

    static inline engine::Ref<SlotsPage> Instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> heading;
    // One row a slot, in SaveSlots::AllSlots' order: a Button with a "Label" Text and a
    // "Thumbnail" RawImage below it.
    std::vector<engine::Ref<engine::GameObject>> rows;
    engine::Ref<engine::GameObject> question;
    engine::Ref<engine::Text> questionText;

    static void DeclareFields(engine::FieldTable<SlotsPage>& table);

    void OpenForSave() { Open(Mode::Save); }
    void OpenForLoad() { Open(Mode::Load); }
    void Open(Mode mode);
    void Close();
    bool Shown() const;
    Mode CurrentMode() const { return mode_; }
    // A click on the row of slot `index` (0 for slot 1, in AllSlots' order).
    void ChooseSlot(int index);
    void AnswerYes();
    void AnswerNo();
    // What the rows show, read again from the slots' files.
    void Refresh();
    const std::vector<SlotListing>& Listings() const { return listings_; }

    void Awake() override;
    void Update() override;

private:
    void Ask(const std::string& text);
    void SaveInto(SlotId slot, bool overDamaged);
    void LoadFrom(SlotId slot);
    void ShowRow(engine::GameObject& row, const SlotListing& listing);

    Mode mode_ = Mode::Load;
    std::vector<SlotListing> listings_;
    std::optional<SlotListing> asked_; // the slot the question is about
    bool loadingStarted_ = false;      // a load fades the scene out: the list stays shut
};

} // namespace game
