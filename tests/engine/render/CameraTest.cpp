// Cameras: rays through screen points, world points on the screen, and which camera is the main one.

#include "engine/render/Camera.h"
#include "engine/EngineTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using engine::Camera;
using engine::Vector2;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        world->System<engine::UiSystem>().SetScreenSize(1280, 720);
    }
    // A camera at `position` with yaw `yawDegrees`, 90° vertical field of view.
    Camera& MakeCamera(const Vector3& position, float yawDegrees, const std::string& tag = "MainCamera") {
        engine::GameObject* object = world->CreateObject("Camera");
        object->SetTag(tag);
        object->transform().SetPosition(position);
        object->transform().SetEulerAngles({0, yawDegrees, 0});
        Camera* camera = object->AddComponent<Camera>();
        camera->fieldOfView = 90;
        return *camera;
    }
    testing_support::TestWorld world;
};

TEST_F(CameraTest, ScreenPointRaysFollowTheViewAndTheWorldsAxes) {
    // With a 90° vertical view on a 16:9 screen, the top edge is 45° up and the right edge is
    // atan(16/9) to the right; the world is left-handed, so facing north, east is to the right.
    struct Case {
        const char* what;
        float yaw;
        Vector2 point;
        Vector3 direction;
    };
    const float side = 16.0f / 9.0f;
    const Case cases[] = {
        {"centre, facing north", 0, {640, 360}, {0, 0, 1}},
        {"centre, facing east", 90, {640, 360}, {1, 0, 0}},
        {"top edge", 0, {640, 720}, glm::normalize(Vector3(0, 1, 1))},
        {"bottom edge", 0, {640, 0}, glm::normalize(Vector3(0, -1, 1))},
        {"right edge, facing north", 0, {1280, 360}, glm::normalize(Vector3(side, 0, 1))},
        {"left edge, facing east", 90, {0, 360}, glm::normalize(Vector3(1, 0, side))},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        Camera& camera = MakeCamera({3, 1.5f, -2}, each.yaw);
        const engine::Ray ray = camera.ScreenPointToRay(each.point);
        ExpectNear(glm::normalize(ray.direction), each.direction);
        // The ray starts on the near plane, in front of the camera.
        EXPECT_NEAR(glm::dot(ray.origin - Vector3(3, 1.5f, -2), camera.transform().Forward()),
                    camera.nearClip, 1e-3f);
        world->DestroyImmediate(&camera.gameObject());
    }
}

TEST_F(CameraTest, WorldToScreenPointIsTheInverseOfTheRay) {
    Camera& camera = MakeCamera({0, 1.5f, 0}, 30);
    for (const Vector2 point : {Vector2{640, 360}, Vector2{100, 650}, Vector2{1200, 20}}) {
        const engine::Ray ray = camera.ScreenPointToRay(point);
        const Vector3 onScreen = camera.WorldToScreenPoint(ray.GetPoint(7));
        EXPECT_NEAR(onScreen.x, point.x, 0.05f);
        EXPECT_NEAR(onScreen.y, point.y, 0.05f);
        EXPECT_GT(onScreen.z, 0); // in front
    }
    EXPECT_LT(
        camera.WorldToScreenPoint(camera.transform().Position() - camera.transform().Forward() * 3.0f).z, 0);
}

TEST_F(CameraTest, ATextureCameraMeasuresItsTargetNotTheScreen) {
    engine::GameObject* object = world->CreateObject("MapCamera");
    auto* camera = object->AddComponent<Camera>();
    camera->targetTexture = "Map";
    camera->targetSize = {256, 128};
    camera->Awake(); // data sets the target before Awake; here it is set after AddComponent woke it
    const engine::Texture* texture = world->System<engine::TextureLibrary>().Find("Map");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->IsRenderTarget());
    EXPECT_EQ(camera->PixelSize(), Vector2(256, 128));
    EXPECT_FLOAT_EQ(camera->Aspect(), 2);
}

TEST_F(CameraTest, TheMainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(world.world()), nullptr);
    Camera& untagged = MakeCamera({0, 0, 0}, 0, "Untagged");
    EXPECT_EQ(Camera::Main(world.world()), nullptr) << "a camera without the tag is never the main one";
    Camera& disabled = MakeCamera({0, 0, 0}, 0);
    disabled.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world.world()), nullptr);
    Camera& main = MakeCamera({0, 0, 0}, 0);
    EXPECT_EQ(Camera::Main(world.world()), &main);
    main.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(world.world()), nullptr) << "an inactive object's camera does not count";
    disabled.SetEnabled(true);
    EXPECT_EQ(Camera::Main(world.world()), &disabled);
    (void)untagged;
}

} // namespace
