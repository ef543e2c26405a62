// Scenes and templates from data: building, replacing scenes, and refusing broken files.

#include "engine/core/Component.h"
#include "engine/data/JsonText.h"
#include "engine/data/TypeRegistry.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
using testing_support::TestWorld;

namespace {

// The values run from 0 to 2, which makes 3 the first number that a broken scene below can be
// refused for.
enum class Glow { Steady, Flicker, Pulse };

} // namespace

// The names stand in the order of the enumerators, so a name's place in the list is its value:
// "Pulse" is at 2. A specialization must be declared in a namespace that encloses its template, so
// the unnamed namespace is closed before this and opened again after it.
template <> struct engine::EnumNames<Glow> {
    static constexpr std::string_view names[] = {"Steady", "Flicker", "Pulse"};
};

namespace {

// Has a field of each kind the tests read from data: a choice, numbers, text, a vector, references
// to an object and to a component, and a list of references.
class Lamp : public Component {
public:
    Glow glow = Glow::Steady;
    float brightness = 1;
    int count = 0;
    std::string label;
    Vector3 offset{0, 0, 0};
    Ref<GameObject> target;
    Ref<Lamp> partner;
    std::vector<Ref<GameObject>> others;
    static void DeclareFields(FieldTable<Lamp>& table) {
        // The data's name for this field differs from the member's. Scenes must write "glowing",
        // and the tests use "glow" as a field that does not exist.
        table.Field("glowing", &Lamp::glow)
            .Field("brightness", &Lamp::brightness)
            .Field("count", &Lamp::count)
            .Field("label", &Lamp::label)
            .Field("offset", &Lamp::offset)
            .Field("target", &Lamp::target)
            .Field("partner", &Lamp::partner)
            .Field("others", &Lamp::others);
    }
    // Holds the lamp that woke last. Because only Awake sets it, it shows whether a lamp from a
    // refused scene was ever woken.
    static inline Ref<Lamp> Instance;
    void Awake() override { Instance = this; }
};

// Counts the copies alive, and what was alive when the newest woke.
class Counted : public Component {
public:
    // Counting in the constructor and destructor follows memory and not the lifecycle: a component
    // that is destroyed but not yet freed still counts.
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    // Written again by each one that wakes, so after a load it holds what the last of them saw.
    void Awake() override { aliveAtAwake = alive; }
    static void DeclareFields(FieldTable<Counted>&) {}
    // Static, so it runs on from test to test. A test that expects an exact number relies on
    // earlier worlds having freed their components.
    static inline int alive = 0;
    static inline int aliveAtAwake = 0;
};

class SceneTest : public ::testing::Test {
protected:
    // The names used as "type" in the scenes below. They must be registered before a scene is
    // loaded, or it is refused for an unknown component type.
    void SetUp() override {
        TypeRegistry::Global().Add<Lamp>("Lamp");
        TypeRegistry::Global().Add<Counted>("Counted");
    }
    TestWorld world;
};

// "room/Wick" goes from an id to a child by its name, while "wick" is an id itself. A reference
// may point to something further down the file, as "other" does, so references can be settled only
// once all the objects exist. "other" is an object's id, and since the field wants a Lamp it gets
// the Lamp on that object.
TEST_F(SceneTest, FieldsAndReferencesAreReadFromData) {
    ASSERT_TRUE(world.Load("Lit", R"({"objects": [
        {"name": "Room", "id": "room", "position": [4, 0, 8], "rotation": [0, 90, 0], "children": [
            {"name": "Wick", "id": "wick"}]},
        {"name": "Lamp", "tag": "Light", "components": [
            {"type": "Lamp", "id": "main", "brightness": 0.25, "count": 3, "label": "hall", "offset": [1, 2, 3],
             "target": {"ref": "room/Wick"}, "partner": {"ref": "other"}, "others": [{"ref": "room"}, {"ref": "wick"}]}]},
        {"name": "Other", "id": "other", "components": [{"type": "Lamp"}]}
    ]})"));
    GameObject* lampObject = world->Find("Lamp");
    ASSERT_NE(lampObject, nullptr);
    auto* lamp = lampObject->GetComponent<Lamp>();
    EXPECT_EQ(lamp->brightness, 0.25f);
    EXPECT_EQ(lamp->count, 3);
    EXPECT_EQ(lamp->label, "hall");
    EXPECT_EQ(lamp->offset, Vector3(1, 2, 3));
    EXPECT_EQ(lamp->target.Get(), world->Find("Room/Wick"));
    EXPECT_EQ(lamp->partner.Get(), world->Find("Other")->GetComponent<Lamp>());
    ASSERT_EQ(lamp->others.size(), 2u);
    EXPECT_EQ(lamp->others[1].Get(), world->Find("Room/Wick"));
    EXPECT_EQ(lampObject->Tag(), "Light");
    // Compared with a tolerance, since the angle is worked out again from the object's rotation
    // and may come back slightly rounded.
    EXPECT_NEAR(world->Find("Room")->transform().EulerAngles().y, 90, 1e-3);
    EXPECT_EQ(world->ActiveSceneName(), "Lit");
}

