#pragma once
// The panel that shows a note read from the inventory: one of eight pictures, shown until the
// next press of the primary button, Escape or a page key, or until the bag it was read from
// closes.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Image.h"

#include <string>

namespace game {

class Note : public engine::Component {
public:
    static constexpr int kNotes = 8;
    static inline engine::Ref<Note> Instance;

    engine::Ref<engine::Image> DefaultNote;
    // The pictures of notes 1 to 8.
    std::string Note1, Note2, Note3, Note4, Note5, Note6, Note7, Note8;
    bool NoteShown = false;
    engine::Vector2 Visable{-60, 60};
    engine::Vector2 Hidden{-60, 2060};

    static void DeclareFields(engine::FieldTable<Note>& table);

    // Shows note 1 to 8; any other number does nothing.
    void ChangeToNote(int note);
    void ClearNote();

    void Awake() override { Instance = this; }
    void Update() override;

private:
    static bool BagOpen();
    bool shownOverBag_ = false;
};

} // namespace game
