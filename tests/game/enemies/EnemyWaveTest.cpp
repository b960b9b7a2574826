/*
 * Tests when, where and how often waves spawn enemies, and which wave schedules are refused.
 * Marker templates stand in for enemies: each spawned object records its handle and the real time
 * in a static list, which the tests read after driving frames. The run clock in the session is
 * separate from real time and is moved by the rig. The last test joins the real systems and
 * content in a run that goes from spawn to bite to death.
 */
#include "engine/scene/Scene.h"
#include "foundation/Bridge/EntityProvider.h"
#include "foundation/Bridge/TransformEx.h"
#include "game/assembly/EcsStartup.h"
#include "game/core/ItemComponents.h"
#include "foundation/Content/ContentFile.h"
#include "game/enemies/EnemyCatalogue.h"
#include "support/EnemyRig.h"
#include "game/enemies/EnemyWaveManager.h"
#include "support/FrameStep.h"
#include "support/ShippedContent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace EnemyTests;

// Marks what a wave spawned: every spawn is recorded with the frame's real time.
struct Spawned final : Engine::Component {
    // Shared by all tests in the program, so WaveRig empties it first. Handles are stored because
    // a spawned object may be gone by the time it is looked up.
    static inline std::vector<std::pair<Engine::ObjectHandle, float>> All;

protected:
    void Awake() override { All.push_back({Object().Handle(), GetTime().RealtimeSinceStart()}); }
};

Engine::Template Marker(const char* name)
{
    // The lambda copies just the pointer, so the name has to outlive the template; the string
    // literals used here do.
    return {name, [name](Engine::Scene& scene, Engine::SceneObject* parent) -> Engine::SceneObject& {
                Engine::SceneObject& object = scene.CreateObject(name, parent);
                object.AddComponent<Spawned>();
                return object;
            }};
}

std::shared_ptr<Wave> MakeWave(float delay, WaveGroup group)
{
    auto wave = std::make_shared<Wave>();
    wave->Delay = delay;
    // Groups are written by position: template, count, seconds between spawns, whether all share
    // one place, and the scatter around it.
    wave->Groups.push_back(std::move(group));
    return wave;
}

// The manager with a player object at (100, 0, 50); the run clock is moved by hand.
struct WaveRig : EnemyRig {
    Engine::SceneObject* Player = nullptr;
    EnemyWaveManager* Manager = nullptr;

    WaveRig()
    {
        // Entries left by an earlier test would add to the counts and hold handles from a scene
        // that no longer exists.
        Spawned::All.clear();
        // An empty system list: these tests need the world but run nothing in it.
        Start<>();
        Engine::Scene& scene = Runtime.GetScene();
        Player = &scene.CreateObject("Player");
        // Away from the origin, so that placing a wave around the world's centre instead of the
        // player would show.
        Player->GetTransform().SetPosition({100.0f, 0.0f, 50.0f});
        scene.Birth(*Player);
    }
    void AddManager(std::vector<SessionWave> waves, std::shared_ptr<const Wave> fallback = {})
    {
        Engine::SceneObject& object = Runtime.GetScene().CreateObject("Waves");
        Manager = &object.AddComponent<EnemyWaveManager>();
        // The fields are filled before Birth, so the manager comes to life with its player,
        // session and waves in place.
        Manager->PlayerObject = Player->Handle();
        Manager->GameSession = Session;
        Manager->Waves = std::move(waves);
        Manager->FallbackWave = std::move(fallback);
        Runtime.GetScene().Birth(object);
    }
    void Frames(int count, double seconds = Frame)
    {
        for (int i = 0; i < count; ++i) {
            Runtime.Frame(seconds);
            // The clock moves after the runtime's frame, so a frame sees the time of those before
            // it. A time scale of 0.5 halves the advance, while a scale above 1 does not speed it
            // up.
            Session->UnscaledTime += static_cast<float>(seconds) * std::min(Runtime.GetTime().TimeScale(), 1.0f);
        }
    }
    [[nodiscard]] std::size_t Count() const { return Spawned::All.size(); }
};

