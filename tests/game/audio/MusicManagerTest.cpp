/*
 * Checks the music on a simulated runtime: scene loads choose between a menu and a game playlist,
 * while frames fade, pitch and advance the tracks. MusicRig registers three scenes through one
 * builder, and only the menu's build adds the music object. The tests load scenes, run frames and
 * then read the playlists through MusicManager::Instance, so a load is followed by a frame before
 * its result is checked.
 */
#include "engine/audio/AudioSource.h"
#include "foundation/Bridge/MonoProvider.h"
#include "support/AudioRig.h"
#include "game/audio/MusicManager.h"
#include "game/audio/MusicPlaylist.h"
#include "game/core/GameData.h"
#include "game/assembly/GameScenes.h"
#include "game/core/GameSpeed.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Zelvorin;
using namespace Zelvorin::Vostremar;

// Three scenes like the game's: each has a GameSpeed; the menu also brings the music object.
struct MusicRig : Testing::AudioRig {
    std::vector<const Engine::SoundClip*> MenuTracks = Clips({"ShotLight", "ShotRifle"});
    std::vector<const Engine::SoundClip*> GameTracks = Clips({"ShotHeavy", "ShotRail", "ShotFlame"});

    MusicRig()
    {
        // The builders capture this and run again on later loads, so the rig must stay at the
        // address where it was constructed.
        for (int index : {MenuScene, GameScene, ShopScene})
            Runtime.RegisterScene(index, [this, index](Engine::Runtime& runtime) { Build(runtime, index); });
        EXPECT_TRUE(Runtime.LoadSceneNow(MenuScene));
        Frame();
    }
    void Build(Engine::Runtime& runtime, int index)
    {
        Engine::Scene& scene = runtime.GetScene();
        Engine::SceneObject& managers = scene.CreateObject("Managers");
        managers.AddComponent<GameSpeed>();
        managers.AddComponent<GameData>(); // no store: kept in memory
        if (index == MenuScene) {
            Engine::SceneObject& music = MusicManager::MakeTemplate(MenuTracks, GameTracks).Build(scene, nullptr);
            Authoring::SetUp(music);
        }
    }
    [[nodiscard]] MusicManager& Music() const { return *MusicManager::Instance; }
    [[nodiscard]] MusicPlaylist& Menu() const { return *Music().InMenuPlaylist; }
    [[nodiscard]] MusicPlaylist& Game() const { return *Music().InGamePlaylist; }
};

TEST(MusicManager, EnteringTheGameFadesTheMenuOutThenTheGameIn)
{
    MusicRig rig;
    ASSERT_NE(MusicManager::Instance, nullptr);
    EXPECT_EQ(rig.Music().CurrentPlaylist(), &rig.Menu());
    EXPECT_TRUE(rig.Menu().AudioSource->IsPlaying());
    EXPECT_FALSE(rig.Game().AudioSource->IsPlaying());
    rig.Game().PlaylistVolume = 0.4f; // where it was left last time

    ASSERT_TRUE(rig.Runtime.LoadScene(GameScene));
    rig.Frame();
    // Thirty frames are half a second, so the volume goes from 1 to about 0.5. The tolerance of
    // 0.02 covers one frame more or less, as a frame is worth 1/60, about 0.017.
    rig.Frames(30);
    EXPECT_EQ(rig.Music().CurrentPlaylist(), &rig.Menu());
    EXPECT_NEAR(rig.Menu().PlaylistVolume, 0.5f, 0.02f) << "a linear fade of one unit per real second";

    int frames = 0;
    // The other half of the fade needs about thirty frames. The cap of 120 ends the loop if the
    // switch does not come, and the check below then fails.
    while (rig.Music().CurrentPlaylist() != &rig.Game() && frames < 120) {
        rig.Frame();
        ++frames;
    }
    EXPECT_LE(frames, 32) << "the fade-out lasts at most a second";
    EXPECT_TRUE(rig.Menu().IsPaused());
    EXPECT_FALSE(rig.Game().IsPaused());
    EXPECT_TRUE(rig.Game().AudioSource->IsPlaying());
    EXPECT_FLOAT_EQ(rig.Game().PlaylistVolume, 0.4f) << "it starts at its last volume";

    // From 0.4, half a second adds 0.5 and gives 0.9; the next half second would reach 1.4, so the
    // fade stops at 1.
    rig.Frames(30);
    EXPECT_NEAR(rig.Game().PlaylistVolume, 0.9f, 0.02f);
    rig.Frames(30);
    EXPECT_FLOAT_EQ(rig.Game().PlaylistVolume, 1.0f);
    EXPECT_FLOAT_EQ(rig.Game().AudioSource->Volume(), 1.0f);
}

