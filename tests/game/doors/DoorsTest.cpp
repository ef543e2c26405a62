// Doors, puzzles and moving walls in the doors' gallery of the dungeon: what opens each kind of
// door and what it takes, the click test, enemies at walk-in doors, the plate, boulder and lever
// puzzles, the sinking wall and the rock fall, and what a save keeps of each.

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/condition/XPSystem.h"
#include "game/doors/Boulder.h"
#include "game/doors/Door1BouldersPuzzle.h"
#include "game/doors/Door3BouldersPuzzle.h"
#include "game/doors/DoorAuto.h"
#include "game/doors/DoorButton.h"
#include "game/doors/DoorChain.h"
#include "game/doors/DoorGems.h"
#include "game/doors/DoorHaste.h"
#include "game/doors/DoorKey.h"
#include "game/doors/DoorLever.h"
#include "game/doors/DoorLock.h"
#include "game/doors/DoorMain.h"
#include "game/doors/DoorPressurePlatePuzzle.h"
#include "game/doors/DoubleDoorLever.h"
#include "game/doors/LeverPuzzle.h"
#include "game/doors/MovingWall.h"
#include "game/doors/Rocks.h"
#include "game/doors/SpiderPressurePlatePuzzle.h"
#include "game/enemies/EnemyAI.h"
#include "game/hero/GridCrawlerController.h"
#include "game/inventory/InventoryManager.h"
#include "game/level/LevelBuilder.h"
#include "game/messages/HeroText.h"
#include "game/save/SaveLoadSystem.h"
#include "tests/game/support/DungeonWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace engine;
using testing_support::GameWorld;

