// Magic footprints: a mark on the floor after every finished step while the effect runs, none for
// a bump, a turn or a step ending under a pit's mark; each mark lives 61 s and keeps its life
// left across a save.

#include "game/hero/FootPrints.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/spells/SpellHall.h"

using namespace engine;
using testing_support::HallCell;
using testing_support::SpellHall;

namespace {

std::vector<game::FootStep*> Marks(SpellHall& hall) {
    return hall->FindObjectsOfType<game::FootStep>();
}

void Tap(SpellHall& hall, const char* key) {
    hall.Input().PressKey(key);
    hall.Frames(1);
    hall.Input().ReleaseKey(key);
    hall.Seconds(0.5);
}

TEST(FootPrints, OneMarkPerFinishedStepAndNoneForABumpOrATurn) {
    SpellHall hall;
    hall.Stand(HallCell(4, 3), 90);
    Tap(hall, "s"); // no effect yet
    EXPECT_TRUE(Marks(hall).empty());
    hall.CastSpell(11);
    Tap(hall, "s");
    Tap(hall, "s");
    Tap(hall, "s");
    Tap(hall, "d"); // turn south
    Tap(hall, "s"); // into the south wall: a bump
    const auto marks = Marks(hall);
    ASSERT_EQ(marks.size(), 3u);
    for (const Vector3& cell : {HallCell(6, 3), HallCell(7, 3), HallCell(8, 3)}) {
        int found = 0;
        for (game::FootStep* mark : marks)
            found += glm::distance(mark->transform().Position(), cell - Vector3(0, 1.99f, 0)) < 1e-3f;
        EXPECT_EQ(found, 1) << cell.x << "," << cell.z;
    }
    EXPECT_EQ(marks.front()->gameObject().Parent()->Tag(), "TmpClones");
}

TEST(FootPrints, NoMarkWhereTheRayUpMeetsAPit) {
    SpellHall hall;
    GameObject* pit = hall->CreateObject("Pit Mark");
    pit->SetTag("Pit");
    pit->AddComponent<BoxCollider>();
    pit->transform().SetPosition(HallCell(6, 3) + Vector3(0, 3, 0));
    hall.Stand(HallCell(5, 3), 90);
    hall.CastSpell(11);
    Tap(hall, "s");
    EXPECT_TRUE(Marks(hall).empty());
    Tap(hall, "s");
    EXPECT_EQ(Marks(hall).size(), 1u);
}

TEST(FootPrints, AMarkGoesSixtyOneSecondsAfterItIsLaid) {
    SpellHall hall;
    hall.Stand(HallCell(4, 3), 90);
    hall.CastSpell(11);
    hall.Input().PressKey("s");
    hall.Frames(1);
    hall.Input().ReleaseKey("s");
    hall.Frames(25); // the step has ended, the mark lies
    ASSERT_EQ(Marks(hall).size(), 1u);
    hall.Seconds(60.9);
    EXPECT_EQ(Marks(hall).size(), 1u);
    hall.Seconds(0.15);
    EXPECT_TRUE(Marks(hall).empty());
}

TEST(FootPrints, AMarkKeepsItsLifeLeftAcrossASave) {
    SpellHall hall;
    hall.Stand(HallCell(4, 3), 90);
    hall.CastSpell(11);
    Tap(hall, "s");
    hall.Seconds(20); // a little over 20 s after the mark was laid
    ASSERT_EQ(Marks(hall).size(), 1u);
    EXPECT_EQ(Marks(hall).front()->TimeToLive, 40);
    const Vector3 where = Marks(hall).front()->transform().Position();
    hall.SaveAndLoad();
    auto marks = Marks(hall);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.front()->TimeToLive, 40);
    EXPECT_EQ(marks.front()->transform().Position(), where);
    hall.Seconds(40.9);
    EXPECT_EQ(Marks(hall).size(), 1u);
    hall.Seconds(0.2);
    EXPECT_TRUE(Marks(hall).empty());
}

} // namespace