TEST(MusicManager, OneManagerSurvivesEveryLoadAndCopiesGo)
{
    MusicRig rig;
    MusicManager* first = MusicManager::Instance;
    const std::size_t menuObjects = rig.Runtime.GetScene().ObjectCount();
    // The menu is entered twice here, once from the shop and once from the game, and each time its
    // build makes another music object. Two extra frames leave time for the copy to go before
    // objects are counted.
    for (int index : {ShopScene, MenuScene, GameScene, MenuScene}) {
        ASSERT_TRUE(rig.Runtime.LoadScene(index));
        rig.Frame();
        rig.Frames(2);
        EXPECT_EQ(MusicManager::Instance, first);
        EXPECT_FALSE(first->IsDuplicate());
        if (index == MenuScene) {
            EXPECT_EQ(rig.Runtime.GetScene().ObjectCount(), menuObjects) << "the menu's copy of the music is gone";
        }
    }
    EXPECT_EQ(rig.Music().TargetPlaylist(), &rig.Menu()) << "the shop and the menu share the menu playlist";
    // The game scene lasted only three frames, far less than the fade-out takes, so the switch to
    // the game playlist was not reached.
    EXPECT_EQ(rig.Music().CurrentPlaylist(), &rig.Menu());
}

TEST(MusicPlaylist, MusicOffKeepsTheTrackRunningSilently)
{
    MusicRig rig;
    MusicPlaylist& menu = rig.Menu();
    ASSERT_NE(GameData::Instance, nullptr);
    GameData::Instance->MusicEnabled = false;
    rig.Frames(2);
    EXPECT_EQ(menu.AudioSource->Volume(), 0.0f);
    EXPECT_TRUE(menu.AudioSource->IsPlaying()) << "silent, not stopped";
    GameData::Instance->MusicEnabled = true;
    rig.Frame();
    EXPECT_FLOAT_EQ(menu.AudioSource->Volume(), 1.0f);
    EXPECT_TRUE(menu.AudioSource->IsPlaying());
}

TEST(MusicManager, PitchFollowsTheTimeScaleWithinHalfAndOne)
{
    MusicRig rig;
    struct Case {
        float TimeScale;
        float Pitch;
    };
    // The expected pitch is the time scale divided by 1.25 and held within 0.5 and 1: 0.9375 /
    // 1.25 = 0.75, while 0.05 gives 0.04 and is raised to 0.5, and 2.25 gives 1.8 and is cut to 1.
    const Case cases[] = {{1.25f, 1.0f}, {0.625f, 0.5f}, {0.9375f, 0.75f}, {0.05f, 0.5f}, {2.25f, 1.0f}};
    for (const Case& c : cases) {
        rig.Runtime.GetTime().SetTimeScale(c.TimeScale);
        rig.Frame();
        EXPECT_FLOAT_EQ(rig.Menu().PlaylistPitch, c.Pitch) << "time scale " << c.TimeScale;
        EXPECT_FLOAT_EQ(rig.Menu().AudioSource->Pitch(), c.Pitch) << "time scale " << c.TimeScale;
    }
}

TEST(MusicPlaylist, TracksPlayInOrderAndTheListRepeats)
{
    MusicRig rig;
    MusicPlaylist& menu = rig.Menu();
    EXPECT_EQ(menu.CurrentIndex(), 0);
    EXPECT_EQ(menu.AudioSource->Clip(), rig.MenuTracks[0]);
    std::vector<int> order;
    // The index is compared across a single frame, so each change is recorded once. Ten seconds of
    // frames bound the wait for the four changes of a two-track list.
    for (int frame = 0; frame < 600 && order.size() < 4; ++frame) {
        const int before = menu.CurrentIndex();
        rig.Frame();
        if (menu.CurrentIndex() != before)
            order.push_back(menu.CurrentIndex());
    }
    EXPECT_EQ(order, (std::vector<int> {1, 0, 1, 0})) << "a track that ends moves on, the last back to the first";
    EXPECT_EQ(menu.AudioSource->Clip(), rig.MenuTracks[0]);

    MusicPlaylist& game = rig.Game();
    const int paused = game.CurrentIndex();
    rig.Frames(120);
    EXPECT_EQ(game.CurrentIndex(), paused) << "a paused playlist does not advance";
}

TEST(MusicPlaylist, WithoutTracksItStaysSilent)
{
    Testing::AudioRig rig;
    Engine::SceneObject& object = rig.Runtime.GetScene().CreateObject("Empty");
    object.AddComponent<Engine::AudioSource>();
    auto& playlist = object.AddComponent<MusicPlaylist>();
    Authoring::SetUp(object);
    rig.Runtime.GetScene().Birth(object);
    // With an empty list both calls have nothing to start or move to, so the index must stay at 0.
    playlist.Play();
    playlist.Next();
    rig.Frames(3);
    EXPECT_FALSE(playlist.AudioSource->IsPlaying());
    EXPECT_EQ(playlist.CurrentIndex(), 0);
}

} // namespace
