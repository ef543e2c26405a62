// What a camera is given to draw: culling by view and distance, batching, and the lights each
// draw gets.

#include "engine/render/RenderScene.h"
#include "engine/EngineTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticRenderers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Vector3;

// Builds small worlds by hand and checks what RenderScene::Build hands back for one camera:
// batches of mesh draws, sprites, lights, fog and merged surfaces. The fixture makes the camera
// first; a test then places its objects and calls Build, and calls it again after a change, since
// a view is compared with the world as it stood at that call. Draws point back to their renderers,
// so names are read while those objects still exist. The second fixture reuses the first with
// merging switched on, so plain static walls come back as cut-up surface meshes instead of
// batches, and its tests count indices rather than names.
class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        world->System<engine::UiSystem>().SetScreenSize(1280, 720);
        engine::GameObject* object = world->CreateObject("Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<engine::Camera>();
        // The depths below are chosen around this limit: a mesh at z 9 is well inside it, and a
        // unit cube at z 25 is wholly beyond.
        camera->farClip = 18;
    }
    // Position and texture are set after AddComponent, so they must count when Build runs, not
    // when the renderer wakes. Meshes with the default texture share a material and so can share a
    // batch.
    engine::MeshRenderer* Mesh(const std::string& name, const Vector3& position,
                               const std::string& texture = "WallBrick") {
        engine::GameObject* object = world->CreateObject(name);
        object->transform().SetPosition(position);
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->material.texture = texture;
        return renderer;
    }
    engine::Light* AddLight(const Vector3& position, float range) {
        engine::GameObject* object = world->CreateObject("Light");
        object->transform().SetPosition(position);
        auto* light = object->AddComponent<engine::Light>();
        light->range = range;
        return light;
    }
    // Sorting makes this a check of which objects are drawn, not in what order. It reads batches
    // only, so sprites and merged surfaces never appear in the result.
    static std::vector<std::string> DrawnNames(const engine::RenderView& view) {
        std::vector<std::string> names;
        for (const auto& batch : view.batches)
            for (const auto& draw : batch.draws)
                names.push_back(draw.renderer->gameObject().Name());
        std::sort(names.begin(), names.end());
        return names;
    }
    testing_support::TestWorld world;
    // Belongs to the world; SetUp fills it in, so it is null until then.
    engine::Camera* camera = nullptr;
};

// Nine renderers sort into three outcomes: drawn, culled by the view, or passed over before the
// view is tested. Only the second kind adds to the culled count.
TEST_F(RenderSceneTest, OnlyWhatTheCameraCanSeeIsDrawn) {
    Mesh("Ahead", {0, 0, 5});
    Mesh("BeyondFar", {0, 0, 25});
    Mesh("Behind", {0, 0, -5});
    Mesh("FarLeft", {-40, 0, 5});
    Mesh("Hidden", {0, 0, 6})->SetEnabled(false);
    Mesh("Inactive", {0, 0, 7})->gameObject().SetActive(false);
    engine::MeshRenderer* otherLayer = Mesh("OtherLayer", {0, 0, 8});
    otherLayer->gameObject().SetLayer(5);
    // Clears bit 5 and leaves the others set, so of the objects here only the one on layer 5 is
    // masked out.
    camera->cullingMask = ~(1 << 5);
    // A big mesh whose centre is out of view still shows when part of it is in view.
    Mesh("BigBeside", {-10, 0, 5})->transform().SetLocalScale({16, 1, 1});
    // A turned cube under a parent stretched along z: sheared, it reaches nearer than its axes say.
    engine::GameObject* stretched = world->CreateObject("Stretched");
    // The turned unit cube has a corner 0.707 along z, which the parent stretches to 7.07, so it
    // reaches z 17.43, inside the far limit of 18. Half extents taken from the lengths of its axes
    // (3.55, 0.5, 3.55) give a sphere of radius about 5.05, which stops at z 19.45 and would
    // wrongly drop it.
    stretched->transform().SetPosition({0, 0, 24.5f});
    stretched->transform().SetLocalScale({1, 1, 10});
    engine::MeshRenderer* sheared = Mesh("Sheared", {0, 0, 0});
    // With false the child keeps its local placement, so its local origin lands on the parent at z
    // 24.5.
    sheared->gameObject().SetParent(stretched, false);
    sheared->transform().SetLocalEulerAngles({0, 45, 0});

    const engine::RenderView view = engine::RenderScene::Build(world.world(), *camera);
    EXPECT_EQ(DrawnNames(view), (std::vector<std::string>{"Ahead", "BigBeside", "Sheared"}));
    // BeyondFar, Behind and FarLeft. The disabled, inactive and masked-out meshes are not counted.
    EXPECT_EQ(view.culled, 3);
}

