#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Physics.h"

#include <filesystem>

namespace Zelvorin {
class ContentTable;
}

namespace Zelvorin::Vostremar {

// The game's physics layers and query masks as authored in content/layers.toml.
struct LayerSettings {
    // Layer numbers (0..15, all distinct).
    int Ground = 0;
    int FireArea = 0;
    int Enemy = 0;
    int Player = 0;
    int Item = 0;
    // Masks of the three queries the game makes.
    Engine::LayerMask GroundMask = 0;
    Engine::LayerMask FireAreaMask = 0;
    Engine::LayerMask EnemyMask = 0;

    // Reads the [layers] and [masks] tables; a ContentError names the file, line and field.
    [[nodiscard]] static LayerSettings Read(const ContentTable& root);
    [[nodiscard]] static LayerSettings Load(const std::filesystem::path& file);
    // The mask bit of one layer (0 for a number outside 0..15).
    [[nodiscard]] static Engine::LayerMask Bit(int layer);
};

// The three layer masks the systems query with. Registered for injection while it lives.
class Layers final : public Engine::Component {
public:
    Engine::LayerMask Ground = 0;
    Engine::LayerMask FireArea = 0; // the ground area that aim rays hit
    Engine::LayerMask Enemy = 0;    // enemy bodies

    // Authoring: takes the three masks of the settings.
    void Apply(const LayerSettings& settings);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Zelvorin::Vostremar