TEST(EnemyWaveManager, ScheduledWavesStartOnTheRunClock)
{
    WaveRig rig;
    rig.AddManager({{0.0f, MakeWave(0.0f, {Marker("First"), 1, 0.0f, false, 0.0f})},
                    {2.0f, MakeWave(0.0f, {Marker("Later"), 1, 0.0f, false, 0.0f})}});
    rig.Frames(2);
    EXPECT_EQ(rig.Count(), 1u) << "a start time of 0 spawns in the first frames";
    // The two frames below bypass Frames, which would move the clock itself. Five seconds of real
    // time pass, more than the 2 second start of the later wave.
    rig.Session->State = GameSessionState::LoseScreen; // the clock stands still
    rig.Runtime.Frame(5.0);
    rig.Runtime.Frame(Frame);
    EXPECT_EQ(rig.Count(), 1u) << "real time alone does not start the schedule";
    // Together with the first two frames the run clock reaches 127 sixtieths, about 2.12 seconds,
    // just past the start time.
    rig.Frames(125);
    EXPECT_EQ(rig.Count(), 2u);
}

TEST(EnemyWaveManager, GroupsInOnePlaceClusterOnTheRing)
{
    WaveRig rig;
    rig.AddManager({{0.0f, MakeWave(0.0f, {Marker("Pack"), 8, 0.0f, true, 2.0f})}});
    rig.Frames(2);
    ASSERT_EQ(rig.Count(), 8u);
    glm::vec3 centre {0.0f};
    // Dividing each position by the 8 spawns before adding yields their average.
    for (const auto& [handle, time] : Spawned::All)
        centre += handle.Get()->GetTransform().Position() / 8.0f;
    const float fromPlayer = glm::distance(centre, rig.Player->GetTransform().Position());
    // The shared spot lies 30 to 40 units from the player. The average of points within 2 units of
    // it lies within 2 units too, hence 28 to 42.
    EXPECT_GT(fromPlayer, 30.0f - 2.0f);
    EXPECT_LT(fromPlayer, 40.0f + 2.0f);
    for (const auto& [handle, time] : Spawned::All) {
        const glm::vec3 p = handle.Get()->GetTransform().Position();
        // Up to 2 units from the enemy to the spot and 2 more from the spot to the average make 4.
        EXPECT_LE(glm::distance(p, centre), 4.0f) << "all within the scatter of one spot";
        EXPECT_FLOAT_EQ(p.y, 0.0f) << "at the player's height";
    }
}

TEST(EnemyWaveManager, DelayIsRealTimeAndCooldownIsGameTime)
{
    WaveRig rig;
    rig.AddManager({{0.0f, MakeWave(5.0f, {Marker("Late"), 3, 0.5f, false, 0.0f})}});
    // Half speed separates the clocks: a delay in game time would last 10 real seconds, and a
    // cooldown in real time would last 0.5.
    rig.Runtime.GetTime().SetTimeScale(0.5f);
    // 299 frames are 4.98 seconds, just short of the delay; the three after them bring it to 5.03.
    rig.Frames(299, VostremarTest::FrameSeconds);
    EXPECT_EQ(rig.Count(), 0u);
    rig.Frames(3, VostremarTest::FrameSeconds);
    ASSERT_EQ(rig.Count(), 1u) << "5 real seconds, whatever the time scale";
    // 140 frames are 2.33 real seconds, room for the two gaps of one second each.
    rig.Frames(140, VostremarTest::FrameSeconds);
    ASSERT_EQ(rig.Count(), 3u);
    EXPECT_NEAR(Spawned::All[1].second - Spawned::All[0].second, 1.0f, 0.05f) << "0.5 s of game time at half speed";
    EXPECT_NEAR(Spawned::All[2].second - Spawned::All[1].second, 1.0f, 0.05f);
}

TEST(EnemyWaveManager, FallbackRepeatsOnlyAfterTheLastScheduledWave)
{
    WaveRig rig;
    // The later wave needs half a second between its two enemies, which keeps it busy after its
    // start at 1 second.
    rig.AddManager({{0.0f, MakeWave(0.0f, {Marker("Early"), 1, 0.0f, false, 0.0f})},
                    {1.0f, MakeWave(0.0f, {Marker("Late"), 2, 0.5f, false, 0.0f})}},
                   MakeWave(0.0f, {Marker("Fallback"), 1, 1.0f, false, 0.0f}));
    // Counts by object name; the comparison adds 1 for a match and 0 otherwise.
    auto fallbacks = [] {
        int count = 0;
        for (const auto& [handle, time] : Spawned::All)
            count += handle.Get()->Name() == "Fallback";
        return count;
    };
    // 80 frames are 1.33 seconds: the later wave has placed its first enemy and waits until about
    // 1.5 for the second.
    rig.Frames(60 + 20);
    EXPECT_EQ(fallbacks(), 0) << "the later wave is still spawning";
    // Five more seconds at one fallback enemy per second leave a margin over the four required.
    rig.Frames(60 * 5);
    EXPECT_GE(fallbacks(), 4) << "then the fallback wave repeats";
    // The two scheduled waves; repeats of the fallback do not raise this number.
    EXPECT_EQ(rig.Manager->FinishedRoutines(), 2);
}