namespace {

// Doors' gallery cells: column c of row r stands at x = −344 + 4c, z = −360 + 4 × (7 − r). The
// doors stand on row 2, the corridor is row 3.
Vector3 Cell(int column, int row = 3) {
    // Rows count up as z falls, hence 7 − r. The door on column 9 stands at (−308, 0, −340) and
    // the corridor cell before it at (−308, 0, −344), one cell of 4 nearer the origin row's far
    // side of the scale. Heading 0 looks along +z, from the corridor to the doors, and 180 looks
    // towards rows 4 and up.
    return {-344 + game::kCellSize * static_cast<float>(column), 0,
            -360 + game::kCellSize * static_cast<float>(7 - row)};
}

// The Dungeon of the doors' gallery alone.
class DoorsGallery : public testing_support::DungeonWorld {
public:
    DoorsGallery() : DungeonWorld({"gallery_doors"}) {}
    void Stand(const Vector3& place, float heading = 0) { DungeonWorld::Stand(place, heading); }
    // The click lands on the position of the part's transform. A null part fails the test but
    // leaves only this function, since a fatal assertion returns from the function it is written
    // in.
    void Click(const Collider* part) {
        ASSERT_NE(part, nullptr);
        ClickAt(part->transform().Position());
    }
    // Picks the nearest T with no limit on distance, so the column only has to single out one of
    // its kind. The tests call this again after a save and load instead of keeping the reference
    // they had.
    template <class T> T& At(int column, int row = 2) {
        T* nearest = Nearest<T>(Cell(column, row));
        EXPECT_NE(nearest, nullptr);
        return *nearest;
    }
    // The door of any kind standing on a cell of row 2.
    std::pair<Component*, game::DoorLeaves*> DoorAt(int column) {
        // DoorLeaves is reached by a cast across from Component, so both halves of the pair are
        // the same door: the component gives its type name and place, the leaves its state. The
        // 0.1 tolerance cannot confuse two doors, as cells are 4 apart.
        for (Component* component : world().FindObjectsOfType<Component>())
            if (auto* door = dynamic_cast<game::DoorLeaves*>(component);
                door && glm::distance(component->transform().Position(), Cell(column, 2)) < 0.1f)
                return {component, door};
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded here and a pair of nulls goes back.
        ADD_FAILURE() << "no door on column " << column;
        return {nullptr, nullptr};
    }
    // Asks whether the way is barred, which is not the same as doorOpen: a door told to close bars
    // the way at once, while doorOpen stays true until the leaves are shut.
    static bool Blocking(const game::DoorLeaves& door) {
        return door.DoorCollider->gameObject().ActiveSelf();
    }
    game::InventoryManager& Bag() { return *game::InventoryManager::Instance; }
    int Experience() { return game::XPSystem::Instance->TotalExp; }
};

// The parts of a door a hero clicks, in the order he clicks them.
using Parts = std::vector<Collider*> (*)(Component& door);
// Each instantiation is a plain function with the signature of Parts, so a table row can name a
// door's clickable colliders as template arguments. The colliders come out in the order they are
// listed, and a door of another kind makes the reference cast throw.
template <class D, Ref<Collider> D::*... parts> std::vector<Collider*> PartsOf(Component& door) {
    auto& kind = dynamic_cast<D&>(door);
    return {(kind.*parts).Get()...};
}

// One table drives every kind through the same course: stand before the door, be refused if an
// item is lacking, bring the items, click the parts, then look at the door once after it has
// opened and again after it has had time to close.
TEST(Doors, EachKindOpensByItsOwnMeansTakesWhatItNeedsAndClosesOnlyIfItShould) {
    struct Case {
        const char* kind;
        int column;
        Parts parts;            // null: the hero walks in
        std::vector<int> takes; // item IDs used up from the bag
        const char* refusal;    // said when the bag lacks them
        const char* sound;      // heard on the click
        bool closesItself;
    };
    const Case cases[] = {
        {"DoorMain", 1, nullptr, {}, nullptr, nullptr, true},
        {"DoorAuto", 3, nullptr, {}, nullptr, nullptr, true},
        {"DoorHaste", 5, nullptr, {}, nullptr, nullptr, true},
        {"DoubleDoorLever", 7, nullptr, {}, nullptr, nullptr, false},
        {"DoorButton",
         9,
         PartsOf<game::DoorButton, &game::DoorButton::ButtonCollider1>,
         {},
         nullptr,
         "Button",
         false},
        {"DoorChain",
         11,
         PartsOf<game::DoorChain, &game::DoorChain::ChainCollider1>,
         {},
         nullptr,
         "ChainLever",
         false},
        {"DoorLever",
         13,
         PartsOf<game::DoorLever, &game::DoorLever::ButtonCollider1>,
         {},
         nullptr,
         "Lever",
         false},
        {"DoorKey",
         15,
         PartsOf<game::DoorKey, &game::DoorKey::KeyCollider1>,
         {3},
         "You need the right key to open this door",
         "Key",
         false},
        {"DoorLock",
         17,
         PartsOf<game::DoorLock, &game::DoorLock::KeyCollider2>,
         {1},
         "You need the right key to open this door",
         "Key",
         false},
        {"DoorGems",
         19,
         PartsOf<game::DoorGems, &game::DoorGems::Gem1Collider, &game::DoorGems::Gem2Collider,
                 &game::DoorGems::Gem3Collider>,
         {148, 149, 150},
         "You need to find something that fits in the hole",
         "Button",
         false},
    };
    // A new gallery for each row keeps the bag, the sound counts and the other doors of one case
    // from touching the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        DoorsGallery gallery;
        auto [component, door] = gallery.DoorAt(c.column);
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(component->TypeName(), c.kind);
        // For the rows without parts this is the whole action: standing in the corridor cell
        // before the door is what opens it.
        gallery.Stand(Cell(c.column), 0);
        if (c.parts) {
            const std::vector<Collider*> parts = c.parts(*component);
            if (c.refusal) {
                // The bag still lacks the items here. Waiting 1.5 seconds, as long as the real
                // opening is given below, means a door that wrongly began to open would be caught
                // open.
                gallery.Click(parts.front());
                gallery.Seconds(1.5);
                EXPECT_EQ(gallery.Message(), c.refusal);
                EXPECT_FALSE(door->doorOpen);
                EXPECT_TRUE(DoorsGallery::Blocking(*door));
            }
            for (int item : c.takes)
                ASSERT_TRUE(gallery.Bag().PickupItem(item));
            // All parts are clicked before any long wait, so the gem door gets its three gems in
            // one go and the others their single click.
            for (Collider* part : parts)
                gallery.Click(part);
            // A lower bound, because the count differs by kind: the gem door is clicked three
            // times, and the doors that need an item were also clicked once in vain.
            EXPECT_GE(gallery.TimesPlayed(c.sound), 1);
        }
        gallery.Seconds(1.5);
        EXPECT_TRUE(door->doorOpen);
        EXPECT_FALSE(DoorsGallery::Blocking(*door));
        EXPECT_EQ(gallery.TimesPlayed("DoorOpen"), 1);
        // With false, CheckItem only looks. With true it also takes the item out, which the key
        // counting further down relies on.
        for (int item : c.takes)
            EXPECT_FALSE(gallery.Bag().CheckItem(item, false)) << "item " << item << " is still in the bag";
        // The hero has not moved, so this is about 5.5 seconds after he came or clicked. The doors
        // that close by themselves must be shut again even with him still before them, and the
        // others must still be open.
        gallery.Seconds(4);
        EXPECT_EQ(door->doorOpen, !c.closesItself);
        EXPECT_EQ(DoorsGallery::Blocking(*door), c.closesItself);
    }
}

