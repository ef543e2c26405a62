/*
 * Plays the two wizard scenes as timed sequences that show or hide sprites, start animations, play
 * sounds and put up lines, with waits between them. The helpers inherited from WizardScene do the
 * work on the screen, and the hero's entry into the volume starts the sequence. Both scenes freeze
 * and turn the hero, bring the wizard in with a puff, let him talk for three lines, and park the
 * scene object. The opening then gives control back, while the closing keeps the hero held and
 * goes on to the outro.
 */
#include "game/story/Wizard.h"

#include "engine/core/World.h"
#include "game/flow/DemoEnd.h"
#include "game/save/SaveBinding.h"

namespace game {

void Wizard::Awake() {
    // A continued game's save, read after this, puts back the hero and the scene as they were.
    if (skipOpening) LeaveAsPlayed();
}

engine::Sequence Wizard::ActivateWiz() {
    // The hero may stand in the volume from the dungeon's first frame, whose contacts come before
    // the other components' start-up (the HUD's hiding place, the game manager's first clearing
    // of the freeze); the scene begins once they have started.
    co_await engine::NextFrame();
    BeginScene();
    co_await TurnHero();
    co_await Puff(0.3);
    Show(WizardSprite.Get(), true);
    PlayState(animator.Get(), "Attack");
    co_await engine::WaitSeconds(1);
    PlayState(animator.Get(), "Idle");
    PlaySound("WizardSpeak");
    co_await engine::WaitSeconds(1);
    // Line rather than Speak, because the voice already sounded a second earlier, when the wizard
    // fell idle.
    Line("There you are! My favorite apprentice.\nI've been looking for you all morning.");
    co_await engine::WaitSeconds(kLineSeconds);
    Speak("Listen up!\nMy beloved cat has disappeared.\nI last saw her near the windmill in the southeastern "
          "parts of the forest.");
    co_await engine::WaitSeconds(kLineSeconds);
    Speak("Please find her! This will be your final \ntest to become a true wizard..");
    co_await engine::WaitSeconds(kLineSeconds);
    PlayState(animator.Get(), "Attack");
    co_await engine::WaitSeconds(1);
    Show(WizardSprite.Get(), false);
    co_await Puff(0.5);
    // Parking has to follow the last puff, since Puff takes its place from the scene object;
    // parked first, the puff would appear near blackHole.
    Park();
    EndScene();
    co_await engine::NextFrame();
}

void Wizard::BindSaveFields(SaveBinding<Wizard, WizData>& bind) {
    // Activated is set as the scene starts, not as it ends, so a save made midway loads as played
    // and the object is parked.
    bind.Field("Activated", &WizData::Activated, &Wizard::Activated).AfterLoad([](Wizard& wizard) {
        wizard.ParkIfPlayed();
    });
}

engine::Sequence WizardEnd::ActivateWiz() {
    co_await engine::WaitSeconds(1);
    // This scene takes hold of the hero only after the first second, unlike the opening, which
    // waits a single frame.
    BeginScene();
    co_await TurnHero();
    co_await Puff(0.3);
    Show(CatSprite.Get(), true);
    PlayState(catAnimator.Get(), "Cat-Sitting");
    co_await engine::WaitSeconds(2);
    PlaySound("Meow");
    PlayState(catAnimator.Get(), "Cat-Idle");
    co_await engine::WaitSeconds(2);
    Show(CatSprite.Get(), false);
    co_await Puff(0.3);
    Show(WizardSprite.Get(), true);
    PlayState(wizAnimator.Get(), "Attack");
    co_await engine::WaitSeconds(1);
    PlayState(wizAnimator.Get(), "Idle");
    PlaySound("WizardSpeak");
    co_await engine::WaitSeconds(1);
    Line("Ah! You made it!\nBut I tricked you a bit..");
    co_await engine::WaitSeconds(kLineSeconds);
    Speak("You have truly proven yourself worthy\nof donning the role of a full-fledged wizard.");
    co_await engine::WaitSeconds(kLineSeconds);
    Speak(
        "I will leave you know!\nStep out into the world and use your\nnewfound knowledge in the best way..");
    co_await engine::WaitSeconds(kLineSeconds);
    PlayState(wizAnimator.Get(), "Attack");
    co_await engine::WaitSeconds(1);
    Show(WizardSprite.Get(), false);
    co_await Puff(0.5);
    Park();
    // Only the panel is hidden here. EndScene would also release the hero's input and bring the
    // HUD back before the fade.
    ShowPanel(false);
    co_await FadeToOutro(world());
}

void WizardEnd::BindSaveFields(SaveBinding<WizardEnd, WizData>& bind) {
    bind.Field("Activated", &WizData::Activated, &WizardEnd::Activated).AfterLoad([](WizardEnd& scene) {
        scene.ParkIfPlayed();
    });
}

} // namespace game
