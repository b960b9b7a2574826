// Until the player's controller is wired into this scene part, the player is the scene object
// of the world's Player entity: looked up once it exists, then held by handle. Spawn rings are
// centred on the last known player position, so a wave never reads a destroyed object; the
// per-frame check stops every routine once a player that was seen is gone.
#include "game/enemies/EnemyWaveManager.h"

#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "foundation/Utilities/VectorUtils.h"
#include "game/core/GameSession.h"
#include "game/core/PlayerComponents.h"

namespace Zelvorin::Vostremar {

// Has to come before Start, which launches one routine for each entry then in Waves; entries put
// in later would get none.
void EnemyWaveManager::Apply(const WaveSchedule& schedule)
{
    TimeOffset = schedule.TimeOffset;
    Waves = schedule.Waves;
    FallbackWave = schedule.FallbackWave;
}

glm::vec3 EnemyWaveManager::GetRandomPositionOffset(float min, float max)
{
    auto& random = Engine::Random::Game();
    const float distance = random.Range(min, max);
    // The distance is drawn evenly along the radius, not over the area, so points crowd towards
    // the middle: with a range of 0 to 4, half of them fall within 2 units, a quarter of the disc.
    const glm::vec2 direction = VectorUtils::DegreeToVector2(random.Range(0.0f, 360.0f));
    return {distance * direction.x, 0.0f, distance * direction.y};
}

Engine::SceneObject& EnemyWaveManager::InstantiateObject(const Engine::Template& recipe, const glm::vec3& position)
{
    Engine::Scene& scene = GetScene();
    Engine::SceneObject& object = recipe.Build(scene, nullptr);
    // Placed between Build and Birth, so whatever birth sets off already finds the object at its
    // spawn point.
    object.GetTransform().SetPositionAndRotation(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    scene.Birth(object);
    object.SetActive(true);
    return object;
}

void EnemyWaveManager::Start()
{
    FindPlayer();
    for (const SessionWave& wave : Waves)
        StartRoutine(ProcessWave(wave));
    if (FallbackWave)
        StartRoutine(ProcessFallbackWave(FallbackWave));
}

void EnemyWaveManager::Update()
{
    // A missing player is normal until one has been seen; only after that does its absence end the
    // spawning.
    if (FindPlayer() || !_playerSeen)
        return;
    StopAllRoutines();
    Object().SetActive(false);
}

bool EnemyWaveManager::FindPlayer()
{
    // The search ends once the handle has an owner. Nothing here clears it, so a later Player
    // entity does not replace a lost one.
    if (!PlayerObject.Owner && EcsWorlds::Exists()) {
        auto& world = EcsWorlds::Game();
        const Engine::Ecs::Entity player = world.GetFilter(Engine::Ecs::Inc<Player, SceneObjectRef> {}, Engine::Ecs::Exc<> {}).First();
        if (player != Engine::Ecs::NullEntity)
            PlayerObject = world.GetPool<SceneObjectRef>().Get(player).Value;
    }
    Engine::SceneObject* player = PlayerObject.Get();
    if (!player)
        return false;
    _playerSeen = true;
    _lastPlayerPosition = player->GetTransform().Position();
    return true;
}

// Falls back to the last position seen, or to the world origin if there has been no player yet.
glm::vec3 EnemyWaveManager::PlayerPosition()
{
    FindPlayer();
    return _lastPlayerPosition;
}

// Takes the wave by value, so the suspended routine keeps its own copy and does not depend on the
// Waves vector.
Engine::Routine EnemyWaveManager::ProcessWave(SessionWave wave)
{
    const float start = wave.StartTime;
    // A StartTime of 60 with a TimeOffset of 5 passes once the run clock reaches 65; the wave's
    // own Delay is then added on top.
    while (!GameSession || GameSession->UnscaledTime < start + TimeOffset)
        co_await Engine::NextFrame {};
    co_await ProcessGroups(wave.Wave);
    _finishedRoutines += 1;
}

Engine::Routine EnemyWaveManager::ProcessFallbackWave(std::shared_ptr<const Wave> wave)
{
    // With no scheduled waves this is false at once, and the fallback wave begins straight away.
    while (_finishedRoutines < static_cast<int>(Waves.size()))
        co_await Engine::NextFrame {};
    for (;;)
        co_await ProcessGroups(wave);
}

Engine::Routine EnemyWaveManager::ProcessGroups(std::shared_ptr<const Wave> wave)
{
    co_await Engine::WaitRealSeconds {wave->Delay};
    for (const WaveGroup& group : wave->Groups) {
        glm::vec3 centre = PlayerPosition() + GetRandomPositionOffset(RingMin, RingMax);
        for (int i = 0; i < group.Count; ++i) {
            InstantiateObject(group.Template, centre + GetRandomPositionOffset(0.0f, group.OnePlaceRange));
            // Picks the next enemy's spot, so the first one uses the centre drawn above. Once a
            // seen player is gone the centre stays put.
            if (!group.InOnePlace && (PlayerObject.IsAlive() || !_playerSeen))
                centre = PlayerPosition() + GetRandomPositionOffset(RingMin, RingMax);
            // Also waits after the last enemy: three enemies with a Cooldown of 2 hold the next
            // group back for 6 scaled seconds.
            if (group.Cooldown > 0.0f)
                co_await Engine::WaitSeconds {group.Cooldown};
        }
        co_await Engine::NextFrame {};
    }
}

} // namespace Zelvorin::Vostremar