// The scene of the test above filed as static (walls and floors) is drawn the same; what wakes, goes
// or switches on later is followed, and a camera moved or turned finds what is there.
TEST_F(RenderSceneTest, StaticRenderersAreDrawnAsAnyOthersWhileFarOnesAreNotLookedAt) {
    // Asked for before any static object is made, so the system is in place when the renderers
    // below wake.
    world->System<engine::StaticRenderers>();
    const auto Static = [&](const std::string& name, const Vector3& position) {
        engine::GameObject* object = world->CreateObject(name);
        // The flag and the position are set before the renderer is added, so it wakes already
        // static and in its place.
        object->SetStatic(true);
        object->transform().SetPosition(position);
        object->AddComponent<engine::MeshRenderer>()->material.texture = "WallBrick";
        return object;
    };
    Static("Ahead", {0, 0, 5});
    Static("BeyondFar", {0, 0, 25});
    Static("Behind", {0, 0, -5});
    Static("FarLeft", {-40, 0, 5});
    Static("Inactive", {0, 0, 7})->SetActive(false);
    // Scaled after its renderer woke: the bounds used for drawing must include this later change.
    // Its near end is then at x -2.
    Static("BigBeside", {-10, 0, 5})->transform().SetLocalScale({16, 1, 1});
    engine::GameObject* wall = Static("Wall", {2, 0, 9});
    // Under a static parent: static too.
    engine::GameObject* room = Static("Room", {0, 0, 200});
    engine::GameObject* child = world->CreateObject("Child");
    // The child never gets the static flag itself; it counts as static through its parent. Its
    // local offset puts it at (1, 0, 204).
    child->SetParent(room, false);
    child->transform().SetLocalPosition({1, 0, 4});
    child->AddComponent<engine::MeshRenderer>();
    Mesh("Moving", {0, 0, 60})->transform().SetPosition({-1, 0, 6}); // not static: seen wherever it goes
    const auto Drawn = [&] { return DrawnNames(engine::RenderScene::Build(world.world(), *camera)); };
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Ahead", "BigBeside", "Moving", "Wall"}));

    // Three changes after a first Build: a static renderer goes, one switches on and one is new. A
    // list filed once and never updated would fail the next check.
    world->DestroyImmediate(wall);
    world->Find("Inactive")->SetActive(true);
    Static("Late", {0, 0, 3});
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Ahead", "BigBeside", "Inactive", "Late", "Moving"}));
    // A camera turned round sees what lay behind; one moved far away sees the room there.
    camera->transform().SetEulerAngles({0, 180, 0});
    // BigBeside has half extents 8, 0.5 and 0.5, so its sphere has a radius of about 8.03 and
    // reaches from z 5 back to z -3.03. The cube itself stays in front of z 4.5; the sphere test
    // may keep too much, but must not lose what is visible.
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Behind", "BigBeside"})) << "its bounding sphere reaches behind";
    // Still turned to the south, the camera sees from z 210 down to z 192, which takes in the room
    // at 200 and its child at 204.
    camera->transform().SetPosition({0, 0, 210});
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"Child", "Room"}));
}

// A negative scale on one axis reverses the turning direction of every triangle. The mark is kept
// for each draw, so a mirrored mesh still shares a batch with plain ones.
TEST_F(RenderSceneTest, AMirroredPlacementIsMarkedSoItsFacesWindTheOtherWay) {
    Mesh("Plain", {0, 0, 5});
    Mesh("Mirrored", {0, 0, 6})->transform().SetLocalScale({-1, 1, 1});
    const engine::RenderView view = engine::RenderScene::Build(world.world(), *camera);
    ASSERT_EQ(view.batches.size(), 1u);
    ASSERT_EQ(view.batches[0].draws.size(), 2u);
    EXPECT_FALSE(view.batches[0].draws[0].mirrored); // nearest first
    EXPECT_TRUE(view.batches[0].draws[1].mirrored);
}