TEST(Doors, OnlyACleverEnemyOpensTheCommonDoors) {
    struct Case {
        int column;
        bool IQ;
        bool opens;
    };
    // Columns 1 and 3 are DoorMain and DoorAuto, which open for an enemy with IQ and ignore one
    // without. Columns 5 and 7, DoorHaste and DoubleDoorLever, open for the hero but not even for
    // an enemy with IQ.
    const Case cases[] = {{1, true, true},   {1, false, false}, {3, true, true},
                          {3, false, false}, {5, true, false},  {7, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << (c.IQ ? " with IQ" : " without IQ"));
        DoorsGallery gallery;
        // This puts him at z = −328, 12 beyond the line of doors at −340, so a door that opens in
        // this test was opened by the enemy.
        gallery.Stand(Cell(1, 1) + Vector3{0, 0, 8}, 0); // far from every door
        GameObject* enemy = gallery->CreateObject("Enemy");
        enemy->SetTag("Enemy");
        enemy->AddComponent<BoxCollider>()->size = {2, 2, 2};
        enemy->AddComponent<Rigidbody>()->isKinematic = true;
        enemy->AddComponent<game::EnemyAI>()->IQ = c.IQ;
        // Row 1 is the far side of the doors from the corridor, so the enemy comes at them from
        // behind. He is placed last, once his tag, body and IQ are all set, so the door never
        // meets him half made.
        enemy->transform().SetPosition(Cell(c.column, 1));
        gallery.Seconds(1.5);
        EXPECT_EQ(gallery.DoorAt(c.column).second->doorOpen, c.opens);
    }
}

