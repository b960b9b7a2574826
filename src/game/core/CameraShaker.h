#pragma once

#include "engine/log/Log.h"
#include "engine/scene/ObjectHandle.h"
#include "foundation/Bridge/MonoProvider.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace Zelvorin::Vostremar {

// One noise of the camera shake: a sawtooth-driven sine along a direction of the camera's
// local x-y plane.
struct ShakingSettings {
    float Duration = 0.0f;  // seconds of one swing
    float Strength = 0.0f;
    float Direction = 0.0f; // degrees in the camera's local x-y plane

    // This noise's offset at a time in seconds; zero when Duration is below the smallest float.
    [[nodiscard]] glm::vec3 Calculate(float time) const;
};

// Shakes a camera by moving its local position. Shots and explosions add to a target strength
// (capped); every frame the current strength follows the target and the target decays, so the
// camera comes back to rest at its local origin on its own. Registered for injection.
class CameraShaker final : public AuthoredComponent {
public:
    // Authoring: the name of the camera object under the shaker (inactive ones included).
    std::string CameraName = "Camera";
    std::vector<ShakingSettings> Noises {{0.6f, 1.0f, 45.0f}, {0.33f, 1.1f, 340.0f}, {1.1f, 2.0f, 185.0f}};
    float MaxShakingStrength = 5.0f;
    float Ratio = 0.5f;

    // Adds an impulse: target <- min(target + strength, MaxShakingStrength).
    void Shake(float strength);
    // The sum of the noises at the time since start, times t.
    [[nodiscard]] glm::vec3 Calculate(float t) const;

    [[nodiscard]] float CurrentStrength() const { return _currentStrength; }
    [[nodiscard]] float TargetStrength() const { return _targetStrength; }
    [[nodiscard]] Engine::ObjectHandle Camera() const { return _camera; }
    // Authoring or tests: the object whose local position is shaken.
    void SetCamera(Engine::ObjectHandle camera) { _camera = camera; }

    void OnAuthoring() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::ObjectHandle _camera;
    float _currentStrength = 0.0f;
    float _targetStrength = 0.0f;
    Engine::Log::Once _missingCamera;
};

} // namespace Zelvorin::Vostremar