TEST_F(SceneTest, TemplateInstancesTakeOverridesAndAreReachableByPath) {
    world.content().AddTemplate("Torch", R"({"name": "Torch", "children": [
        {"name": "Flame", "components": [{"type": "Lamp", "brightness": 2}]}]})");
    // A "set" key reads child path, component type, field, starting below the instance's root. Its
    // values may refer to ids of the scene around it, here "anchor", and the scene can reach back
    // into the instance through the instance's id, as "t1/Flame" does.
    ASSERT_TRUE(world.Load("Hall", R"({"objects": [
        {"template": "Torch", "id": "t1", "name": "West Torch", "position": [0, 0, 4],
         "set": {"Flame/Lamp.brightness": 5, "Flame/Lamp.target": {"ref": "anchor"}}},
        {"template": "Torch", "name": "East Torch", "position": [8, 0, 4], "childPositions": {"Flame": [0, 1.5, 0]}},
        {"name": "Anchor", "id": "anchor", "components": [{"type": "Lamp", "target": {"ref": "t1/Flame"}}]}
    ]})"));
    auto* flame = world->Find("West Torch/Flame")->GetComponent<Lamp>();
    EXPECT_EQ(flame->brightness, 5);
    // The two torches come from one template, so this also shows that the child position given to
    // the east one did not leak into the west one.
    EXPECT_EQ(flame->transform().LocalPosition(), (Vector3{0, 0, 0}));
    // Child positions are relative to the parent: (8, 0, 4) plus (0, 1.5, 0) gives (8, 1.5, 4).
    EXPECT_EQ(world->Find("East Torch/Flame")->transform().Position(), (Vector3{8, 1.5f, 4}));
    EXPECT_EQ(flame->target.Get(), world->Find("Anchor"));
    EXPECT_EQ(world->Find("Anchor")->GetComponent<Lamp>()->target.Get(), world->Find("West Torch/Flame"));
}

TEST_F(SceneTest, ReplacingTheSceneKeepsSurvivorsAndDestroysTheRest) {
    ASSERT_TRUE(world.Load("First", R"({"objects": [
        {"name": "Keeper", "survivesSceneChange": true, "components": [{"type": "Lamp", "label": "kept"}],
         "children": [{"name": "KeeperChild"}]},
        {"name": "Gone", "components": [{"type": "Lamp"}]}]})"));
    // Held as Refs and not as pointers, because a Ref turns false when its component is destroyed
    // and may still be asked afterwards.
    Ref<Lamp> kept = world->Find("Keeper")->GetComponent<Lamp>();
    Ref<Lamp> gone = world->Find("Gone")->GetComponent<Lamp>();
    world.content().AddScene("Second", R"({"objects": [{"name": "New"}]})");
    // Only asks for the change. The running scene stays in place until the frame's end, so code
    // later in the same frame still finds its objects.
    world->LoadScene("Second");
    EXPECT_EQ(world->ActiveSceneName(), "First"); // replaced at the end of the frame
    world.Frames(1);
    EXPECT_EQ(world->ActiveSceneName(), "Second");
    EXPECT_TRUE(kept);
    EXPECT_EQ(kept->label, "kept");
    // The mark stands on the root alone, and its children go with it.
    EXPECT_NE(world->Find("Keeper/KeeperChild"), nullptr);
    EXPECT_FALSE(gone);
    EXPECT_NE(world->Find("New"), nullptr);
}

