/*
 * Checks that the camera's matrices and its screen rays agree with each other. ToScreen takes a
 * world point through view and projection to a pixel with y counted upwards; ScreenPointToRay goes
 * the other way, and OnGround cuts the ray with the plane y = 0 to get the point back.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Engine;

constexpr glm::vec2 Viewport(800.0f, 600.0f);

glm::vec2 ToScreen(const Camera& camera, glm::vec3 world)
{
    const glm::vec4 clip = ProjectionMatrix(camera, Viewport.x / Viewport.y) * ViewMatrix(camera) * glm::vec4(world, 1.0f);
    // Dividing by w gives -1 to 1, then 0 to 1, then pixels: the middle of the view lands on (400,
    // 300).
    return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * Viewport;
}

// The point where a ray meets the ground plane y = 0.
glm::vec3 OnGround(const Ray& ray)
{
    // Needs a ray that is not level, or this divides by zero. From height 20 straight down the
    // factor is -20 / -1 = 20.
    return ray.Origin + ray.Direction * (-ray.Origin.y / ray.Direction.y);
}

TEST(Camera, TopDownViewShowsPlusXRightAndPlusZUp)
{
    const Camera camera; // 20 units up, looking straight down
    const glm::vec2 center = ToScreen(camera, glm::vec3(0.0f));
    EXPECT_NEAR(center.x, 400.0f, 0.01f);
    EXPECT_GT(ToScreen(camera, {1.0f, 0.0f, 0.0f}).x, center.x);
    EXPECT_GT(ToScreen(camera, {0.0f, 0.0f, 1.0f}).y, center.y);
    EXPECT_NEAR(glm::distance(CameraForward(camera), glm::vec3(0.0f, -1.0f, 0.0f)), 0.0f, 1e-5f);
}

TEST(Camera, RayThroughAScreenPointHitsWhatIsDrawnThere)
{
    Camera tilted;
    tilted.Position = {3.0f, 14.0f, -8.0f};
    tilted.Rotation = glm::quat(glm::vec3(glm::radians(60.0f), glm::radians(20.0f), 0.0f));
    Camera ortho;
    ortho.Kind = Projection::Orthographic;
    ortho.OrthographicSize = 6.0f;
    for (const Camera& camera : {tilted, ortho}) {
        for (const glm::vec3 target : {glm::vec3(0.0f), glm::vec3(4.0f, 0.0f, 2.5f), glm::vec3(-3.0f, 0.0f, 1.0f)}) {
            const Ray ray = ScreenPointToRay(camera, ToScreen(camera, target), Viewport);
            EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
            EXPECT_NEAR(glm::distance(OnGround(ray), target), 0.0f, 2e-3f) << target.x << ", " << target.z;
        }
    }
}

TEST(Camera, OrthographicSizeIsHalfTheVisibleHeight)
{
    Camera camera;
    camera.Kind = Projection::Orthographic;
    camera.OrthographicSize = 5.0f;
    const Ray top = ScreenPointToRay(camera, {400.0f, 600.0f}, Viewport);
    const Ray right = ScreenPointToRay(camera, {800.0f, 300.0f}, Viewport);
    EXPECT_NEAR(OnGround(top).z, 5.0f, 1e-4f);
    // Half the width follows from the aspect ratio: 5 * 800 / 600 is about 6.67.
    EXPECT_NEAR(OnGround(right).x, 5.0f * 800.0f / 600.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(top.Direction, right.Direction), 0.0f, 1e-6f) << "parallel rays";
}

TEST(Camera, BadLensAndEmptyViewportDegradeToSaneValues)
{
    Camera camera;
    // A NaN angle, near beyond far, a zero quaternion and, below, a zero aspect and viewport: the
    // results must still be finite.
    camera.FieldOfViewDegrees = std::nanf("");
    camera.NearClip = 10.0f;
    camera.FarClip = 1.0f;
    camera.Rotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
    const glm::mat4 m = ProjectionMatrix(camera, 0.0f) * ViewMatrix(camera);
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(std::isfinite(m[i / 4][i % 4]));
    const Ray ray = ScreenPointToRay(camera, {10.0f, 10.0f}, {0.0f, 0.0f});
    EXPECT_EQ(ray.Origin, camera.Position);
    EXPECT_TRUE(std::isfinite(ray.Direction.y));
}

} // namespace
