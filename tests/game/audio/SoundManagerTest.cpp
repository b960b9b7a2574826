/*
 * Drives the sound effect pool through SoundRig, which puts a profile and a SoundManager on one
 * object and runs a frame to build the pool. Play takes the source at the current index, gives it
 * clip, position and pitch, and moves the index on, wrapping after the last source. A call with
 * nothing to play leaves the index where it was.
 */
#include "engine/audio/AudioSource.h"
#include "foundation/Bridge/EcsInjector.h"
#include "game/core/SoundManager.h"
#include "support/AudioRig.h"
#include "game/core/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

// The scene owns both components, so the pointers are valid only while the rig's Runtime is.
struct SoundRig : Testing::AudioRig {
    GameData* Profile = nullptr;
    SoundManager* Sounds = nullptr;

    SoundRig()
    {
        Engine::SceneObject& object = Runtime.GetScene().CreateObject("Sounds");
        Profile = &object.AddComponent<GameData>(); // no store: kept in memory
        Sounds = &object.AddComponent<SoundManager>();
        // Authoring comes after both components are added, because it links the manager to the
        // profile.
        Authoring::SetUp(object);
        Runtime.GetScene().Birth(object);
        Frame(); // starts it: the pool is made
    }
};

TEST(SoundManager, PoolOfNamedSourcesMadeAtStart)
{
    SoundRig rig;
    EXPECT_TRUE(rig.Profile->SoundsEnabled) << "a fresh profile has sounds on";
    const auto& pool = rig.Sounds->Pool();
    ASSERT_EQ(pool.size(), 32u);
    EXPECT_EQ(pool.front()->Object().Name(), "Sound Pool AudioSource #0");
    EXPECT_EQ(pool.back()->Object().Name(), "Sound Pool AudioSource #31");
    const auto& injected = EcsInjector::InjectedObjects();
    EXPECT_NE(std::find(injected.begin(), injected.end(), rig.Sounds), injected.end());
}

TEST(SoundManager, ThirtyThreeShotsReuseTheFirstSource)
{
    SoundRig rig;
    const Engine::SoundClip* shot = rig.Library.Find("ShotRifle");
    const Engine::SoundClip* boom = rig.Library.Find("ExplosionLarge");
    ASSERT_NE(shot, nullptr);
    for (int i = 0; i < 32; ++i)
        rig.Sounds->Play(shot, {static_cast<float>(i), 0.0f, 0.0f}, 1.0f);
    // Thirty-two plays use slots 0 to 31 and wrap the index back to 0. No frame runs in between,
    // so no clip has had time to end and the whole pool is busy.
    EXPECT_EQ(rig.Sounds->CurrentPoolIndex(), 0);
    const auto& pool = rig.Sounds->Pool();
    EXPECT_TRUE(std::all_of(pool.begin(), pool.end(), [](auto* source) { return source->IsPlaying(); }));

    rig.Sounds->Play(boom, {5.0f, 0.0f, -3.0f}, 0.8f);
    Engine::AudioSource& first = *pool[0];
    EXPECT_EQ(first.Clip(), boom) << "the oldest effect is cut off";
    EXPECT_FLOAT_EQ(first.Pitch(), 0.8f);
    EXPECT_EQ(first.GetTransform().Position(), glm::vec3(5.0f, 0.0f, -3.0f));
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_EQ(pool[1]->Clip(), shot);
    EXPECT_EQ(rig.Sounds->CurrentPoolIndex(), 1);
}

TEST(SoundManager, NothingToPlayDoesNotAdvanceThePool)
{
    SoundRig rig;
    ASSERT_EQ(rig.Sounds->GameData, rig.Profile) << "the scene's profile is found at authoring";
    rig.Profile->SoundsEnabled = false;
    rig.Sounds->Play(rig.Library.Find("ShotRifle"), {}, 1.0f);
    EXPECT_EQ(rig.Sounds->CurrentPoolIndex(), 0) << "sounds off: no effect and the pool stays put";
    EXPECT_FALSE(rig.Sounds->Pool()[0]->IsPlaying());
    rig.Profile->SoundsEnabled = true;

    // Sounds are on again here, so the null clip alone is the reason that nothing advances.
    rig.Sounds->Play(nullptr, {}, 1.0f);
    EXPECT_EQ(rig.Sounds->CurrentPoolIndex(), 0);

    Engine::SceneObject& object = rig.Runtime.GetScene().CreateObject("Unstarted");
    // No frame runs after this one is added, so its pool has not been made; Play has to return
    // without needing a source.
    auto& unstarted = object.AddComponent<SoundManager>();
    rig.Runtime.GetScene().Birth(object);
    unstarted.Play(rig.Library.Find("ShotLight"), {}, 1.0f); // before its pool exists
    EXPECT_EQ(unstarted.CurrentPoolIndex(), 0);
}

} // namespace