// A scene built and taken down before the first frame (as the content check does with every
// scene at start) is freed when the next scene loads, not kept beside it until a frame ends: the
// whole world built twice over was the start's largest memory.
TEST_F(SceneTest, WhatWasDestroyedBeforeASceneLoadIsFreedBeforeItIsBuilt) {
    // Three Counted components, on A, B and D. C has none of its own, but destroying it takes its
    // child D along.
    const std::string crowd = R"({"objects": [
        {"name": "A", "components": [{"type": "Counted"}]},
        {"name": "B", "components": [{"type": "Counted"}]},
        {"name": "C", "children": [{"name": "D", "components": [{"type": "Counted"}]}]}]})";
    ASSERT_TRUE(world.Load("Crowd", crowd));
    EXPECT_EQ(Counted::alive, 3);
    for (const char* name : {"A", "B", "C"})
        world->DestroyImmediate(world->Find(name));
    EXPECT_EQ(Counted::alive, 3); // kept to the frame's end: code up the stack may be inside them
    ASSERT_TRUE(world.Load("Lone", R"({"objects": [{"name": "E", "components": [{"type": "Counted"}]}]})"));
    // Would be 4 if the three destroyed ones were still in memory when E woke.
    EXPECT_EQ(Counted::aliveAtAwake, 1);
    EXPECT_EQ(Counted::alive, 1);
    // The scene a load replaces goes before the new one wakes.
    ASSERT_TRUE(world.Load("Crowd", crowd));
    // The three new ones without E: a count of 4 would mean that the replaced scene was still
    // there when the new one woke.
    EXPECT_EQ(Counted::aliveAtAwake, 3);
    EXPECT_EQ(Counted::alive, 3);
}

// A panel of a panel: "set" reaches a child of a template instance nested in another template.
TEST_F(SceneTest, OverridesReachIntoTemplatesNestedInTemplates) {
    world.content().AddTemplate("Flame",
                                R"({"name": "Flame", "components": [{"type": "Lamp", "brightness": 2}]})");
    world.content().AddTemplate("Torch",
                                R"({"name": "Torch", "children": [{"template": "Flame", "name": "Wick"}]})");
    world.content().AddTemplate("Rack", R"({"name": "Rack", "children": [{"template": "Torch"}]})");
    // The key starts below the Rack instance. "Torch" is the name that the nested instance takes
    // from its own template, and "Wick" is the one that the Torch template gives its Flame
    // instance in place of "Flame". The reference reaches two templates deep and still finds an id
    // of the scene.
    ASSERT_TRUE(world.Load("Hall", R"({"objects": [
        {"template": "Rack", "set": {"Torch/Wick/Lamp.brightness": 7, "Torch/Wick/Lamp.target": {"ref": "anchor"}}},
        {"name": "Anchor", "id": "anchor"}
    ]})"));
    auto* wick = world->Find("Rack/Torch/Wick")->GetComponent<Lamp>();
    EXPECT_EQ(wick->brightness, 7);
    EXPECT_EQ(wick->target.Get(), world->Find("Anchor"));
}

// Templates may sit in folders below templates/; the file's name is the template's name, and a
// name two files share is refused with both files named.
TEST_F(SceneTest, TemplatesAreFoundByNameInFoldersBelowTheTemplatesFolder) {
    // Uses real files, because the search through folders is what is tested and templates added in
    // memory have no folder.
    const auto folder = std::filesystem::temp_directory_path() / "draskmere-template-folders-test";
    std::filesystem::create_directories(folder / "templates" / "hud" / "pages");
    std::filesystem::create_directories(folder / "templates" / "other");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Content reads the folder.
    std::ofstream(folder / "templates" / "hud" / "pages" / "Page.json") << R"({"name": "Page"})";
    std::ofstream(folder / "templates" / "hud" / "Twice.json") << R"({"name": "A"})";
    std::ofstream(folder / "templates" / "other" / "Twice.json") << R"({"name": "B"})";
    Content files(folder);
    std::string error;
    EXPECT_NE(files.Template("Page", error).json, nullptr) << error;
    // The doubled name is listed once. Listing it is no error; only asking for the template is.
    EXPECT_EQ(files.TemplateNames(), (std::vector<std::string>{"Page", "Twice"}));
    EXPECT_EQ(files.Template("Twice", error).json, nullptr);
    EXPECT_NE(error.find("\"Twice\" is used by two files"), std::string::npos) << error;
    // Joined as a path and not written as text, so that the separator is the platform's own, as in
    // the message.
    EXPECT_NE(error.find((std::filesystem::path("hud") / "Twice.json").string()), std::string::npos) << error;
    EXPECT_NE(error.find((std::filesystem::path("other") / "Twice.json").string()), std::string::npos)
        << error;
    EXPECT_EQ(files.Template("hud/Page", error).json, nullptr); // names, not paths
    std::filesystem::remove_all(folder);
}

