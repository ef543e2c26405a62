#pragma once
// The note page: a note read from the inventory, shown on a page of its own in front of everything
// (the bag stays open behind it) until the next press of the primary button, Escape or a page key,
// or until the bag it was read from closes. Each of the eight notes has a picture and a text; the
// texts are content, set on the page's template.

#include "engine/core/Component.h"
#include "engine/data/FieldTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace game {

class Note : public engine::Component {
public:
    static constexpr int kNotes = 8;
    static inline engine::Ref<Note> Instance;

    engine::Ref<engine::Image> DefaultNote;
    // The pictures of notes 1 to 8.
    std::string Note1, Note2, Note3, Note4, Note5, Note6, Note7, Note8;
    // Where a note's text is written, and the texts of notes 1 to 8 (a note without one is blank).
    engine::Ref<engine::Text> NoteText;
    std::vector<std::string> Texts;
    bool NoteShown = false;
    engine::Vector2 Visable{-60, 60};
    engine::Vector2 Hidden{-60, 2060};

    static void DeclareFields(engine::FieldTable<Note>& table);

    // Shows note 1 to 8; any other number does nothing.
    void ChangeToNote(int note);
    // Hides the page; the note is no longer shown.
    void ClearNote();

    void Awake() override { Instance = this; }
    void Update() override;

private:
    static bool BagOpen();
    bool shownOverBag_ = false;
};

} // namespace game
