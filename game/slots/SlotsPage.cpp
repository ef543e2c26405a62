/*
 * Shows the save slots in a panel and carries out the choice made there. Open sets the mode and
 * reads the slots; ChooseSlot either acts at once or keeps the slot in asked_ and puts a question,
 * whose answer leads to SaveInto or LoadFrom. Choices rest on listings_ as Refresh last read it,
 * so a row's index and its listing's index must agree. Back comes through the in-game menu where
 * there is one, and Escape is polled in Update otherwise. Once a load has begun, loadingStarted_
 * keeps the page from opening again.
 */
#include "game/slots/SlotsPage.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "game/audio/AudioManager.h"
#include "game/flow/InGameMenu.h"
#include "game/flow/Uptime.h"
#include "game/messages/HeroText.h"

#include <fmt/format.h>

namespace game {

namespace {

constexpr float kMessageFade = 0.5f;
// Tint for a row's image while its texture name is empty; ShowRow sets white again with a picture,
// which would otherwise be darkened.
const engine::Color kNoThumbnail{0.12f, 0.1f, 0.09f, 1};

void TellHero(const std::string& text) {
    if (HeroText::Instance) HeroText::Instance->hero(text, kMessageFade);
}

// One fixed name a slot, so ShowRow's Create and Remove reach the same library entry at every
// Refresh.
std::string ThumbnailTexture(SlotId slot) {
    return "slot-thumbnail-" + SaveSlots::SlotName(slot);
}

std::string RowText(const SlotListing& listing) {
    const std::string name = SaveSlots::DisplayName(listing.id);
    switch (listing.state) {
    case SlotState::Empty:
        return fmt::format("{}\n<color=#8a7f70>Empty</color>", name);
    case SlotState::Damaged:
        return fmt::format("{}\n<color=#d0503c>Damaged: it cannot be read</color>", name);
    case SlotState::Ready:
        break;
    }
    // Only a ready slot gets this far; info is not read for an empty or damaged one.
    const SlotInfo& info = listing.info;
    return fmt::format("{}: {}\nPlay time {}, hero level {}\n<color=#b0a48c>{}</color>", name, info.level,
                       Uptime::ClockText(info.playSeconds), info.heroLevel, info.savedAt);
}

} // namespace

void SlotsPage::DeclareFields(engine::FieldTable<SlotsPage>& table) {
    table.Field("panel", &SlotsPage::panel)
        .Field("heading", &SlotsPage::heading)
        .Field("rows", &SlotsPage::rows)
        .Field("question", &SlotsPage::question)
        .Field("questionText", &SlotsPage::questionText);
}

void SlotsPage::Awake() {
    Instance = this;
    if (panel) panel->SetActive(false);
    if (question) question->SetActive(false);
    // If closed is already true the press has been used and the page stays as it is. Otherwise one
    // press takes back one step: an open question is answered no, and only the next press closes
    // the list.
    InGameMenu::backOverMenu.Subscribe(this, [this](bool& closed) {
        if (closed || !Shown()) return;
        question && question->ActiveSelf() ? AnswerNo() : Close();
        closed = true;
    });
}

void SlotsPage::Update() {
    // The title screen has no in-game menu to pass Escape on; the dungeon's comes through it.
    if (InGameMenu::Instance || !Shown()) return;
    if (!world().System<engine::Input>().GetKeyDown("escape")) return;
    question && question->ActiveSelf() ? AnswerNo() : Close();
}

bool SlotsPage::Shown() const {
    return panel && panel->ActiveSelf();
}

void SlotsPage::Open(Mode mode) {
    if (!panel || loadingStarted_) return;
    mode_ = mode;
    if (heading) heading->text = mode == Mode::Save ? "Save to a slot" : "Load a slot";
    if (AudioManager::Instance) AudioManager::Instance->PlaySound2D("Sign");
    panel->SetActive(true);
    if (question) question->SetActive(false);
    // A slot left from an earlier question must not be answered for under the new mode.
    asked_.reset();
    Refresh();
    world().System<engine::EventSystem>().SelectFirstIn(*panel);
}

void SlotsPage::Close() {
    if (!panel) return;
    panel->SetActive(false);
    if (question) question->SetActive(false);
    asked_.reset();
    // The menu it was opened from takes the keyboard again.
    if (InGameMenu::Instance && InGameMenu::Instance->Menu && InGameMenu::Instance->MenuActive)
        world().System<engine::EventSystem>().SelectFirstIn(*InGameMenu::Instance->Menu);
}

void SlotsPage::Refresh() {
    listings_ = SaveSlots::ReadAll(world());
    // Stops at the shorter of the two lists and skips an unset row without shifting the others, so
    // row i still shows listing i, the index ChooseSlot expects.
    for (std::size_t i = 0; i < rows.size() && i < listings_.size(); ++i)
        if (engine::GameObject* row = rows[i].Get()) ShowRow(*row, listings_[i]);
}

void SlotsPage::ShowRow(engine::GameObject& row, const SlotListing& listing) {
    // Saving looks at the slot's kind alone, so a named slot can be chosen even when damaged;
    // loading looks at the state alone, so a ready slot of any kind can be chosen.
    const bool usable = mode_ == Mode::Save ? listing.id.kind == SlotId::Kind::Named
                                            : listing.state == SlotState::Ready;
    if (auto* button = row.GetComponent<engine::Button>()) button->interactable = usable;
    if (engine::GameObject* label = row.FindChild("Label"))
        if (auto* text = label->GetComponent<engine::Text>()) text->text = RowText(listing);
    engine::GameObject* thumbnail = row.FindChild("Thumbnail");
    auto* image = thumbnail ? thumbnail->GetComponent<engine::RawImage>() : nullptr;
    if (!image) return;
    const SlotThumbnail& picture = listing.info.thumbnail;
    auto& textures = world().System<engine::TextureLibrary>();
    const std::string name = ThumbnailTexture(listing.id);
    // Also clears what an earlier Refresh drew, when the slot has since become unreadable or lost
    // its picture.
    if (listing.state != SlotState::Ready || picture.width < 1) {
        textures.Remove(name);
        image->texture.clear();
        image->color = kNoThumbnail;
        return;
    }
    engine::Texture& texture = textures.Create(name, picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // Three bytes a pixel, row after row: in a picture 4 wide, x 2 and y 1 give (1 * 4 +
            // 2) * 3 = 18, so bytes 18 to 20 are its red, green and blue.
            const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                    static_cast<std::size_t>(x)) * 3;
            texture.SetPixel(x, y,
                             {picture.rgb[at] / 255.f, picture.rgb[at + 1] / 255.f, picture.rgb[at + 2] / 255.f, 1});
        }
    texture.Apply();
    image->texture = name;
    image->color = {1, 1, 1, 1};
}