// The text is a std::string because some scenes are put together while the test runs and are not
// literals.
struct BrokenCase {
    const char* what;
    std::string scene;
    const char* message; // must appear in the logged error
};

// A scene whose one object holds a child, which holds a child... `levels` deep.
std::string DeeplyNested(int levels) {
    // Each level opens an object and an array and is closed by "]}". Two levels give {"objects":
    // [{"name": "A", "children": [{"name": "A", "children": []}]}]}. The brackets always match, so
    // the text is refused for its depth and not for its form: 100000 levels nest 200002 deep.
    std::string text = "{\"objects\": [";
    for (int level = 0; level < levels; ++level)
        text += "{\"name\": \"A\", \"children\": [";
    for (int level = 0; level < levels; ++level)
        text += "]}";
    return text + "]}";
}

TEST_F(SceneTest, ABrokenFileIsRefusedWithANamedErrorAndTheOldSceneKeepsRunning) {
    // Messages are matched in part, so each holds just enough to show which object, component or
    // key is named. The nested wrong value puts 100 arrays below 5 outer levels. At 105 that is
    // under the limit of 128, so it parses and is refused for its type, and the message shows only
    // the first five brackets.
    const BrokenCase cases[] = {
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "object \"A\": unknown component type \"Nope\""},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "glow": 1}]}]})",
         "object \"A\", component Lamp: unknown field \"glow\""},
        {"wrong value type",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Lamp", "count": "three"}]}]}]})",
         "object \"A/B\", component Lamp: field \"count\": expected"},
        {"dangling reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "target": {"ref": "ghost"}}]}]})",
         "object \"A\", component Lamp, field \"target\": nothing suitable has the id \"ghost\""},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": 3}]})",
         "object \"A\": unknown key \"colour\""},
        {"missing template", R"({"objects": [{"template": "Nowhere"}]})", "Nowhere"},
        {"duplicate id", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
         "id \"x\" is used twice"},
        {"a choice out of range",
         R"({"objects": [{"name": "A", "components": [{"type": "Lamp", "glowing": 3}]}]})",
         "field \"glowing\": expected one of \"Steady\", \"Flicker\", \"Pulse\", got 3"},
        {"a layer out of range", R"({"objects": [{"name": "A", "layer": 40}]})",
         "object \"A\": \"layer\": expected a layer from 0 to 31, got 40"},
        {"a child that would outlive its scene",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "survivesSceneChange": true}]}]})",
         "object \"A/B\": \"survivesSceneChange\": only a root object"},
        {"a name with a slash", R"({"objects": [{"name": "A/B"}]})", "\"A/B\" cannot hold '/'"},
        {"objects nested too deep", DeeplyNested(100000), "values nest deeper than 128 levels"},
        {"a nested wrong value",
         "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Lamp\", \"count\": " +
             std::string(100, '[') + std::string(100, ']') + "}]}]}",
         "field \"count\": expected a whole number, got [[[[[...]]]]]"},
        {"an override of a child that is not there",
         R"({"objects": [{"template": "Torch", "set": {"Smoke/Lamp.count": 1}}]})",
         "object \"Torch\": \"set\" key \"Smoke/Lamp.count\": no child \"Smoke\""},
        {"an override of a component that is not there",
         R"({"objects": [{"template": "Torch", "set": {"Flame/Camera.depth": 1}}]})",
         "object \"Torch/Flame\": \"set\" key \"Flame/Camera.depth\": no component Camera there"},
        {"an override key that names no field",
         R"({"objects": [{"template": "Torch", "set": {"Flame/Lamp": 1}}]})",
         "\"set\" key \"Flame/Lamp\" must read [child path/]Type.field"},
        {"an override of a field that is not there",
         R"({"objects": [{"template": "Torch", "set": {"Flame/Lamp.glow": 1}}]})",
         "object \"Torch/Flame\", component Lamp: unknown field \"glow\""},
        {"a child position for a child that is not there",
         R"({"objects": [{"template": "Torch", "childPositions": {"Smoke": [0, 1, 0]}}]})",
         "object \"Torch\": \"childPositions\": no child \"Smoke\""},
        {"a child position that is no point",
         R"({"objects": [{"template": "Torch", "childPositions": {"Flame": "up"}}]})",
         "object \"Torch\": \"childPositions\": \"Flame\": expected"},
        {"not JSON", "{\"objects\": [", "not valid JSON"},
        {"a number too large", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
         "not valid JSON"},
    };
    // Used by the cases on overrides and child positions. They need a template that is sound
    // itself, so that only the scene is at fault.
    world.content().AddTemplate("Torch", R"({"name": "Torch", "children": [
        {"name": "Flame", "components": [{"type": "Lamp"}]}]})");
    // The scene that must outlast every refusal. Its lamp is the last one to wake if all goes
    // well, which the final check relies on.
    ASSERT_TRUE(world.Load(
        "Good", R"({"objects": [{"name": "Survivor", "components": [{"type": "Lamp", "label": "good"}]}]})"));
    for (const BrokenCase& each : cases) {
        SCOPED_TRACE(each.what);
        // Without this, a message from an earlier case could satisfy the checks of this one.
        Log::Clear();
        const std::size_t rootsBefore = world->Roots().size();
        // Broken JSON cannot even be added as a parsed document: write it as a file instead.
        if (!ParseJsonText(each.scene).Ok()) {
            const auto folder = std::filesystem::temp_directory_path() / "draskmere-scene-test";
            std::filesystem::create_directories(folder / "scenes");
            std::ofstream(folder / "scenes" / "Broken.json") << each.scene;
            Content files(folder);
            // A world of its own, because this content reads from the folder. It has no earlier
            // scene, so only the refusal and the log are checked on this path.
            World fileWorld(files);
            EXPECT_FALSE(fileWorld.LoadSceneNow("Broken"));
            std::filesystem::remove_all(folder);
        } else {
            // Replaces the scene the case before added under the same name.
            world.content().AddScene("Broken", each.scene);
            EXPECT_FALSE(world->LoadSceneNow("Broken"));
            EXPECT_EQ(world->ActiveSceneName(), "Good");
            // Catches objects that were built before the mistake was met and then left behind at
            // the top of the hierarchy.
            EXPECT_EQ(world->Roots().size(), rootsBefore);
            EXPECT_NE(world->Find("Survivor"), nullptr);
        }
        // The log's last line is printed on failure, to show what was said in place of the
        // expected message.
        EXPECT_TRUE(Log::Contains(LogLevel::Error, each.message))
            << (Log::Lines().empty() ? "" : Log::Lines().back().text);
        // Every refusal logs this as well as its cause, so a reader of the log learns which scene
        // was meant.
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "Scene \"Broken\" was not loaded"));
    }
    EXPECT_EQ(Lamp::Instance->label, "good"); // nothing half-built ever woke
}

