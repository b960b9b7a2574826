#pragma once

#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class Graphics;

// Per-renderer material properties; the renderer honours the colour "_Color" (a tint
// multiplied over the material).
struct MaterialPropertyBlock {
    glm::vec4 Color {1.0f};
    bool HasColor = false;
    void SetColor(std::string_view name, const glm::vec4& color)
    {
        if (name == "_Color") {
            Color = color;
            HasColor = true;
        }
    }
    void Clear() { *this = {}; }
};

// What a player would call the thing a renderer shows ("enemy", "gem"), for onlookers that see
// the game only as it is drawn (the bot); empty for scenery and parts. Each distinct text is
// kept once for the whole process, so a label costs its renderer one pointer and stays valid
// after the renderer is gone.
class SeenLabel {
public:
    SeenLabel() = default;
    SeenLabel& operator=(std::string_view text);
    [[nodiscard]] bool empty() const { return _text == nullptr; }
    void clear() { _text = nullptr; }
    // The text; the empty string when there is none.
    [[nodiscard]] const std::string& str() const;

private:
    const std::string* _text = nullptr;
};

// Draws a mesh with a shared material at its object's pose, shown while enabled and active.
class MeshRenderer : public Component {
public:
    // Authored before the object is born.
    MeshHandle Mesh;
    MaterialHandle SharedMaterial;
    // What a player would call the thing this renderer shows ("enemy", "player").
    SeenLabel SeenAs;

    ~MeshRenderer() override;

    // Reads the renderer's property block into `block`; writes a block back.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _block; }
    void SetPropertyBlock(const MaterialPropertyBlock& block);

    // Called by Graphics before each frame is drawn.
    void SyncPose(Graphics& graphics);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Graphics;
    [[nodiscard]] Graphics* GetGraphics() const;
    MeshInstanceHandle _instance;
    MaterialPropertyBlock _block;
    std::uint32_t _registeredAt = 0; // place in the graphics' renderer list while registered
};

// The camera that draws the scene from its object's pose.
class SceneCamera : public Component {
public:
    Projection Kind = Projection::Perspective;
    float FieldOfViewDegrees = 50.0f;
    float OrthographicSize = 10.0f;
    float NearClip = 0.3f;
    float FarClip = 500.0f;

    // The lens at the object's world pose.
    [[nodiscard]] Camera Lens() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A particle renderer of the scene: a maximum count and a complete particle array handed over
// once per frame. Authored before birth.
class ParticleRenderer : public Component {
public:
    ParticleRendererDesc Desc;
    // What a player would call each particle ("gem", "coin", ...); empty for effects.
    SeenLabel SeenAs;

    ~ParticleRenderer() override;
    [[nodiscard]] std::uint32_t MaxParticles() const { return Desc.MaxParticles; }
    // Shows these particles until the next call; particles past the maximum are not drawn.
    void SetParticles(std::span<const Particle> particles);
    // The renderer's own buffer, to fill a frame's set in place (see RenderWorld::
    // ParticleStorage); empty when there is no drawing service. ShowFirst then shows the first
    // `count` records, as SetParticles would have shown a copy of them.
    [[nodiscard]] std::span<Particle> ParticleStorage();
    void ShowFirst(std::size_t count);
    [[nodiscard]] ParticleRendererHandle Handle() const { return _handle; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ParticleRendererHandle _handle;
};

// Plays a short effect (an explosion burst, a level-up ring) once where its object is, when
// the object starts. The object can be destroyed after the effect's duration.
class EffectEmitter : public Component {
public:
    EffectDesc Effect;

protected:
    void Start() override;
};

} // namespace Engine