TEST_F(RenderSceneTest, BatchesGroupByMaterialSolidFirstNearestFirst) {
    Mesh("FarBrick", {0, 0, 9});
    Mesh("NearBrick", {0, 0, 3});
    Mesh("Stone", {0, 0, 4}, "WallStone");
    // The nearest mesh of all, at z 2, so only the rule that cut-out materials go last can put it
    // at the end.
    engine::MeshRenderer* bars = Mesh("Bars", {0, 0, 2}, "WallIronGate");
    bars->material.cutout = true;
    // A fill set on one renderer is carried by its draw and does not split the batch: this one
    // sits between the bricks at z 3 and z 9.
    Mesh("BrickBar", {0, 0, 5})->SetFloat("_Fill", 0.25f);

    const engine::RenderView view = engine::RenderScene::Build(world.world(), *camera);
    ASSERT_EQ(view.batches.size(), 3u);
    EXPECT_EQ(view.batches[0].texture, "WallBrick");
    ASSERT_EQ(view.batches[0].draws.size(), 3u);
    EXPECT_EQ(view.batches[0].draws[0].renderer->gameObject().Name(), "NearBrick");
    EXPECT_EQ(view.batches[0].draws[1].fill, 0.25f);
    EXPECT_EQ(view.batches[0].draws[2].renderer->gameObject().Name(), "FarBrick");
    // A draw whose renderer never had _Fill set carries -1, which tells it apart from a real fill
    // of 0.
    EXPECT_EQ(view.batches[0].draws[0].fill, -1);
    EXPECT_TRUE(view.batches.back().cutout) << "cut-out materials come after every solid one";
}

TEST_F(RenderSceneTest, EachDrawGetsTheNearestLightsThatReachIt) {
    engine::MeshRenderer* wall = Mesh("Wall", {0, 0, 5});
    // Its reach spans z 17 to 23, so it crosses the far limit at 18 and counts as in view, yet it
    // is 15 units from the wall.
    AddLight({0, 0, 20}, 3); // in view but cannot reach the wall
    // Distances to the wall grow from 0.5 for the first to about 2.75 for the last, all within the
    // range of 4, so the limit on lights for each draw has to choose among them.
    for (int i = 0; i < 10; ++i)
        AddLight({0.5f, 0, 5.0f + 0.3f * static_cast<float>(i)}, 4); // ten near it
    AddLight({0, 0, 3}, 4)->SetEnabled(false);

    const engine::RenderView view = engine::RenderScene::Build(world.world(), *camera);
    ASSERT_EQ(view.batches.size(), 1u);
    const engine::DrawLights& lights = view.batches[0].draws[0].lights;
    ASSERT_EQ(lights.count, engine::kMaxLightsPerDraw);
    float last = 0;
    for (std::size_t i = 0; i < lights.count; ++i) {
        // A draw holds indices into its own view's light list, so they mean nothing against a view
        // from another Build.
        const float distance =
            glm::distance(view.lights[lights.index[i]].position, wall->transform().Position());
        EXPECT_GE(distance, last) << "nearest first";
        EXPECT_LT(distance, 5.0f + 0.3f * 8) << "the two farthest of the ten are left out";
        last = distance;
    }
    // An unlit material takes no lights even with ten in reach. The change shows only in a new
    // Build; the view above keeps its lights.
    wall->material.unlit = true;
    EXPECT_EQ(engine::RenderScene::Build(world.world(), *camera).batches[0].draws[0].lights.count, 0);
}

// With no settings object in the world, fog is off. Once one exists, Build takes the values its
// fields hold at that moment.
TEST_F(RenderSceneTest, FogAndAmbientComeFromTheScenesSettings) {
    const engine::RenderView plain = engine::RenderScene::Build(world.world(), *camera);
    EXPECT_FALSE(plain.fog);
    auto* settings = world->CreateObject("Settings")->AddComponent<engine::RenderSettings>();
    settings->fog = true;
    settings->fogStart = 4;
    settings->fogEnd = 12;
    settings->ambientColor = {0.5f, 0.4f, 0.3f, 1};
    const engine::RenderView fogged = engine::RenderScene::Build(world.world(), *camera);
    EXPECT_TRUE(fogged.fog);
    EXPECT_EQ(fogged.fogEnd, 12);
    EXPECT_EQ(fogged.ambient, settings->ambientColor);
}