TEST(EnemyWaveManager, StopsWhenThePlayerIsGone)
{
    WaveRig rig;
    // With an empty schedule there is no last wave to wait for.
    rig.AddManager({}, MakeWave(0.0f, {Marker("Fallback"), 1, 0.2f, false, 0.0f}));
    rig.Frames(30);
    const std::size_t before = rig.Count();
    EXPECT_GT(before, 0u) << "no schedule: the fallback starts at once";
    rig.Runtime.GetScene().Destroy(*rig.Player);
    rig.Frames(60);
    // One spawn that was already due is tolerated; at 0.2 seconds each, a running fallback would
    // add about five in this second.
    EXPECT_LE(rig.Count(), before + 1);
    EXPECT_FALSE(rig.Manager->Object().ActiveSelf());
}

TEST(WaveSchedule, TheGamesScheduleGrowsAndNeverStops)
{
    const WaveSchedule& schedule = VostremarTest::ShippedContent().Waves;
    // An assertion, since a schedule without a fallback would run out after its last wave.
    ASSERT_NE(schedule.FallbackWave, nullptr);
    int firstFive = 0;
    int secondFive = 0;
    float last = 0.0f;
    for (const SessionWave& wave : schedule.Waves) {
        int count = 0;
        for (const WaveGroup& group : wave.Wave->Groups)
            count += group.Count;
        (wave.StartTime < 300.0f ? firstFive : secondFive) += count;
        last = std::max(last, wave.StartTime);
    }
    EXPECT_GT(secondFive, 2 * firstFive) << "the pressure grows";
    // A last start at minute nine or later is taken to cover the tenth minute.
    EXPECT_GE(last, 540.0f) << "the schedule covers the first ten minutes";
}

// `count` waves of `groups` groups of Count enemies each.
std::string ManyWaves(int count, int groups, int enemies)
{
    std::string text;
    // The wave's index doubles as its start time, so the times ascend and stay small. With zero
    // groups a wave consists of its header and time alone, which lets the number of waves be
    // tested by itself.
    for (int wave = 0; wave < count; ++wave) {
        text += "[[wave]]\nStartTime = " + std::to_string(wave) + "\n";
        for (int group = 0; group < groups; ++group)
            text += "[[wave.group]]\nTemplate = \"Zombie\"\nCount = " + std::to_string(enemies) + "\n";
    }
    return text;
}

TEST(WaveSchedule, BadEntriesAreContentErrors)
{
    struct Case {
        std::string Text;
        std::string Error; // a part of the message
    };
    // The limits are crossed by the smallest excess: 33 groups and 257 waves. For the total,
    // wave[0] holds 32 times 500, or 16000 enemies. Groups 0 to 7 of wave[1] bring it to exactly
    // 20000, so group[8] is the one named. The fallback row would place 500 enemies in half a
    // second, over and over.
    const Case cases[] = {
        {"[[wave]]\nStartTime = 0\n[[wave.group]]\nTemplate = \"Dragon\"\nCount = 1\n", "unknown enemy template"},
        {"[[wave]]\nStartTime = 0\n[[wave.group]]\nTemplate = \"Zombie\"\nCount = -2\n", "'wave[0].group[0].Count': must lie in [0, 500]"},
        {"[[wave]]\nStartTime = 0\n[[wave.group]]\nTemplate = \"Zombie\"\nCount = 2147483647\nCooldown = 0\n",
         "'wave[0].group[0].Count': must lie in [0, 500]"},
        {"[[wave]]\nStartTime = -5\n", "'wave[0].StartTime': must lie in [0, 36000]"},
        {"[[wave]]\nStartTime = inf\n", "'wave[0].StartTime': must be a finite number"},
        {"TimeOffset = inf\n", "'TimeOffset': must be a finite number"},
        {"TimeOffset = 1e30\n", "'TimeOffset': must lie within +-1000000"},
        {"[[wave]]\nStartTime = 0\nDelay = nan\n", "'wave[0].Delay': must be a finite number"},
        {"[fallback]\nDelay = 1\n", "'fallback.group': the fallback wave needs at least one group"},
        {"[fallback]\n[[fallback.group]]\nTemplate = \"Zombie\"\nCount = 500\nCooldown = 0.001\n",
         "'fallback.Delay': the fallback wave repeats without end"},
        {ManyWaves(1, 33, 1), "'wave[0].group': holds 33 blocks; at most 32 are read"},
        {ManyWaves(257, 0, 0), "'wave': holds 257 blocks; at most 256 are read"},
        {ManyWaves(2, 32, 500), "'wave[1].group[8].Count': the schedule holds more than 20000 enemies"},
        {"[[wave]]\nStartTime = 0\n[[wave.group]]\nTemplate = \"Zombie\"\nCont = 3\nCount = 1\n",
         "waves.toml:5: field 'wave[0].group[0].Cont': unknown key (the nearest known key is 'Count')"},
    };
    for (const Case& c : cases) {
        // Stays in place if the text is accepted, so the search below fails and prints it.
        std::string message = "no error";
        try {
            (void)WaveSchedule::Read(ContentFile::Parse(c.Text, "waves.toml").Root(), VostremarTest::ShippedContent().Enemies);
        } catch (const ContentError& error) {
            message = error.what();
        }
        EXPECT_NE(message.find(c.Error), std::string::npos) << message << "\nexpected: " << c.Error;
    }
}

} // namespace