TEST(Doors, AClickCountsOnlyWithinReachWithNoUiSelectedAndNotTaggedUi) {
    struct Case {
        const char* what;
        float back; // how far the hero stands behind his cell's centre
        bool tagUI, selectUI;
        bool opens;
    };
    // Each later row changes one thing from the first, so a failure names the condition that
    // broke. Standing 2.5 back takes the hero from 4 to 6.5 away from the door's line, and reach
    // ends somewhere between.
    const Case cases[] = {
        {"within reach", 0, false, false, true},
        {"out of reach", 2.5f, false, false, false},
        {"tagged UI", 0, true, false, false},
        {"a UI element selected", 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DoorsGallery gallery;
        auto& door = gallery.At<game::DoorButton>(9);
        gallery.Stand(Cell(9) - Vector3{0, 0, c.back}, 0);
        if (c.tagUI) door.ButtonCollider1->gameObject().SetTag("UI");
        // The selected element has nothing to do with the door: having anything selected in the UI
        // is enough to make the click not count.
        if (c.selectUI) gallery->System<EventSystem>().SetSelectedObject(gallery->Find("Canvas/HUD"));
        gallery.Click(door.ButtonCollider1.Get());
        gallery.Seconds(1.5);
        EXPECT_EQ(door.doorOpen, c.opens);
        // A click that does not count is silent as well, unlike a click on a door already moving,
        // which still sounds.
        EXPECT_EQ(gallery.TimesPlayed("Button") > 0, c.opens);
    }
}

TEST(Doors, AClickWhileTheDoorMovesOnlySoundsAndAnimates) {
    DoorsGallery gallery;
    auto& door = gallery.At<game::DoorLever>(13);
    gallery.Stand(Cell(13), 0);
    gallery.Click(door.ButtonCollider1.Get());
    // The flag is up as soon as the click is handled, well before the door counts as open, and it
    // is what tells a second click that the door is busy.
    EXPECT_TRUE(door.doorMoving);
    gallery.Seconds(0.3);
    gallery.Click(door.ButtonCollider1.Get());
    EXPECT_EQ(gallery.TimesPlayed("Lever"), 2);
    EXPECT_EQ(door.animator->CurrentState(), "Lever");
    // Long enough for the opening to finish and for a wrongly queued closing to show itself. One
    // DoorOpen and no DoorClose prove that the second click neither restarted nor reversed the
    // movement.
    gallery.Seconds(2);
    EXPECT_TRUE(door.doorOpen);
    EXPECT_FALSE(door.doorMoving);
    EXPECT_EQ(gallery.TimesPlayed("DoorOpen"), 1);
    EXPECT_EQ(gallery.TimesPlayed("DoorClose"), 0);
}

// Three keys are traced through three clicks: the first opens the door and leaves 2, the second
// comes during the movement and leaves 2, the third shuts the open door and leaves 1.
TEST(Doors, AKeyOnAnOpenKeyDoorShutsItAndIsUsedUpButOneTurnedWhileItMovesIsKept) {
    DoorsGallery gallery;
    auto& door = gallery.At<game::DoorKey>(15);
    gallery.Stand(Cell(15), 0);
    for (int key = 0; key < 3; ++key)
        ASSERT_TRUE(gallery.Bag().PickupItem(3));
    // The bag is counted by using up keys until none is found and then putting the same number
    // back, so the count leaves the bag as full as it was and can be asked again later.
    auto keysLeft = [&] {
        int keys = 0;
        while (gallery.Bag().CheckItem(3, true))
            ++keys;
        for (int key = 0; key < keys; ++key)
            gallery.Bag().PickupItem(3);
        return keys;
    };
    gallery.Click(door.KeyCollider1.Get());
    gallery.Seconds(0.3);
    gallery.Click(door.KeyCollider1.Get()); // while it moves: the keyhole rattles, nothing more
    EXPECT_EQ(gallery.TimesPlayed("Key"), 2);
    EXPECT_EQ(keysLeft(), 2);
    gallery.Seconds(1.5);
    ASSERT_TRUE(door.doorOpen);
    gallery.Click(door.KeyCollider1.Get());
    EXPECT_TRUE(DoorsGallery::Blocking(door)); // back at once, before the leaf comes down
    gallery.Seconds(1.5);
    EXPECT_FALSE(door.doorOpen);
    EXPECT_EQ(keysLeft(), 1);
    EXPECT_EQ(gallery.TimesPlayed("DoorClose"), 1);
}

// The save holds doorOpen and not the progress of a movement. A door still opening comes back shut
// and a door still closing comes back open, in both cases with the leaves at rest in the matching
// place.
TEST(Doors, ASaveKeepsWhatTheDoorWasAtThatMomentAndALoadMovesNothing) {
    struct Case {
        const char* what;
        double secondsAfterEntering; // before the save, the hero standing in the common door's volume
        bool savedOpen;
    };
    // Counted from the hero's entry, the four moments fall into each phase of the common door in
    // turn: the delay, the opening, the rest and the closing.
    const Case cases[] = {
        {"during the opening delay", 0.2, false},
        {"while the leaves part", 0.75, false},
        {"open", 2, true},
        {"while closing", 4.1, true}, // open lasts until the leaves are shut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DoorsGallery gallery;
        gallery.Stand(Cell(1), 0);
        gallery.Seconds(c.secondsAfterEntering);
        gallery.Stand(Cell(9), 0); // out of the volume, so the load starts nothing
        gallery.SaveAndLoad();
        auto& door = gallery.At<game::DoorMain>(1);
        EXPECT_EQ(door.doorOpen, c.savedOpen);
        EXPECT_EQ(DoorsGallery::Blocking(door), !c.savedOpen);
        // The leaves slide apart, each into the wall beside it.
        EXPECT_FLOAT_EQ(door.doorTransformLeft->transform().LocalPosition().x, c.savedOpen ? -2.5f : -1.0f);
        // Shut, the leaves sit at −1 and 1, and open at −2.5 and 2.5, so each slides 1.5. Any
        // value between would mean that the load kept a leaf in mid-slide.
        EXPECT_FLOAT_EQ(door.doorTransformRight->transform().LocalPosition().x, c.savedOpen ? 2.5f : 1.0f);
        // More than a full round of opening and closing, so a movement left over from before the
        // save would show. It also shows that a door loaded open does not shut itself with nobody
        // near.
        gallery.Seconds(5);
        EXPECT_EQ(door.doorOpen, c.savedOpen);
        EXPECT_EQ(gallery.TimesPlayed("Door"), 0);
    }
}

TEST(Doors, AGemDoorKeepsItsGemsThroughASaveAndOpensWithTheThirdEvenIfSavedBeforeItRose) {
    DoorsGallery gallery;
    gallery.Stand(Cell(19), 0);
    for (int gem : {148, 149, 150})
        ASSERT_TRUE(gallery.Bag().PickupItem(gem));
    auto* door = &gallery.At<game::DoorGems>(19);
    // The third gem goes in before the first and the second is left out, so the save has to keep
    // which holes are filled and not just how many.
    gallery.Click(door->Gem3Collider.Get());
    gallery.Click(door->Gem1Collider.Get());
    EXPECT_EQ(gallery.Message(), "It fits perfectly");
    gallery.SaveAndLoad();
    door = &gallery.At<game::DoorGems>(19);
    EXPECT_TRUE(door->Gem1 && !door->Gem2 && door->Gem3);
    // The look of the holes must be put back along with the flags: the filled third hole shows
    // Textures[5], while the empty second one still shows Textures[0].
    EXPECT_EQ(door->Gem3Wall->GetComponent<MeshRenderer>()->material.texture, door->Textures[5]);
    EXPECT_EQ(door->Gem2Wall->GetComponent<MeshRenderer>()->material.texture, door->Textures[0]);
    // Taken before the last gem, so the checks below see the reward arrive exactly once, though
    // two loads lie between the gem and the end.
    const int before = gallery.Experience();
    gallery.Stand(Cell(19), 0);
    gallery.Click(door->Gem2Collider.Get());
    EXPECT_EQ(gallery.Message(), "It fits perfectly");
    // Saved before the leaf has risen, the door comes back with its three gems and rises then.
    gallery.SaveAndLoad();
    door = &gallery.At<game::DoorGems>(19);
    EXPECT_TRUE(door->Gem1 && door->Gem2 && door->Gem3);
    EXPECT_FALSE(door->doorOpen);
    gallery.Seconds(1.5);
    EXPECT_TRUE(door->doorOpen);
    EXPECT_FALSE(DoorsGallery::Blocking(*door));
    // Copied out while this door is still the current one, because the load below is followed by a
    // fresh lookup and the old pointer is not used again.
    const int reward = door->HeroXP;
    EXPECT_EQ(gallery.Experience(), before + reward);
    gallery.SaveAndLoad();
    EXPECT_TRUE(gallery.At<game::DoorGems>(19).doorOpen);
    EXPECT_EQ(gallery.Experience(), before + reward);
}

// Each step is a plate number, or 0 for a step off the plates into the corridor.
void Walk(DoorsGallery& gallery, const std::vector<int>& steps, Vector3 (*plateCell)(int)) {
    // The hero is put straight onto the plate's cell and back into the corridor, so the plates in
    // the list are the ones pressed, whatever lies between them.
    for (int step : steps) {
        gallery.Stand(step ? plateCell(step) : Cell(28));
        gallery.Stand(Cell(28)); // off again, so the next plate, even the same one, is stepped on anew
    }
}

TEST(Doors, TheNinePlatesOpenTheirDoorOnlyForThreeFiveSixAndEightWithNothingInBetween) {
    struct Case {
        std::vector<int> plates;
        bool opens;
    };
    // The order of the four is free and a repeat does no harm, but any other plate starts the
    // count over. In 3, 5, 1, 6, 8 the 1 wipes out 3 and 5, leaving 6 and 8; going on with 3 and 5
    // completes the set.
    const Case cases[] = {
        {{3, 5, 6, 8}, true},          {{8, 6, 5, 3}, true},     {{3, 5, 1, 6, 8}, false},
        {{3, 5, 1, 6, 8, 3, 5}, true}, {{3, 5, 6, 9, 8}, false}, {{3, 3, 5, 6, 8}, true},
    };
    // The plates lie three to a row from column 30, row 4: plate 1 is (30, 4), plate 5 is (31, 5)
    // and plate 8 is (31, 6).
    auto plateCell = [](int plate) { return Cell(30 + (plate - 1) % 3, 4 + (plate - 1) / 3); };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.plates));
        DoorsGallery gallery;
        auto& door = gallery.At<game::DoorPressurePlatePuzzle>(31);
        const int before = gallery.Experience();
        Walk(gallery, c.plates, plateCell);
        gallery.Seconds(1.5);
        EXPECT_EQ(door.doorOpen, c.opens);
        EXPECT_EQ(gallery.Experience(), before + (c.opens ? door.HeroXP : 0));
    }
}