// All that building gives an object, its components (with every field's value) and its children,
// as text; references show where they point.
std::string Describe(const GameObject& object, const std::string& indent = "") {
    const Transform& placement = object.transform();
    // The object's own values come first, then its components, then its children, each in the
    // order they are held. Two descriptions are therefore equal only if the order is the same too.
    std::string text = indent + object.Name() + " tag=" + object.Tag() + " layer=" + std::to_string(object.Layer()) +
                       " active=" + ToText(object.ActiveSelf()) + " static=" + ToText(object.MarkedStatic()) +
                       " survives=" + ToText(object.SurvivesSceneChange()) +
                       " at=" + ToText(placement.LocalPosition()) + " turned=" + ToText(placement.LocalEulerAngles()) +
                       " scale=" + ToText(placement.LocalScale()) + "\n";
    for (const auto& component : object.Components()) {
        // Looks the type up from the living component, so Describe is meant for objects whose
        // component types are all registered.
        const ComponentType* type = TypeRegistry::Global().Find(*component);
        text += indent + "  " + type->name + " enabled=" + ToText(component->Enabled()) + " " +
                RecordText(type->fields, type->fieldOwner(*component)) + "\n";
        // Targets are written as paths, since the addresses differ from copy to copy. A reference
        // that was left empty shows as "none", and the list is compared by its length alone.
        if (const auto* lamp = dynamic_cast<const Lamp*>(component.get()))
            text += indent + "  -> " + (lamp->target ? lamp->target->Path() : "none") + ", " +
                    (lamp->partner ? lamp->partner->gameObject().Path() : "none") + ", " +
                    std::to_string(lamp->others.size()) + " others\n";
    }
    // Four more spaces a level keep a child's lines apart from its parent's, so the same objects
    // nested differently give a different text.
    for (const auto& child : object.Children())
        text += Describe(*child, indent + "    ");
    return text;
}

