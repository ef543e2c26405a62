// The template list of the level authors' guide: it names every template a level can place with
// its fields and parts, leaves out what the HUD, pages and spells make for themselves, and the
// guide's copy is the one the templates folder writes today.

#include "tools/templatelist/TemplateList.h"

#include "engine/data/Content.h"
#include "tests/game/support/GameWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(TemplateList, NamesWhatALevelPlacesWithItsFieldsAndParts) {
    testing_support::GameWorld world; // the game's types, whose field tables the list reads
    const std::string list = templatelist::TemplateList(world.content());
    for (const char* expected : {"### templates/doors/", "- `DoorKey`: ", "- `DoorKey`: `AudioSource`, `DoorKey` (saved)",
                                 "- `Door3BouldersPuzzle`", "\"Plate 1\"", "- `SecretTrigger`",
                                 "- `SecretTrigger`: `heroText`, `triggered`, `HeroXP`"})
        EXPECT_NE(list.find(expected), std::string::npos) << expected;
    for (const char* unexpected : {"templates/hud/", "- `HUD`", "- `Hero`", "- `FireBoltSpell`", "- `Item3World`"})
        EXPECT_EQ(list.find(unexpected), std::string::npos) << unexpected;
}

TEST(TemplateList, ReplacesOnlyTheGuidesGeneratedPart) {
    std::string guide = std::string("intro\n") + templatelist::kBegin + "\nold\n" + templatelist::kEnd + "\nafter\n";
    ASSERT_TRUE(templatelist::ReplaceList(guide, "- new\n"));
    EXPECT_EQ(guide, std::string("intro\n") + templatelist::kBegin + "\n- new\n\n" + templatelist::kEnd + "\nafter\n");
    std::string without = "no markers";
    EXPECT_FALSE(templatelist::ReplaceList(without, "- new\n"));
}

TEST(TemplateList, TheGuideListsTheTemplatesAsTheyAreToday) {
    testing_support::GameWorld world;
    std::ifstream file(engine::Content::DefaultRoot() / "README.md");
    std::stringstream text;
    text << file.rdbuf();
    std::string guide = text.str();
    const std::string before = guide;
    ASSERT_TRUE(templatelist::ReplaceList(guide, templatelist::TemplateList(world.content())))
        << "content/README.md has no generated template list";
    EXPECT_EQ(guide, before) << "content/README.md's template list is stale: build the target update-content-guide "
                                "(cmake --build build --target update-content-guide)";
}

} // namespace
