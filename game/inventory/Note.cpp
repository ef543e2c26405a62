/*
 * Shows and hides the note page by moving it between two positions: ChangeToNote fills in the
 * picture and text and notes whether the bag is open, and Update uses that state to decide when
 * ClearNote puts the page away.
 */
#include "game/inventory/Note.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/flow/SlideUI.h"

namespace game {

void Note::DeclareFields(engine::FieldTable<Note>& table) {
    table.Field("DefaultNote", &Note::DefaultNote)
        .Field("NoteShown", &Note::NoteShown)
        .Field("Visable", &Note::Visable)
        .Field("Hidden", &Note::Hidden)
        .Field("NoteText", &Note::NoteText)
        .Field("Texts", &Note::Texts);
    table.Field("Note1", &Note::Note1).Field("Note2", &Note::Note2).Field("Note3", &Note::Note3);
    table.Field("Note4", &Note::Note4).Field("Note5", &Note::Note5).Field("Note6", &Note::Note6);
    table.Field("Note7", &Note::Note7).Field("Note8", &Note::Note8);
}

void Note::ChangeToNote(int note) {
    // Keeps note - 1 within the eight pictures below.
    if (note < 1 || note > kNotes) return;
    transform().SetLocalPosition({Visable.x, Visable.y, 0});
    const std::string* pictures[] = {&Note1, &Note2, &Note3, &Note4, &Note5, &Note6, &Note7, &Note8};
    if (DefaultNote) DefaultNote->sprite = *pictures[note - 1];
    const auto index = static_cast<std::size_t>(note - 1);
    // Texts may hold fewer than eight entries: with two, note 3 has index 2 and gets an empty
    // string, so the previous note's text does not linger.
    if (NoteText) NoteText->text = index < Texts.size() ? Texts[index] : std::string();
    NoteShown = true;
    // Without this, a note shown while the bag is closed would vanish at the next Update.
    shownOverBag_ = BagOpen();
}

void Note::ClearNote() {
    transform().SetLocalPosition({Hidden.x, Hidden.y, 0});
    NoteShown = false;
    shownOverBag_ = false;
}

void Note::Update() {
    if (!NoteShown) return;
    const engine::Input& input = world().System<engine::Input>();
    // Read from the bag, the note goes when the bag does (Escape, a page key or the bag's control).
    bool closed = input.GetMouseButtonDown(0) || (shownOverBag_ && !BagOpen());
    for (const char* key : {"escape", "i", "m", "b"})
        closed = closed || input.GetKeyDown(key);
    if (closed) ClearNote();
}

bool Note::BagOpen() {
    // Without a SlideUI the bag counts as closed.
    return SlideUI::Instance && SlideUI::Instance->InventoryActive;
}

} // namespace game
