#pragma once

#include "engine/core/SlotPool.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace Engine {

// One drawn mesh instance as the GPU reads it (80 bytes): world matrix and linear tint.
struct InstanceData {
    glm::mat4 World{1.0f};
    glm::vec4 Tint{1.0f};
};

// A batch of instances sharing one mesh and one material: one draw call.
struct MeshBatchView {
    std::uint32_t BatchIndex = 0;
    std::uint32_t MeshIndex = 0;
    std::uint32_t MaterialIndex = 0;
    std::span<const InstanceData> Instances;
};

// The particles of one draw call: one renderer's set, or the sets of renderers next to each
// other in draw order that draw alike (see SameParticleDraw), one after the other.
struct ParticleBatchView {
    ParticleRendererHandle Renderer; // the first of them
    const ParticleRendererDesc* Desc = nullptr;
    std::span<const Particle> Particles;
};

// Everything a back end draws in one frame; views stay valid until the world next changes.
struct FrameData {
    std::vector<MeshBatchView> Meshes;
    std::vector<ParticleBatchView> Particles;
    bool DrawGround = false;
    std::vector<Particle> Joined; // the particles of views that join several sets
};

// Two particle renderers draw alike, so one draw call can show both sets: the same shape (and
// mesh), material, blending, edge, lighting and depth handling.
[[nodiscard]] bool SameParticleDraw(const ParticleRendererDesc& a, const ParticleRendererDesc& b);

// The scene as the renderer sees it: meshes, materials, mesh instances, particle renderers,
// effects, lights and the ground, all added, updated and freed by handle. Plain CPU data; a
// back end turns PrepareFrame's output into draw calls. Calls with dead or null handles, or
// with non-finite values, change nothing and return false.
class RenderWorld {
public:
    RenderWorld();

    // Meshes and materials live as long as the world. Empty or malformed geometry gives null.
    [[nodiscard]] MeshHandle CreateMesh(MeshData mesh);
    [[nodiscard]] const MeshData* FindMesh(MeshHandle mesh) const;
    [[nodiscard]] MaterialHandle CreateMaterial(const MaterialDesc& desc);
    bool UpdateMaterial(MaterialHandle material, const MaterialDesc& desc);
    [[nodiscard]] const MaterialDesc* FindMaterial(MaterialHandle material) const;
    // Linear base colour of a material by slot index (white for an unknown slot).
    [[nodiscard]] glm::vec4 MaterialColorLinear(std::uint32_t materialIndex) const;
    [[nodiscard]] bool MaterialUnlit(std::uint32_t materialIndex) const;
    [[nodiscard]] std::uint32_t MeshCount() const { return static_cast<std::uint32_t>(_meshes.size()); }
    [[nodiscard]] const MeshData& MeshAt(std::uint32_t meshIndex) const { return _meshes[meshIndex]; }

    // Mesh instances. A null material draws in plain white.
    [[nodiscard]] MeshInstanceHandle AddInstance(const MeshInstanceDesc& desc);
    bool UpdateInstance(MeshInstanceHandle instance, const MeshInstanceDesc& desc);
    bool SetInstanceWorld(MeshInstanceHandle instance, const glm::mat4& world);
    bool SetInstanceTint(MeshInstanceHandle instance, glm::vec4 tint);
    bool SetInstanceVisible(MeshInstanceHandle instance, bool visible);
    bool FreeInstance(MeshInstanceHandle instance);
    // The instance as it was last described, or nullopt for a dead or null handle.
    [[nodiscard]] std::optional<MeshInstanceDesc> FindInstance(MeshInstanceHandle instance) const;
    // Room for count instances in each batch that outgrows a few dozen (one kind of a horde),
    // taken when such a batch next grows: a field kept near count then grows no batch later,
    // however its kinds drift. Room that no instance reaches is never touched and costs no
    // resident memory.
    void ReserveBatchRoom(std::size_t count) { _batchRoom = count; }

    // Particle renderers. A Mesh-shaped renderer without a live mesh, or a capacity of 0, gives null.
    [[nodiscard]] ParticleRendererHandle AddParticleRenderer(const ParticleRendererDesc& desc);
    bool FreeParticleRenderer(ParticleRendererHandle renderer);
    // The capacity the renderer was made with; 0 for a dead handle.
    [[nodiscard]] std::uint32_t MaxParticles(ParticleRendererHandle renderer) const;
    // Replaces the renderer's whole set; it is shown until the next call. Beyond MaxParticles
    // the rest is dropped. Returns false (and keeps the old set) for a dead handle.
    bool SetParticles(ParticleRendererHandle renderer, std::span<const Particle> particles);
    // The renderer's whole buffer (MaxParticles records), for a caller that fills a frame's set
    // in place and then shows its first records with ShowParticles: no copy of the set is made.
    // Records keep what was last written to them. Empty for a dead handle or the effects'
    // renderer; valid until the renderer is freed.
    [[nodiscard]] std::span<Particle> ParticleStorage(ParticleRendererHandle renderer);
    // Shows the first `count` records of the buffer (at most MaxParticles) as the renderer's
    // whole set until the next call. Returns false for a dead handle or the effects' renderer.
    bool ShowParticles(ParticleRendererHandle renderer, std::size_t count);
    [[nodiscard]] std::uint32_t ParticleCount(ParticleRendererHandle renderer) const;
    // The particles a renderer shows now (empty for an unknown handle).
    [[nodiscard]] std::span<const Particle> ParticlesOf(ParticleRendererHandle renderer) const;