TEST(Doors, TheSpiderPlatesLightInOrderAndGoDarkOnAWrongStep) {
    struct Case {
        std::vector<int> plates;
        std::vector<bool> lights;
        bool opens;
    };
    // Here the order matters. Stepping again on the plate lit last changes nothing, but skipping
    // ahead, as in 1, 3, or going back, as in 1, 2, 1, puts out every light, and the wrong plate
    // does not light itself as a new start.
    const Case cases[] = {
        {{1, 2, 3, 4}, {true, true, true, true}, true},   {{1, 2, 2, 3, 4}, {true, true, true, true}, true},
        {{1, 2}, {true, true, false, false}, false},      {{1, 3}, {false, false, false, false}, false},
        {{1, 2, 1}, {false, false, false, false}, false},
    };
    // The four plates form a square walked round in a ring: (36, 4), (37, 4), (37, 5), (36, 5).
    auto plateCell = [](int plate) {
        const int columns[] = {36, 37, 37, 36}, rows[] = {4, 4, 5, 5};
        return Cell(columns[plate - 1], rows[plate - 1]);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.plates));
        DoorsGallery gallery;
        auto& door = gallery.At<game::SpiderPressurePlatePuzzle>(37);
        Walk(gallery, c.plates, plateCell);
        // The lights are read before the wait, since they answer the step itself, while the door
        // needs time to open. Plates count from 1 and the expected list from 0.
        for (int plate = 1; plate <= 4; ++plate)
            EXPECT_EQ(door.LightOn(plate), c.lights[static_cast<std::size_t>(plate - 1)])
                << "light " << plate;
        gallery.Seconds(1.5);
        EXPECT_EQ(door.doorOpen, c.opens);
    }
}

