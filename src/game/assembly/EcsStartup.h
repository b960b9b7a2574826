#pragma once

#include "engine/ecs/Systems.h"
#include "engine/scene/Component.h"

#include <memory>
#include <span>
#include <vector>

namespace Zelvorin::Vostremar {

// Turns the game world into a running game: builds the per-frame, late and fixed-step system
// lists when the scene starts, runs them from the frame steps, and tears them down with the
// world when the game scene is left.
class EcsStartup final : public Engine::Component {
public:
    // The lists run before every other component's steps.
    static constexpr int Order = -10000;
    [[nodiscard]] int ExecutionOrder() const override { return Order; }

    // The lists (null before start-up and after tear-down).
    [[nodiscard]] Engine::Ecs::Systems* UpdateSystems() const { return _updateSystems.get(); }
    [[nodiscard]] Engine::Ecs::Systems* LateSystems() const { return _lateSystems.get(); }
    [[nodiscard]] Engine::Ecs::Systems* FixedSystems() const { return _fixedSystems.get(); }

    // Stress runs measure the real time the two lists take (off by default), and each list's
    // time system by system, in list order (empty before start-up).
    bool MeasureLists = false;
    [[nodiscard]] double LastUpdateListSeconds() const { return _updateListSeconds; }
    [[nodiscard]] double LastLateListSeconds() const { return _lateListSeconds; }
    [[nodiscard]] std::span<const double> LastUpdateSystemSeconds() const { return _updateSystemSeconds; }
    [[nodiscard]] std::span<const double> LastLateSystemSeconds() const { return _lateSystemSeconds; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Engine::Ecs::Systems> _fixedSystems;
    std::unique_ptr<Engine::Ecs::Systems> _lateSystems;
    std::unique_ptr<Engine::Ecs::Systems> _updateSystems;
    double _updateListSeconds = 0.0;
    double _lateListSeconds = 0.0;
    std::vector<double> _updateSystemSeconds;
    std::vector<double> _lateSystemSeconds;
};

} // namespace Zelvorin::Vostremar