TEST_F(RenderSceneTest, SpritesFaceTheCameraAndDrawFarthestFirst) {
    camera->transform().SetEulerAngles({0, 90, 0}); // facing east
    // The near sprite is made first, so creation order would give the wrong answer. Farthest first
    // lets nearer sprites blend over those behind them.
    for (const auto& [name, x] : {std::pair{"Near", 3.0f}, std::pair{"Far", 9.0f}}) {
        engine::GameObject* object = world->CreateObject(name);
        object->transform().SetPosition({x, 0, 0});
        auto* sprite = object->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = "Rat";
        sprite->facing = engine::SpriteFacing::Upright;
        sprite->size = {2, 1};
    }
    const engine::RenderView view = engine::RenderScene::Build(world.world(), *camera);
    ASSERT_EQ(view.sprites.size(), 2u);
    EXPECT_EQ(view.sprites[0].renderer->gameObject().Name(), "Far");
    // The quad's own +x (its width) lies across the view: towards the south when facing east.
    const Vector3 across = Vector3(view.sprites[0].model[0]);
    EXPECT_NEAR(across.x, 0, 1e-4f);
    // The first column of the model matrix is where the quad's local +x goes, scaled by the width:
    // facing east, right is -z, and a width of 2 gives (0, 0, -2).
    EXPECT_NEAR(across.z, -2, 1e-4f);
}

TEST_F(RenderSceneTest, ACameraDrawingIntoATextureDrawsOnlyWhileItsPictureIsOnTheScreen) {
    auto* mapCamera = world->CreateObject("Map Camera")->AddComponent<engine::Camera>();
    mapCamera->targetTexture = "Map";
    engine::GameObject* canvasObject = world->CreateObject("Canvas");
    // The same size as the screen set in SetUp, so one canvas unit is one pixel and the offsets
    // below can be read as pixels.
    canvasObject->AddComponent<engine::Canvas>()->referenceResolution = {1280, 720};
    engine::GameObject* pictureObject = world->CreateObject("Picture", canvasObject);
    auto* rect = pictureObject->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {600, 600};
    auto* picture = pictureObject->AddComponent<engine::RawImage>();
    picture->texture = "Map";
    struct Case {
        const char* what;
        engine::Vector2 position;
        float alpha;
        bool shotAsks;
        bool drawn;
    };
    for (const Case& c : {
             Case{"on the screen", {0, 0}, 1, false, true},
             Case{"half slid in from above", {0, 500}, 1, false, true},
             Case{"slid off the screen, as a closed page is", {0, 2000}, 1, false, false},
             Case{"see-through", {0, 0}, 0, false, false},
             Case{"off the screen while a shot asks for it", {0, 2000}, 1, true, true},
         }) {
        // The cases share one picture, so each sets both position and alpha and nothing carries
        // over from the case before. An offset of 2000 is more than the screen's 720 and the
        // picture's 600 together, so no part of it can show.
        rect->SetAnchoredPosition(c.position);
        picture->color.w = c.alpha;
        const engine::UiSystem& ui = world->System<engine::UiSystem>();
        std::set<std::string> shown = ui.ShownTextures(ui.DrawList());
        // A shot's request is simply added to the names the UI shows; Cameras makes no difference
        // between the two.
        if (c.shotAsks) shown.insert("Map");
        const std::vector<engine::Camera*> cameras = engine::RenderScene::Cameras(world.world(), shown);
        // Counting, rather than searching, also catches a camera listed twice.
        EXPECT_EQ(std::ranges::count(cameras, mapCamera), c.drawn ? 1 : 0) << c.what;
        ASSERT_FALSE(cameras.empty());
        EXPECT_EQ(cameras.back(), camera) << c.what << ": the screen's camera draws whatever the UI shows";
    }
}

// Whoever wants an overlay to stay must ask for it again in each frame.
TEST_F(RenderSceneTest, OverlaysLastUntilTheNextFrameBegins) {
    auto& overlay = world->System<engine::ScreenOverlay>();
    overlay.Draw({0, 0, 0, 0.5f});
    EXPECT_EQ(overlay.Draws().size(), 1u);
    world.Frames(1);
    EXPECT_TRUE(overlay.Draws().empty()) << "asked for before the frame, so gone when it starts";
}

} // namespace