// A null message marks a template that must build; the test takes the refusal path for any other.
struct TemplateCase {
    const char* what;
    const char* json;
    const char* message; // for a template with a mistake: what every refusal says
};

// A template is worked out once and each later copy is made from that: every copy must be what
// a scene's instance of it is (built the long way), and a mistake must be refused every time.
TEST_F(SceneTest, EveryCopyOfATemplateIsTheFirstOneAgain) {
    // The first case gives every key a value other than its default, so that a value lost in
    // copying would show. Its references run both up and down the tree, and one leads to an object
    // that starts inactive.
    const TemplateCase cases[] = {
        {"every key an object and a component take",
         R"({"name": "Post", "tag": "Light", "layer": 3, "static": true, "position": [1, 2, 3],
             "rotation": [0, 90, 0], "scale": [2, 2, 2], "id": "post",
             "components": [{"type": "Lamp", "id": "base", "glowing": "Pulse", "brightness": 0.5, "count": 4,
                             "label": "base", "offset": [0, 1, 0], "target": {"ref": "flame"},
                             "partner": {"ref": "top"}, "others": [{"ref": "post"}, {"ref": "flame/Spark"}]}],
             "children": [{"name": "Arm", "position": [0, 3, 0], "children": [
                 {"name": "Flame", "id": "flame", "active": false,
                  "components": [{"type": "Lamp", "id": "top", "enabled": false, "partner": {"ref": "base"}}],
                  "children": [{"name": "Spark", "components": [{"type": "Lamp"}, {"type": "Lamp", "count": 2}]}]}]}]})",
         nullptr},
        {"a root that outlives its scene", R"({"name": "Keeper", "survivesSceneChange": true})", nullptr},
        {"nothing but a name", R"({"name": "Bare"})", nullptr},
        {"a value of the wrong kind deep down",
         R"({"name": "Post", "children": [{"name": "Arm", "components": [{"type": "Lamp", "count": "three"}]}]})",
         "(memory) template Broken: object \"Post/Arm\", component Lamp: field \"count\": expected"},
        {"a reference to nothing",
         R"({"name": "Post", "components": [{"type": "Lamp", "target": {"ref": "ghost"}}]})",
         "object \"Post\", component Lamp, field \"target\": nothing suitable has the id \"ghost\""},
        {"an id given twice", R"({"name": "Post", "id": "x", "children": [{"name": "Arm", "id": "x"}]})",
         "id \"x\" is used twice"},
        {"a field the type does not have",
         R"({"name": "Post", "components": [{"type": "Lamp", "glow": 1}]})",
         "object \"Post\", component Lamp: unknown field \"glow\""},
        {"a layer out of range", R"({"name": "Post", "layer": 40})", "\"layer\": expected a layer from 0 to 31"},
    };
    for (const TemplateCase& each : cases) {
        SCOPED_TRACE(each.what);
        // Cases share two names, so each template replaces the one before it. "Broken" also
        // appears in one expected message, which says in which template the mistake lies.
        const std::string name = each.message ? "Broken" : "Made";
        world.content().AddTemplate(name, each.json);
        Log::Clear();
        // The pieces join to {"objects": [{"template": "Made"}]}. The load must succeed exactly
        // when the case has no message.
        ASSERT_EQ(world.Load("Long way", R"({"objects": [{"template": ")" + name + R"("}]})"), !each.message);
        if (each.message) {
            EXPECT_TRUE(Log::Contains(LogLevel::Error, each.message));
            // The first try may work the template out, while the later ones can draw on what was
            // remembered. The refusal must read the same each time.
            for (int copy = 0; copy < 3; ++copy) {
                Log::Clear();
                const std::size_t roots = world->Roots().size();
                EXPECT_EQ(world->Instantiate(name, {0, 0, 0}, Identity()), nullptr);
                EXPECT_TRUE(Log::Contains(LogLevel::Error, each.message)) << copy;
                EXPECT_EQ(world->Roots().size(), roots); // nothing half-built is left
            }
            continue;
        }
        // The last root and not the first: the "Keeper" of an earlier case survives scene changes
        // and stays in the list ahead of the newly loaded object.
        const GameObject& longWay = *world->Roots().back();
        const std::string expected = Describe(longWay);
        for (int copy = 0; copy < 3; ++copy) {
            GameObject* made = world->Instantiate(name, {0, 0, 0}, Identity());
            ASSERT_NE(made, nullptr);
            // What Instantiate itself gives every copy: "(Clone)", and the place asked for.
            made->SetName(longWay.Name());
            // Only position and rotation are put back. The scale is compared just as Instantiate
            // left it.
            made->transform().SetLocalPosition(longWay.transform().LocalPosition());
            made->transform().SetLocalRotation(longWay.transform().LocalRotation());
            EXPECT_EQ(Describe(*made), expected) << copy;
            // Gone before the next copy is made, so copies do not pile up beside the scene's own
            // instance.
            world->DestroyImmediate(made);
        }
    }
}