TEST(Doors, TheSpiderDoorComesBackShutAndDarkAndGivesItsExperienceOnce) {
    DoorsGallery gallery;
    auto plateCell = [](int plate) {
        const int columns[] = {36, 37, 37, 36}, rows[] = {4, 4, 5, 5};
        return Cell(columns[plate - 1], rows[plate - 1]);
    };
    // Read before the first opening, so the last check spans both openings and finds the
    // experience of one.
    const int before = gallery.Experience();
    Walk(gallery, {1, 2, 3, 4}, plateCell);
    gallery.Seconds(1.5);
    gallery.SaveAndLoad();
    auto& door = gallery.At<game::SpiderPressurePlatePuzzle>(37);
    // Unlike the gem door, this one does not come back open: the plates must be walked again, and
    // only the fact that the reward was given outlasts the load.
    EXPECT_FALSE(door.doorOpen);
    EXPECT_TRUE(DoorsGallery::Blocking(door));
    EXPECT_FALSE(door.LightOn(1));
    Walk(gallery, {1, 2, 3, 4}, plateCell);
    gallery.Seconds(1.5);
    EXPECT_TRUE(door.doorOpen);
    EXPECT_EQ(gallery.Experience(), before + door.HeroXP);
}

TEST(Doors, BouldersHoldTheirDoorsOpenAndTheFirstTakenAwayShutsThem) {
    DoorsGallery gallery;
    gallery.Stand(Cell(28), 0);
    // Finds a boulder by its tag at its starting cell in row 4, so it has to be called before that
    // boulder is moved. It throws because it returns a reference and has nothing to return when
    // none is there.
    auto boulderAt = [&](int column) -> GameObject& {
        for (Rigidbody* each : gallery->FindObjectsOfType<Rigidbody>())
            if (each->gameObject().CompareTag("Boulder") &&
                glm::distance(each->transform().Position(), Cell(column, 4)) < 0.1f)
                return each->gameObject();
        throw std::runtime_error("no boulder");
    };
    auto& three = gallery.At<game::Door3BouldersPuzzle>(25);
    GameObject* boulders[] = {&boulderAt(24), &boulderAt(25), &boulderAt(26)};
    const int before = gallery.Experience();
    // The door is checked before each boulder is put down, which shows that none, one or two are
    // not enough. The plates are in row 5, straight below the boulders' starting cells.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(three.doorOpen);
        boulders[i]->transform().SetPosition(Cell(24 + i, 5));
        gallery.Frames(2);
    }
    gallery.Seconds(1.5);
    EXPECT_TRUE(three.doorOpen);

    // Two frames are enough for the plate to notice the loss, and the way is barred at once, long
    // before the leaf is down.
    boulders[0]->transform().SetPosition(Cell(24, 4));
    gallery.Frames(2);
    EXPECT_TRUE(DoorsGallery::Blocking(three));
    boulders[1]->transform().SetPosition(Cell(25, 4)); // while the first removal's closing runs
    gallery.Seconds(1);
    EXPECT_FALSE(three.doorOpen);
    EXPECT_EQ(gallery.TimesPlayed("DoorClose"), 2); // the door's own clip and the dungeon's sound, once

    for (int i = 0; i < 2; ++i)
        boulders[i]->transform().SetPosition(Cell(24 + i, 5));
    gallery.Seconds(1.5);
    EXPECT_TRUE(three.doorOpen);
    // The door has now opened twice, but the reward was counted once.
    EXPECT_EQ(gallery.Experience(), before + three.HeroXP);

    auto& one = gallery.At<game::Door1BouldersPuzzle>(21);
    GameObject& boulder = boulderAt(21);
    boulder.transform().SetPosition(Cell(21, 5));
    gallery.Frames(2);
    // An opening once begun is not called off: the door ends up open with its plate empty, and the
    // save below keeps it open and triggered all the same.
    boulder.transform().SetPosition(Cell(21, 4)); // gone again before the leaf has risen
    gallery.Seconds(1.5);
    EXPECT_TRUE(one.doorOpen);
    gallery.SaveAndLoad();
    EXPECT_TRUE(gallery.At<game::Door1BouldersPuzzle>(21).doorOpen);
    EXPECT_TRUE(gallery.At<game::Door1BouldersPuzzle>(21).triggered);
}

