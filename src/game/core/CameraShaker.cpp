// The current strength follows the target proportionally, which in floats never lands: it
// stalls a few denormals above zero and the camera trembles by denormals for ever. Within
// SnapStrength of the target it takes the target, so with no shakes the camera rests exactly
// at its local origin.
//
// A missing camera is an authoring fault. Rather than fail inside the frame loop, the shaker
// logs it once and keeps its strengths moving, so the game plays on without a shake.
#include "game/core/CameraShaker.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Utilities/FloatEpsilon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Zelvorin::Vostremar {

namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;
constexpr float SnapStrength = 1e-6f;

Engine::SceneObject* FindNamed(Engine::SceneObject& root, const std::string& name)
{
    for (Engine::SceneObject* child : root.Children()) {
        if (child->Name() == name)
            return child;
        if (Engine::SceneObject* found = FindNamed(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

glm::vec3 ShakingSettings::Calculate(float time) const
{
    if (Duration < FloatEpsilon::Smallest)
        return glm::vec3 {0.0f};
    const float amplitude = std::sin(std::fmod(time * TwoPi, Duration) / Duration) * Strength;
    const float radians = Direction * DegreesToRadians;
    return {std::cos(radians) * amplitude, std::sin(radians) * amplitude, 0.0f};
}

void CameraShaker::OnAuthoring()
{
    if (Engine::SceneObject* camera = FindNamed(Object(), CameraName))
        _camera = camera->Handle();
}

void CameraShaker::Shake(float strength) { _targetStrength = std::min(_targetStrength + strength, MaxShakingStrength); }

glm::vec3 CameraShaker::Calculate(float t) const
{
    const float time = GetTime().TimeSinceStart();
    glm::vec3 offset {0.0f};
    for (const ShakingSettings& noise : Noises)
        offset += noise.Calculate(time);
    return offset * t;
}

void CameraShaker::Awake() { EcsInjector::AddInjection(this); }

void CameraShaker::OnDestroy() { EcsInjector::RemoveInjection(this); }

void CameraShaker::Update()
{
    const float dt = GetTime().DeltaTime();
    _currentStrength += (_targetStrength - _currentStrength) * std::clamp(dt * 8.0f, 0.0f, 1.0f);
    if (std::abs(_targetStrength - _currentStrength) < SnapStrength)
        _currentStrength = _targetStrength;
    if (Engine::SceneObject* camera = _camera.Get())
        camera->GetTransform().SetLocalPosition(Calculate(_currentStrength * Ratio));
    else
        Engine::Log::ErrorOnce(_missingCamera, "CameraShaker on \"{0}\" has no camera named \"{1}\"", Object().Name(), CameraName);
    _targetStrength += (0.0f - _targetStrength) * std::clamp(dt, 0.0f, 1.0f);
    _targetStrength = std::max(_targetStrength - dt, 0.0f);
}

} // namespace Zelvorin::Vostremar
