// The schedule names enemy templates; they are resolved here, at start-up, so that a typo
// stops the game with the file and line instead of spawning nothing in the middle of a run.
#include "foundation/Content/ContentFile.h"
#include "game/enemies/EnemyCatalogue.h"
#include "game/enemies/EnemyWaveManager.h"

namespace Zelvorin::Vostremar {

namespace {

// Bounds of a schedule: every enemy of a group is an entity with a body, so the numbers of
// waves, groups and enemies are capped well above what a run can fight (our own schedule has
// 22 waves, at most 45 of one kind at once), and so are the times, so that no enemy is
// scheduled for after the end of the world.
constexpr std::size_t MaximumWaves = 256;
constexpr std::size_t MaximumGroups = 32;
constexpr int MaximumCount = 500;
constexpr int MaximumScheduledEnemies = 20000;
constexpr float MaximumSeconds = 36000.0f; // ten hours of play
constexpr float MinimumFallbackSeconds = 1.0f;

float NonNegative(const ContentTable& table, const std::string& key)
{
    return table.OptionalFloatIn(key, 0.0f, 0.0f, MaximumSeconds);
}

std::shared_ptr<const Wave> ReadWave(const ContentTable& table, const EnemyCatalogue& catalogue, int& scheduled)
{
    auto wave = std::make_shared<Wave>();
    wave->Delay = NonNegative(table, "Delay");
    for (const ContentTable& groupTable : table.Tables("group", MaximumGroups)) {
        WaveGroup group;
        const std::string name = groupTable.String("Template");
        group.Template = catalogue.MakeTemplate(name);
        groupTable.Require(static_cast<bool>(group.Template), "Template", "unknown enemy template '" + name + "'");
        group.Count = groupTable.IntIn("Count", 0, MaximumCount);
        scheduled += group.Count;
        groupTable.Require(scheduled <= MaximumScheduledEnemies, "Count",
                           "the schedule holds more than " + std::to_string(MaximumScheduledEnemies) + " enemies");
        group.Cooldown = NonNegative(groupTable, "Cooldown");
        group.InOnePlace = groupTable.OptionalBool("InOnePlace", false);
        group.OnePlaceRange = NonNegative(groupTable, "OnePlaceRange");
        wave->Groups.push_back(std::move(group));
    }
    return wave;
}

} // namespace

WaveSchedule WaveSchedule::Read(const ContentTable& root, const EnemyCatalogue& catalogue)
{
    WaveSchedule schedule;
    schedule.TimeOffset = NonNegative(root, "TimeOffset");
    int scheduled = 0;
    for (const ContentTable& table : root.Tables("wave", MaximumWaves)) {
        SessionWave wave;
        wave.StartTime = table.FloatIn("StartTime", 0.0f, MaximumSeconds);
        wave.Wave = ReadWave(table, catalogue, scheduled);
        schedule.Waves.push_back(std::move(wave));
    }
    if (root.Has("fallback")) {
        const ContentTable fallback = root.Table("fallback");
        schedule.FallbackWave = ReadWave(fallback, catalogue, scheduled);
        // A fallback without groups would repeat without ever waiting a frame, and one that
        // takes no time to spawn repeats every few frames until the world is full.
        fallback.Require(!schedule.FallbackWave->Groups.empty(), "group", "the fallback wave needs at least one group");
        float cycleSeconds = schedule.FallbackWave->Delay;
        for (const WaveGroup& group : schedule.FallbackWave->Groups)
            cycleSeconds += static_cast<float>(group.Count) * group.Cooldown;
        fallback.Require(cycleSeconds >= MinimumFallbackSeconds, "Delay",
                         "the fallback wave repeats without end, so its Delay and its groups' Count x Cooldown "
                         "must add up to at least 1 second");
    }
    root.RejectUnknownKeys();
    return schedule;
}

WaveSchedule WaveSchedule::Load(const std::filesystem::path& file, const EnemyCatalogue& catalogue)
{
    return Read(ContentFile::Load(file).Root(), catalogue);
}

} // namespace Zelvorin::Vostremar