// The window's merged walls: static walls, floors and ceilings become one mesh a grid square, cut into
// squares of a unit; faces lying against each other are left out, and the mesh follows what is switched
// off, on or destroyed.
class MergedSurfacesTest : public RenderSceneTest {
protected:
    void SetUp() override {
        // The base goes first: it registers the types and creates the camera that is moved below.
        RenderSceneTest::SetUp();
        world->System<engine::StaticRenderers>().SetMergeSurfaces(true);
        // In the grid square of the walls below: they are cut into unit squares.
        camera->transform().SetPosition({4, 0, 1});
    }
    // The static flag and the scale arrive after the renderer has woken, so merging must go by the
    // state at Build. At the default scale, walls whose centres are 4 apart touch exactly.
    engine::GameObject* Wall(const std::string& name, const Vector3& position, const Vector3& scale = {4, 4, 4}) {
        engine::MeshRenderer* renderer = Mesh(name, position);
        renderer->gameObject().SetStatic(true);
        renderer->transform().SetLocalScale(scale);
        return &renderer->gameObject();
    }
    // Each merged face of 4 × 4 units is 16 squares of two triangles.
    static std::size_t MergedFaces(const engine::RenderView& view, float faceArea = 16) {
        std::size_t indices = 0;
        for (const engine::SurfaceDraw& draw : view.surfaces)
            indices += draw.mesh->parts[draw.part].indexCount;
        return static_cast<std::size_t>(std::lround(static_cast<float>(indices) / (faceArea * 6)));
    }
    engine::RenderView View() { return engine::RenderScene::Build(world.world(), *camera); }
};

// Each of the other objects breaks one condition for merging and must come back as an ordinary
// draw, so nothing is lost or drawn twice.
TEST_F(MergedSurfacesTest, OnlyPlainStaticFlatSurfacesAreMerged) {
    Wall("Wall", {4, 0, 6});
    Wall("Floor", {4, -2, 2}, {4, 1, 4})->GetComponent<engine::MeshRenderer>()->mesh = engine::MeshShape::Plane;
    const auto Other = [&](const std::string& name, const Vector3& position) {
        return Wall(name, position)->GetComponent<engine::MeshRenderer>();
    };
    // Bars and Glowing stand flush against the wall, at x 6 and x 2. The wall still keeps all six
    // faces, because neither of them is merged.
    Other("Bars", {8, 0, 6})->material.cutout = true;
    Other("Glowing", {0, 0, 6})->material.unlit = true;
    Other("Tiled", {8, 0, 12})->material.textureScale = {2, 1};
    Other("Bar", {0, 0, 12})->SetFloat("_Fill", 0.5f);
    Other("Ball", {4, 4, 12})->mesh = engine::MeshShape::Sphere;
    Mesh("Moving", {4, 0, 3}); // not static
    const engine::RenderView view = View();
    EXPECT_EQ(DrawnNames(view), (std::vector<std::string>{"Ball", "Bar", "Bars", "Glowing", "Moving", "Tiled"}));
    ASSERT_EQ(view.surfaces.size(), 2u) << "the wall's brick and the floor's: one part each";
    EXPECT_EQ(MergedFaces(view), 7u) << "the cube's six faces and the plane's one (only merged walls cover)";
    for (const engine::SurfaceDraw& draw : view.surfaces)
        for (const engine::StaticVertex& vertex : draw.mesh->vertices) {
            // However finely a face is cut, its texture coordinates stay within one copy of the
            // texture.
            EXPECT_GE(vertex.uv.x, 0.0f);
            EXPECT_LE(vertex.uv.x, 1.0f);
            EXPECT_GE(vertex.uv.y, 0.0f);
            EXPECT_LE(vertex.uv.y, 1.0f);
        }
}

// The walls span x -2 to 2, 2 to 6 and 6 to 10, so they share the planes at x 2 and x 6. Both
// faces of a touching pair are dropped: 18 faces less 4 is 14.
TEST_F(MergedSurfacesTest, FacesBetweenWallsAreLeftOutUntilTheWallBesideGoes) {
    engine::GameObject* left = Wall("Left", {0, 0, 6});
    Wall("Right", {4, 0, 6});
    engine::GameObject* beyond = Wall("Beyond", {8, 0, 6}); // in the next grid square
    EXPECT_EQ(MergedFaces(View()), 3u * 6 - 4) << "two pairs of faces lie against each other";
    left->SetActive(false);
    // Only the pair at x 6 is still hidden: 12 faces less 2 is 10.
    EXPECT_EQ(MergedFaces(View()), 2u * 6 - 2) << "the middle wall's left face shows again";
    left->SetActive(true);
    EXPECT_EQ(MergedFaces(View()), 3u * 6 - 4);
    world->DestroyImmediate(beyond);
    EXPECT_EQ(MergedFaces(View()), 2u * 6 - 2) << "across the grid square's edge too";
    // Disabling the renderer must work like switching off the whole object: only the middle wall
    // is left, with all six faces.
    left->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    EXPECT_EQ(MergedFaces(View()), 6u);
    // Spans x -6 to -2 and touches the disabled wall at x -2, yet both remaining walls show all
    // their faces.
    Wall("Late", {-4, 0, 6});
    EXPECT_EQ(MergedFaces(View()), 12u) << "the disabled wall neither shows nor covers";
}