void SlotsPage::ChooseSlot(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= listings_.size()) return;
    // A copy, since a failed load calls Refresh, which replaces listings_.
    const SlotListing listing = listings_[static_cast<std::size_t>(index)];
    const std::string name = SaveSlots::DisplayName(listing.id);
    if (mode_ == Mode::Save) {
        if (listing.id.kind != SlotId::Kind::Named) return;
        if (listing.state == SlotState::Empty) return SaveInto(listing.id, false);
        // Set before Ask, which answers yes at once when there is no question panel; AnswerYes
        // does nothing without it.
        asked_ = listing;
        if (listing.state == SlotState::Damaged)
            return Ask(fmt::format("{} cannot be read.\nSave over it? What it holds is lost.", name));
        return Ask(fmt::format("{} holds a save ({}, {}).\nSave over it?", name, listing.info.level,
                               Uptime::ClockText(listing.info.playSeconds)));
    }
    if (listing.state != SlotState::Ready) return;
    // In the dungeon, what was not saved is lost: ask, as the menu's Load does.
    if (!InGameMenu::Instance) return LoadFrom(listing.id);
    asked_ = listing;
    Ask(fmt::format("Load {}?\nWhat is not saved is lost.", name));
}

void SlotsPage::Ask(const std::string& text) {
    if (questionText) questionText->text = text;
    if (!question) return AnswerYes();
    question->SetActive(true);
    world().System<engine::EventSystem>().SelectFirstIn(*question);
}

void SlotsPage::AnswerYes() {
    if (question) question->SetActive(false);
    // Emptied as it is read, so a second yes finds nothing and cannot save or load twice.
    const std::optional<SlotListing> asked = std::exchange(asked_, std::nullopt);
    if (!asked) return;
    if (mode_ == Mode::Save)
        SaveInto(asked->id, asked->state == SlotState::Damaged);
    else
        LoadFrom(asked->id);
}

void SlotsPage::AnswerNo() {
    if (question) question->SetActive(false);
    asked_.reset();
    if (panel) world().System<engine::EventSystem>().SelectFirstIn(*panel);
}

void SlotsPage::SaveInto(SlotId slot, bool overDamaged) {
    // The list and the menu go first, so the thumbnail shows the play view.
    Close();
    if (InGameMenu::Instance && InGameMenu::Instance->MenuActive) InGameMenu::Instance->ShowMenu();
    // overDamaged is true only for a slot that was listed as damaged when chosen; empty and ready
    // slots pass false. By now the list is closed, so a failure is told through the hero's text.
    if (auto written = SaveSlots::Write(world(), slot, overDamaged); !written) {
        engine::Log::Errorf("The game was not saved to a slot: {}", written.error);
        TellHero("The game could not be saved");
        return;
    }
    TellHero(fmt::format("Saved to {}", SaveSlots::DisplayName(slot)));
}

void SlotsPage::LoadFrom(SlotId slot) {
    // On failure the list stays open and is read again, so its rows show the slots as they are
    // now.
    if (auto loading = SaveSlots::Load(world(), slot); !loading) {
        engine::Log::Errorf("The slot was not loaded: {}", loading.error);
        Refresh();
        return;
    }
    Close();
    if (InGameMenu::Instance && InGameMenu::Instance->MenuActive) InGameMenu::Instance->ShowMenu();
    if (!InGameMenu::Instance && AudioManager::Instance) AudioManager::Instance->FadeOutAmbient();
    // The scene changes under the list: nothing more is chosen from it.
    if (panel) panel->SetActive(false);
    // Nothing in this class clears the flag: from here on Open returns at once.
    loadingStarted_ = true;
}

} // namespace game
