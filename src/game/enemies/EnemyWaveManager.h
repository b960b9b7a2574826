#pragma once

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/Template.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Zelvorin {
class ContentTable;
}

namespace Zelvorin::Vostremar {

class EnemyCatalogue;
class GameSession;

// A group of one wave: Count enemies of one template, Cooldown scaled seconds apart (0 or
// less: all in one frame), around one spot (InOnePlace) or each around a spot of its own, with
// OnePlaceRange of scatter.
struct WaveGroup {
    Engine::Template Template;
    int Count = 0;
    float Cooldown = 0.0f;
    bool InOnePlace = false;
    float OnePlaceRange = 0.0f;
};

// A wave: a real-time Delay before its first group, then its groups in order.
struct Wave {
    float Delay = 0.0f;
    std::vector<WaveGroup> Groups;
};

// A wave of the schedule and its start on the run clock.
struct SessionWave {
    float StartTime = 0.0f;
    std::shared_ptr<const Vostremar::Wave> Wave;
};

// The authored schedule of content/waves.toml.
struct WaveSchedule {
    float TimeOffset = 0.0f;
    std::vector<SessionWave> Waves;
    std::shared_ptr<const Wave> FallbackWave; // null: nothing after the schedule

    // Reads the schedule; group templates are looked up by name in the catalogue (which must
    // outlive the schedule). An unknown name or key, or a count or time out of its bounds, is
    // a ContentError. Bounds: at most 256 waves of 32 groups, Count 0..500 and 20,000 enemies
    // in all, times 0..36,000 s, and a fallback wave that takes at least 1 s to spawn.
    [[nodiscard]] static WaveSchedule Read(const ContentTable& root, const EnemyCatalogue& catalogue);
    [[nodiscard]] static WaveSchedule Load(const std::filesystem::path& file, const EnemyCatalogue& catalogue);
};

// Brings the enemies in: one routine per scheduled wave waits for the wave's start on the run
// clock and spawns its groups on a ring 30 to 40 units around the player; once every
// scheduled wave has spawned, the fallback wave repeats for the rest of the run. Everything
// stops when the player's object is gone.
class EnemyWaveManager final : public Engine::Component {
public:
    static constexpr float RingMin = 30.0f;
    static constexpr float RingMax = 40.0f;

    // The player's scene object: the centre of every spawn ring. When left null it is found
    // through the world's Player entity.
    Engine::ObjectHandle PlayerObject;
    Vostremar::GameSession* GameSession = nullptr; // its UnscaledTime is the run clock
    float TimeOffset = 0.0f;
    std::vector<SessionWave> Waves;
    std::shared_ptr<const Wave> FallbackWave;

    // Authoring: takes the schedule's waves.
    void Apply(const WaveSchedule& schedule);
    // A point d in [min, max] away from the origin on the ground, in a random direction.
    [[nodiscard]] static glm::vec3 GetRandomPositionOffset(float min, float max);
    // Builds the template at `position`, unrotated and without a parent, and brings it to life.
    Engine::SceneObject& InstantiateObject(const Engine::Template& recipe, const glm::vec3& position);
    [[nodiscard]] int FinishedRoutines() const { return _finishedRoutines; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine ProcessWave(SessionWave wave);
    Engine::Routine ProcessFallbackWave(std::shared_ptr<const Wave> wave);
    Engine::Routine ProcessGroups(std::shared_ptr<const Wave> wave);
    [[nodiscard]] glm::vec3 PlayerPosition();
    bool FindPlayer(); // true while the player object lives; refreshes its last position

    int _finishedRoutines = 0;
    bool _playerSeen = false;
    glm::vec3 _lastPlayerPosition {0.0f};
};

} // namespace Zelvorin::Vostremar