TEST(Doors, TheHeroShovesABoulderOntoItsPlateButNotIntoAWallOrAnotherBoulder) {
    DoorsGallery gallery;
    // Starts one step the way the hero faces and waits until he and any boulder he pushes have
    // come to rest.
    auto stepForward = [&] {
        game::GridCrawlerController::Instance->KeysPlayerMoveForward();
        gallery.Seconds(0.6);
    };
    auto boulderNear = [&](const Vector3& place) -> Transform& {
        return gallery.Nearest<game::Boulder>(place)->transform();
    };
    // From the corridor south onto the one-boulder plate: the door opens, and the boulder
    // stays on its plate through a save.
    gallery.Stand(Cell(21), 180);
    // The hero goes from row 3 to row 4 and the boulder that stood there goes on to row 5, its
    // plate.
    stepForward();
    EXPECT_LT(glm::distance(gallery.Hero().transform().Position(), Cell(21, 4)), 0.01f);
    EXPECT_LT(glm::distance(boulderNear(Cell(21, 5)).Position(), Cell(21, 5)), 0.01f);
    gallery.Seconds(1.5);
    EXPECT_TRUE(gallery.At<game::Door1BouldersPuzzle>(21).doorOpen);
    // The wall beyond the plate: the boulder stays, the hero bumps and stays.
    stepForward();
    EXPECT_LT(glm::distance(gallery.Hero().transform().Position(), Cell(21, 4)), 0.01f);
    EXPECT_LT(glm::distance(boulderNear(Cell(21, 5)).Position(), Cell(21, 5)), 0.01f);
    gallery.SaveAndLoad();
    EXPECT_LT(glm::distance(boulderNear(Cell(21, 5)).Position(), Cell(21, 5)), 0.01f);
    EXPECT_TRUE(gallery.At<game::Door1BouldersPuzzle>(21).doorOpen);

    // Two of the three boulders shoved onto their plates; the first of them shoved east against
    // the second moves neither.
    // The first is saved while it rolls, and comes back on the plate, not between two cells.
    gallery.Stand(Cell(26), 180);
    game::GridCrawlerController::Instance->KeysPlayerMoveForward();
    // Six frames stop in the middle of the push, so the save is made with the boulder between
    // cells (26, 4) and (26, 5).
    gallery.Frames(6);
    gallery.SaveAndLoad();
    EXPECT_LT(glm::distance(boulderNear(Cell(26, 5)).Position(), Cell(26, 5)), 0.01f);
    gallery.Stand(Cell(25), 180);
    stepForward();
    // Facing east from (24, 5), he has the boulder at (25, 5) before him and the one at (26, 5)
    // right behind it, so there is no free cell to push into and he stays too.
    gallery.Stand(Cell(24, 5), 90);
    stepForward();
    EXPECT_LT(glm::distance(gallery.Hero().transform().Position(), Cell(24, 5)), 0.01f);
    EXPECT_LT(glm::distance(boulderNear(Cell(25, 5)).Position(), Cell(25, 5)), 0.01f);
    EXPECT_LT(glm::distance(boulderNear(Cell(26, 5)).Position(), Cell(26, 5)), 0.01f);
    // Only two of the three plates are held: the boulder of column 24 was never pushed off row 4.
    EXPECT_FALSE(gallery.At<game::Door3BouldersPuzzle>(25).doorOpen);
}

TEST(Doors, TheLeverWallSinksForOnOffOnOnWhateverWasThrownInBetween) {
    struct Case {
        std::vector<int> clicks;
        bool sinks;
    };
    // What counts is how the levers stand, not the order of the throws. In 1, 2, 3, 2, 4 the
    // second lever goes on and off again, which leaves on, off, on, on; in 1, 2, 3, 4 it stays on
    // and the wall does not move.
    const Case cases[] = {
        {{1, 3, 4}, true},
        {{1, 2, 3, 2, 4}, true},
        {{1, 2, 3, 4}, false},
        {{1, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.clicks));
        DoorsGallery gallery;
        auto& puzzle = gallery.At<game::LeverPuzzle>(41);
        gallery.Stand(Cell(41), 0);
        const Collider* levers[] = {puzzle.ButtonCollider1.Get(), puzzle.ButtonCollider2.Get(),
                                    puzzle.ButtonCollider3.Get(), puzzle.ButtonCollider4.Get()};
        // The height is read before any lever is thrown, so the check below measures the drop
        // itself: 4, one cell's size, or nothing.
        const float standing = puzzle.wallTransform->transform().Position().y;
        for (int lever : c.clicks)
            gallery.Click(levers[lever - 1]);
        EXPECT_EQ(gallery.TimesPlayed("Lever"), static_cast<int>(c.clicks.size()));
        EXPECT_EQ(puzzle.animator1->CurrentState(), "Lever1Off"); // thrown on from off
        gallery.Seconds(4.5);
        EXPECT_EQ(puzzle.wallMoved, c.sinks);
        EXPECT_FLOAT_EQ(puzzle.wallTransform->transform().Position().y, standing - (c.sinks ? 4.0f : 0.0f));
        EXPECT_EQ(gallery.TimesPlayed("MovingWall"), c.sinks ? 1 : 0);
    }
}

