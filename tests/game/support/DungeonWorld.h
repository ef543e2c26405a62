#pragma once
// The whole Dungeon scene for tests of things the hero meets there: put him on a cell, click
// what the main camera sees, find the nearest thing of a kind, read the message line, and save
// and continue as the menus do.

#include "engine/render/Camera.h"
#include "game/messages/HeroText.h"
#include "game/save/SaveLoadSystem.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

class DungeonWorld : public GameWorld {
public:
    DungeonWorld() {
        EXPECT_TRUE(world().LoadSceneNow("Dungeon"));
        Frames(2);
    }
    // The Dungeon with only these levels (see UseDungeonOf).
    explicit DungeonWorld(std::initializer_list<std::string_view> levels) {
        UseDungeonOf(levels);
        EXPECT_TRUE(world().LoadSceneNow("Dungeon"));
        Frames(2);
    }
    engine::GameObject& Hero() { return *world().FindWithTag("Hero"); }
    // Puts the hero on a cell facing a heading, and lets the frame settle.
    void Stand(const engine::Vector3& cell, float heading) {
        Hero().transform().SetPosition(cell);
        Hero().transform().SetEulerAngles({0, heading, 0});
        Frames(2);
    }
    // A press of the primary button at the centre of `target` as the main camera sees it.
    void ClickAt(const engine::Vector3& target) {
        const engine::Vector3 point = engine::Camera::Main(world())->WorldToScreenPoint(target);
        Input().SetPointer(point.x, point.y);
        Input().PressMouse(0);
        Frames(1);
        Input().ReleaseMouse(0);
        Frames(1);
    }
    template <class T> T* Nearest(const engine::Vector3& place) {
        T* best = nullptr;
        for (T* each : world().FindObjectsOfType<T>())
            if (!best || glm::distance(each->transform().Position(), place) <
                             glm::distance(best->transform().Position(), place))
                best = each;
        return best;
    }
    std::string Message() { return game::HeroText::Instance->heroText->text; }
    void SaveAndLoad() {
        game::SaveLoadSystem::SaveNew(world());
        ASSERT_TRUE(world().LoadSceneNow("Dungeon"));
        game::SaveLoadSystem::Load(world());
        Sounds().Clear();
        Frames(2);
    }
};

} // namespace testing_support