namespace {

using namespace EnemyTests;

// The character as the enemies see it: a Player entity with health at its object's pose.
class TestPlayer final : public EntityProvider {
protected:
    // Fills the entity with what the enemy systems look for in a player: a pose, the scene object,
    // the Player mark and health.
    void OnInjected(Engine::Ecs::Entity entity) override
    {
        TransformEx::AddTransform(entity, GetTransform());
        TransformEx::AddSceneObject(entity, Object());
        EcsWorlds::Game().GetPool<Player>().Replace(entity, {});
        EcsWorlds::Game().GetPool<Health>().Replace(entity, Health {100.0f, 100.0f});
    }
};

TEST(EnemyRun, ZombiesOfTheCatalogueComeBiteAndDie)
{
    EnemyRig rig;
    Engine::Scene& scene = rig.Runtime.GetScene();
    // This component brings the game's own systems, so the rig's list is not started and the test
    // calls Runtime.Frame instead of Step.
    scene.CreateObject("EcsStartup").AddComponent<EcsStartup>();
    Engine::SceneObject& player = scene.CreateObject("Player");
    player.AddComponent<InjectEntity>();
    player.AddComponent<TestPlayer>();
    Authoring::SetUp(player);
    Engine::SceneObject& waves = scene.CreateObject("Waves");
    auto& manager = waves.AddComponent<EnemyWaveManager>();
    manager.GameSession = rig.Session;
    manager.Waves = {{0.0f, MakeWave(0.0f, {VostremarTest::ShippedContent().Enemies.MakeTemplate("Zombie"), 4, 0.0f, true, 1.0f})}};
    // All objects are set up by now, the manager's waves included, before they come to life
    // together.
    scene.BirthPending();

    // Thirty seconds are ample: from 40 units away, a walk at the default 3.5 units per second
    // takes about 11.4.
    for (int frame = 0; frame < 60 * 30; ++frame)
        rig.Runtime.Frame(Frame);
    auto& world = EcsWorlds::Game();
    auto& players = world.GetFilter(Engine::Ecs::Inc<Player, Health> {});
    ASSERT_EQ(players.Count(), 1u);
    EXPECT_LT(world.GetPool<Health>().Get(players.First()).Current, 100.0f) << "the pack reached and bit the character";

    // Leaving out Dead makes the count follow the living; the same filter is read again at the end
    // and then shows one fewer.
    auto& zombies = world.GetFilter(Engine::Ecs::Inc<Vostremar::Zombie, Health>{}, Engine::Ecs::Exc<Dead>{});
    ASSERT_EQ(zombies.Count(), 4u);
    const Entity victim = zombies.First();
    // The handle is copied while the victim lives, because its components cannot be read once the
    // entity is gone.
    const Engine::ObjectHandle body = world.GetPool<SceneObjectRef>().Get(victim).Value;
    // Exactly zero already counts as dead, and one frame is enough to book the kill and drop the
    // gems.
    world.GetPool<Health>().Get(victim).Current = 0.0f;
    rig.Runtime.Frame(Frame);
    EXPECT_EQ(rig.Session->Kills, 1);
    EXPECT_EQ(world.GetFilter(Engine::Ecs::Inc<ExperienceItem> {}).Count(), 2u) << "an authored zombie drops two gems";
    // 242 frames are 4.03 seconds, slightly more than the 4 seconds a dead enemy remains.
    for (int frame = 0; frame < 60 * 4 + 2; ++frame)
        rig.Runtime.Frame(Frame);
    EXPECT_FALSE(body.IsAlive()) << "gone four seconds after its death";
    EXPECT_EQ(zombies.Count(), 3u);
}

} // namespace