TEST_F(SceneTest, ATemplateAddedAgainIsBuiltFromItsNewDocument) {
    world.content().AddTemplate("Torch", R"({"name": "Torch", "components": [{"type": "Lamp", "count": 1}]})");
    // Made before the template is replaced, so that the first document has already been worked
    // out. Without this step, a stale result could not show itself.
    GameObject* first = world->Instantiate("Torch", {0, 0, 0}, Identity());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetComponent<Lamp>()->count, 1);
    world.content().AddTemplate("Torch", R"({"name": "Torch", "children": [{"name": "Flame"}],
                                             "components": [{"type": "Lamp", "count": 2}]})");
    GameObject* second = world->Instantiate("Torch", {0, 0, 0}, Identity());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<Lamp>()->count, 2);
    // The child exists only in the new document, so the whole tree was built anew and not just the
    // field values.
    EXPECT_NE(second->FindChild("Flame"), nullptr);
}

TEST_F(SceneTest, ATemplateLookedForInVainIsFoundOnceItIsAdded) {
    for (int tries = 0; tries < 2; ++tries) { // the second asks what the first found missing
        Log::Clear();
        EXPECT_EQ(world->Instantiate("Later", {0, 0, 0}, Identity()), nullptr);
        EXPECT_TRUE(Log::Contains(LogLevel::Error, "no template named \"Later\"")) << tries;
    }
    // Adding the template must also undo the remembered failure, or the name would stay missing
    // for good.
    world.content().AddTemplate("Later", R"({"name": "Later"})");
    EXPECT_NE(world->Instantiate("Later", {0, 0, 0}, Identity()), nullptr);
}

// Each Loop would hold another Loop without end, so building has to stop at some depth. The whole
// copy is then refused, and no outer part of it stays among the roots.
TEST_F(SceneTest, ATemplateThatContainsItselfIsRefused) {
    world.content().AddTemplate("Loop", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    EXPECT_EQ(world->Instantiate("Loop", {0, 0, 0}, Identity()), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "nests too deep"));
    EXPECT_TRUE(world->Roots().empty());
}

} // namespace