    // Effects play once over their duration and then free themselves.
    [[nodiscard]] EffectHandle PlayEffect(const EffectDesc& desc);
    bool MoveEffect(EffectHandle effect, glm::vec3 position);
    bool StopEffect(EffectHandle effect);
    [[nodiscard]] bool IsPlaying(EffectHandle effect) const;
    // Ages every effect by seconds (the frame loop passes the scaled frame time).
    void AdvanceEffects(float seconds);
    // Where the effects draw among the particle renderers (a SortOrder; first among renderers of
    // the same order, the world having made theirs first); by default after every renderer.
    // Effects glow additively: drawn among other additive sprites, they share their draw call.
    void SetEffectSortOrder(int sortOrder);

    void SetDirectionalLight(const DirectionalLight& light);
    void SetAmbientLight(const AmbientLight& light);
    void SetPointLight(const PointLight& light);
    void SetGround(const GroundDesc& ground);
    // The colour behind everything (sRGB); the ground normally covers it.
    void SetClearColor(glm::vec4 color);
    [[nodiscard]] const DirectionalLight& Sun() const { return _sun; }
    [[nodiscard]] const AmbientLight& Ambient() const { return _ambient; }
    [[nodiscard]] const PointLight& Point() const { return _point; }
    [[nodiscard]] const GroundDesc& Ground() const { return _ground; }
    [[nodiscard]] glm::vec4 ClearColor() const { return _clearColor; }

    // Fills out with this frame's batches (no allocation once out has grown to size).
    void PrepareFrame(FrameData& out);

private:
    // Data holds every instance of the batch, the Visible drawn ones first: the draw takes the
    // front of the list, and a hidden instance keeps its pose there until it is shown again, so
    // no instance keeps a second copy of its matrix. Owners[i] is the instance slot of Data[i].
    struct Batch {
        std::uint32_t Mesh = 0;
        std::uint32_t Material = 0;
        std::uint32_t Visible = 0;
        std::vector<InstanceData> Data;
        std::vector<std::uint32_t> Owners;
    };
    // What a batch entry does not hold: the tint as it was given (the batch keeps it linear), and
    // where the entry is. The mesh and material are the batch's.
    // A batch this big holds a crowd: it grows straight to the reserved room.
    static constexpr std::size_t CrowdBatch = 64;
    struct InstanceRecord {
        glm::vec4 Tint {1.0f};
        std::uint32_t Batch = 0;
        std::uint32_t Slot = 0;
    };
    struct ParticleSet {
        ParticleRendererDesc Desc;
        std::vector<Particle> Particles;
        std::uint32_t Count = 0;
        std::uint64_t Order = 0;
    };
    // Sets drawn in one call (see JoinParticleSets).
    struct JoinRun {
        std::size_t First = 0; // index into _drawOrder of its first set
        std::size_t Sets = 0;
        std::size_t Particles = 0;
        std::size_t Written = 0; // where its particles go in FrameData::Joined, then their end
    };
    static constexpr std::size_t NoRun = SIZE_MAX;
    struct EffectRecord {
        EffectDesc Desc;
        float AgeSeconds = 0.0f;
    };

    [[nodiscard]] bool ValidInstance(const MeshInstanceDesc& desc) const;
    [[nodiscard]] std::uint32_t BatchFor(MeshHandle mesh, MaterialHandle material);
    [[nodiscard]] bool IsShown(const InstanceRecord& record) const { return record.Slot < _batches[record.Batch].Visible; }
    // Puts the instance into the batch of its mesh and material, shown or hidden.
    void Attach(std::uint32_t instance, InstanceRecord& record, const MeshInstanceDesc& desc);
    // Takes the instance out of its batch.
    void Detach(InstanceRecord& record);
    // Moves a hidden entry to the end of the drawn ones, or the reverse, with the same drawing
    // order of the other drawn entries as appending and swap-removing would give.
    void Show(InstanceRecord& record);
    void Hide(InstanceRecord& record);
    void SwapEntries(Batch& batch, std::uint32_t a, std::uint32_t b);
    void WriteEffectParticles();
    void SortDrawOrder();
    void JoinParticleSets(FrameData& out);

    std::vector<MeshData> _meshes;
    std::vector<MaterialDesc> _materials;
    std::vector<Batch> _batches;
    std::size_t _batchRoom = 0; // see ReserveBatchRoom
    std::unordered_map<std::uint64_t, std::uint32_t> _batchByKey;
    SlotPool<InstanceRecord, MeshInstanceHandle> _instances;
    SlotPool<ParticleSet, ParticleRendererHandle> _particleSets;
    SlotPool<EffectRecord, EffectHandle> _effects;
    ParticleRendererHandle _effectRenderer;
    std::vector<ParticleRendererHandle> _drawOrder;
    std::vector<JoinRun> _joinRuns;
    std::vector<std::size_t> _runOfSet; // per _drawOrder entry: its run, or NoRun when empty
    std::uint64_t _nextOrder = 0;
    bool _drawOrderDirty = false;
    DirectionalLight _sun;
    AmbientLight _ambient;
    PointLight _point;
    GroundDesc _ground;
    glm::vec4 _clearColor{0.30f, 0.34f, 0.28f, 1.0f};
};

} // namespace Engine