// Every triangle winds clockwise seen from outside, as the renderer's culling wants, a mirrored wall's
// too; a face is cut into squares of at most a unit that cover it.
TEST_F(MergedSurfacesTest, MergedFacesWindOutwardsAndAreCutIntoUnitSquares) {
    // The negative scale checks that a mirrored wall has its winding turned back, and the height
    // of 2.5 that a side which is not a whole number of units is cut into equal strips of at most
    // one.
    for (const Vector3 scale : {Vector3{4, 4, 4}, Vector3{-4, 4, 4}, Vector3{4, 2.5f, 4}}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale.x << "," << scale.y << "," << scale.z);
        engine::GameObject* wall = Wall("Wall", {4, 0, 6}, scale);
        const engine::RenderView view = View();
        ASSERT_EQ(view.surfaces.size(), 1u);
        const engine::StaticMesh& mesh = *view.surfaces[0].mesh;
        std::size_t triangles = 0;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const engine::StaticVertex& a = mesh.vertices[mesh.indices[i]];
            const engine::StaticVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const engine::StaticVertex& c = mesh.vertices[mesh.indices[i + 2]];
            // Clockwise seen from outside in the world's left-handed axes: (b - a) × (c - a), taken as
            // right-handed arithmetic, comes out along the outward normal.
            EXPECT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0);
            // Taking away the wall's centre makes the point relative to the wall, so a positive
            // dot product means the normal points outwards.
            const Vector3 center = (a.position + b.position + c.position) / 3.0f - Vector3(4, 0, 6);
            EXPECT_GT(glm::dot(center, a.normal), 0) << "the normal points out of the wall";
            // The longest side of a triangle in a unit square is its diagonal, the root of 2; the
            // small addition allows for rounding.
            EXPECT_LE(glm::distance(a.position, b.position), std::sqrt(2.0f) + 1e-4f);
            EXPECT_LE(glm::distance(a.position, c.position), std::sqrt(2.0f) + 1e-4f);
            ++triangles;
        }
        // 4 × 4 faces: 16 squares; 4 × 3 (2.5 cut into 3): 12.
        const std::size_t squares = scale.y == 4 ? 6 * 16 : 2 * 16 + 4 * 12;
        // Two triangles a square: 192 for the full cubes, 160 for the lower wall.
        EXPECT_EQ(triangles, squares * 2);
        // The next case puts its wall in the same place, so this one must go or both would be
        // counted.
        world->DestroyImmediate(wall);
    }
}

// Farther grid squares are cut coarser: their squares cover few pixels, and small triangles cost;
// a wall a lamp reaches is cut twice as fine as others as far away, so its pool of light keeps its shape.
TEST_F(MergedSurfacesTest, FartherWallsAreCutCoarserUnlessALampReachesThem) {
    // From here the expected squares are 1 unit wide for the wall at z 6, 2 units at z 10 and 4
    // units at z 17, where the lamp brings them back to 2.
    camera->transform().SetPosition({4, 0, 0});
    const struct {
        float z;
        bool lamp;             // a lamp of range 3 just in front of the wall
        std::size_t triangles; // of the cube's six 4 × 4 faces
    } cases[] = {{6, false, 6 * 16 * 2}, {10, false, 6 * 4 * 2}, {17, false, 6 * 1 * 2}, {17, true, 6 * 4 * 2}};
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "wall at z " << each.z << (each.lamp ? " with a lamp" : ""));
        // The wall's front face is 2 units before its centre, so the lamp hangs half a unit in
        // front of it, well within its range of 3.
        engine::Light* lamp = each.lamp ? AddLight({4, 0, each.z - 2.5f}, 3) : nullptr;
        engine::GameObject* wall = Wall("Wall", {4, 0, each.z});
        const engine::RenderView view = View();
        ASSERT_EQ(view.surfaces.size(), 1u);
        // Three indices a triangle: 576, 144, 36 and 144 in the order of the cases.
        EXPECT_EQ(view.surfaces[0].mesh->indices.size(), each.triangles * 3);
        world->DestroyImmediate(wall);
        if (lamp) world->DestroyImmediate(&lamp->gameObject());
    }
}