TEST(Doors, TheHiddenButtonSinksItsWallOnceAndASaveMidwayComesBackSunk) {
    DoorsGallery gallery;
    auto* wall = &gallery.At<game::MovingWall>(43);
    const float standing = wall->wallTransform->transform().Position().y;
    gallery.Stand(Cell(43) - Vector3{0, 0, 2.5f}, 0); // out of reach
    gallery.Click(wall->ButtonCollider1.Get());
    EXPECT_FALSE(wall->wallMoved);
    gallery.Stand(Cell(43), 0);
    gallery.Click(wall->ButtonCollider1.Get());
    // The flag is set by the click and not by the wall's arrival, so it already turns away the
    // next click while the wall is still sinking.
    EXPECT_TRUE(wall->wallMoved);
    EXPECT_EQ(wall->HiddenButtonRenderer->material.texture, wall->Textures[1]);
    gallery.Click(wall->ButtonCollider1.Get());
    EXPECT_EQ(gallery.TimesPlayed("Button"), 1);
    gallery.Seconds(2); // sinking
    gallery.SaveAndLoad();
    wall = &gallery.At<game::MovingWall>(43);
    // The load puts the wall at the end of its way, a full 4 down, and does not take up the
    // sinking where it was saved. The button's picture, though, is back to the unpressed
    // Textures[0].
    EXPECT_FLOAT_EQ(wall->wallTransform->transform().Position().y, standing - 4);
    EXPECT_EQ(wall->HiddenButtonRenderer->material.texture, wall->Textures[0]);
    gallery.Seconds(5);
    EXPECT_EQ(gallery.TimesPlayed("MovingWall"), 0);
}

TEST(Doors, TheRocksFallOnceBehindTheHeroAndLieThereAfterALoad) {
    DoorsGallery gallery;
    gallery.Stand(Cell(45, 2), 0);
    auto* rocks = &gallery.At<game::Rocks>(45);
    EXPECT_TRUE(rocks->triggered);
    EXPECT_TRUE(rocks->RockPile->ActiveSelf());
    EXPECT_EQ(gallery.Message(), "Damned! I'm trapped!");
    EXPECT_EQ(gallery.TimesPlayed("Rocks"), 1);
    // He leaves the cell and comes in again, and the count of sounds stays at one: the fall is not
    // set off twice.
    gallery.Stand(Cell(45, 1), 0);
    gallery.Stand(Cell(45, 2), 180);
    EXPECT_EQ(gallery.TimesPlayed("Rocks"), 1);
    // The pile stands in the corridor cell the hero came from: a step into it is refused.
    gallery.Input().PressKey("s");
    // The key is held for a single frame, so one step is asked for, and the wait after its release
    // lets a step that was wrongly allowed run to its end. The one WallBump shows the step was
    // tried and refused.
    gallery.Frames(1);
    gallery.Input().ReleaseKey("s");
    gallery.Seconds(0.6);
    EXPECT_EQ(gallery.Hero().transform().Position(), Cell(45, 2));
    EXPECT_EQ(gallery.TimesPlayed("WallBump"), 1);

    // The save is made from column 40, away from the rocks, so that whatever is seen after the
    // load comes from the save and not from the hero standing in their volume.
    gallery.Stand(Cell(40), 0);
    gallery.SaveAndLoad();
    rocks = &gallery.At<game::Rocks>(45);
    EXPECT_TRUE(rocks->RockPile->ActiveSelf());
    // After the load the collider that sets off the fall is switched off, so coming back to the
    // cell below makes no sound, while the pile still lies there.
    EXPECT_FALSE(rocks->GetComponent<Collider>()->Enabled());
    gallery.Stand(Cell(45, 2), 0);
    EXPECT_EQ(gallery.TimesPlayed("Rocks"), 0);
}

TEST(Doors, APlateWithoutItsDoorIsNamedAsAMistake) {
    GameWorld world;
    // A world without the dungeon, holding nothing but one plate. The load itself must still
    // succeed; the missing door is reported in the log, with the object's name so that the level's
    // maker can find it.
    ASSERT_TRUE(world.Load("Plates", R"({"objects": [
        {"name": "Loose Plate", "components": [{"type": "DoorPressurePlateTrigger", "trigger": 3}]}]})"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "DoorPressurePlateTrigger at \"Loose Plate\" has no door"));
}

} // namespace
