/*
 * Tests the camera shake as a chain: Shake raises a target strength up to a maximum, each frame
 * moves the current strength towards it and then lets the target decay, and the current strength
 * scales a noise offset written to the camera's local position. ShakerRig builds the small object
 * tree and leaves starting the shaker to the first frame a test runs.
 */
#include "engine/scene/Runtime.h"
#include "foundation/Bridge/MonoProvider.h"
#include "game/core/CameraShaker.h"
#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

constexpr double Frame = VostremarTest::FrameSeconds;

struct ShakerRig {
    Engine::Runtime Runtime;
    CameraShaker* Shaker = nullptr;
    Engine::SceneObject* Camera = nullptr;

    ShakerRig()
    {
        Engine::Scene& scene = Runtime.GetScene();
        Engine::SceneObject& root = scene.CreateObject("Rig");
        Shaker = &root.AddComponent<CameraShaker>();
        Engine::SceneObject& pivot = scene.CreateObject("Pivot", &root);
        Camera = &scene.CreateObject("Camera", &pivot);
        pivot.SetActive(false); // inactive cameras are found too
        // The camera is found without a frame being run, so the tree has to be complete before
        // these two calls.
        Authoring::SetUp(root);
        scene.Birth(root);
    }
};

TEST(ShakingSettings, SawtoothSineAlongItsDirection)
{
    const ShakingSettings noise {0.5f, 2.0f, 90.0f};
    // time * 2pi = 1.0 -> fmod(1.0, 0.5) = 0 -> sin(0) = 0
    EXPECT_NEAR(glm::length(noise.Calculate(1.0f / (2.0f * 3.14159265f))), 0.0f, 1e-5f);
    // 90 degrees points along y. The sine argument climbs from 0 towards 1 and drops back; here
    // sin(0.4) is about 0.389, which the factor of 2 turns into 0.779.
    const float time = 0.2f / (2.0f * 3.14159265f); // argument 0.2 / 0.5 = 0.4 rad
    const glm::vec3 offset = noise.Calculate(time);
    EXPECT_NEAR(offset.x, 0.0f, 1e-5f);
    EXPECT_NEAR(offset.y, std::sin(0.4f) * 2.0f, 1e-4f);
    EXPECT_EQ(offset.z, 0.0f);
    EXPECT_EQ(ShakingSettings({0.0f, 5.0f, 10.0f}).Calculate(3.0f), glm::vec3(0.0f)) << "no duration, no noise";
}

TEST(CameraShaker, DefaultsAndCameraFoundUnderTheShaker)
{
    ShakerRig rig;
    ASSERT_EQ(rig.Shaker->Noises.size(), 3u);
    EXPECT_FLOAT_EQ(rig.Shaker->Noises[1].Duration, 0.33f);
    EXPECT_FLOAT_EQ(rig.Shaker->Noises[2].Direction, 185.0f);
    EXPECT_FLOAT_EQ(rig.Shaker->MaxShakingStrength, 5.0f);
    EXPECT_EQ(rig.Shaker->Camera(), rig.Camera->Handle());
}

TEST(CameraShaker, ManyShotsSaturateAtTheMaximum)
{
    ShakerRig rig;
    // Forty shots of 0.3 would add up to 12, well over the limit of 5.
    for (int i = 0; i < 40; ++i)
        rig.Shaker->Shake(0.3f);
    EXPECT_FLOAT_EQ(rig.Shaker->TargetStrength(), 5.0f);
    rig.Runtime.Frame(Frame);
    EXPECT_GT(rig.Shaker->CurrentStrength(), 0.0f);
    EXPECT_LT(rig.Shaker->TargetStrength(), 5.0f) << "the target decays every frame";
}

TEST(CameraShaker, OneFrameFollowsTheOrderOfItsSteps)
{
    ShakerRig rig;
    rig.Runtime.Frame(Frame); // starts the shaker
    rig.Shaker->Shake(2.0f);
    rig.Runtime.Frame(Frame);
    const float dt = static_cast<float>(Frame);
    // The current strength rises from 0 by the undecayed target of 2, times dt and 8, so it must
    // be updated before the target decays. With a dt of 1/60 it becomes about 0.267 and the target
    // 1.95.
    const float current = 2.0f * dt * 8.0f;
    EXPECT_NEAR(rig.Shaker->CurrentStrength(), current, 1e-5f);
    const float target = std::max(2.0f - 2.0f * dt - dt, 0.0f);
    EXPECT_NEAR(rig.Shaker->TargetStrength(), target, 1e-5f);
    const glm::vec3 expected = rig.Shaker->Calculate(current * rig.Shaker->Ratio);
    const glm::vec3 actual = rig.Camera->GetTransform().LocalPosition();
    EXPECT_NEAR(glm::length(actual - expected), 0.0f, 1e-5f);
}

TEST(CameraShaker, WithoutShakesTheOffsetComesBackToExactlyZero)
{
    ShakerRig rig;
    rig.Shaker->Shake(5.0f);
    for (int i = 0; i < 10; ++i)
        rig.Runtime.Frame(Frame);
    ASSERT_NE(rig.Camera->GetTransform().LocalPosition(), glm::vec3(0.0f)) << "the shake moves the camera";
    int frames = 0;
    for (; frames < 3000 && rig.Camera->GetTransform().LocalPosition() != glm::vec3(0.0f); ++frames)
        rig.Runtime.Frame(Frame);
    // The noise may pass through zero by chance, so three more frames must leave the camera at
    // rest.
    for (int i = 0; i < 3 && frames < 3000; ++i)
        rig.Runtime.Frame(Frame); // and it stays there
    EXPECT_EQ(rig.Shaker->TargetStrength(), 0.0f);
    EXPECT_EQ(rig.Camera->GetTransform().LocalPosition(), glm::vec3(0.0f)) << "after " << frames << " frames";
    EXPECT_LT(frames, 3000);
}

} // namespace
