// The schedule names enemy templates; they are resolved here, at start-up, so that a typo
// stops the game with the file and line instead of spawning nothing in the middle of a run.
#include "foundation/Content/ContentFile.h"
#include "game/enemies/EnemyCatalogue.h"
#include "game/enemies/EnemyWaveManager.h"

namespace Zelvorin::Vostremar {

namespace {

float NonNegative(const ContentTable& table, const std::string& key)
{
    const float value = table.OptionalFloat(key, 0.0f);
    table.Require(value >= 0.0f, key, "must not be negative");
    return value;
}

std::shared_ptr<const Wave> ReadWave(const ContentTable& table, const EnemyCatalogue& catalogue)
{
    auto wave = std::make_shared<Wave>();
    wave->Delay = NonNegative(table, "Delay");
    for (const ContentTable& groupTable : table.Tables("group")) {
        WaveGroup group;
        const std::string name = groupTable.String("Template");
        group.Template = catalogue.MakeTemplate(name);
        groupTable.Require(static_cast<bool>(group.Template), "Template", "unknown enemy template '" + name + "'");
        group.Count = groupTable.Int("Count");
        groupTable.Require(group.Count >= 0, "Count", "must not be negative");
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
    for (const ContentTable& table : root.Tables("wave")) {
        SessionWave wave;
        wave.StartTime = table.Float("StartTime");
        table.Require(wave.StartTime >= 0.0f, "StartTime", "must not be negative");
        wave.Wave = ReadWave(table, catalogue);
        schedule.Waves.push_back(std::move(wave));
    }
    if (root.Has("fallback")) {
        const ContentTable fallback = root.Table("fallback");
        schedule.FallbackWave = ReadWave(fallback, catalogue);
        // A fallback without groups would repeat without ever waiting a frame.
        fallback.Require(!schedule.FallbackWave->Groups.empty(), "group", "the fallback wave needs at least one group");
    }
    return schedule;
}

WaveSchedule WaveSchedule::Load(const std::filesystem::path& file, const EnemyCatalogue& catalogue)
{
    return Read(ContentFile::Load(file).Root(), catalogue);
}

} // namespace Zelvorin::Vostremar
