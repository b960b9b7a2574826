// Instances are kept already sorted into batches: each (mesh, material) pair owns a dense array
// of the InstanceData of its instances, the visible ones first, so preparing a frame hands out
// one span per batch and copies nothing. Hiding, showing or freeing an instance swaps it across
// that boundary or out of its batch (O(1)); the alternative, sorting all instances by key every
// frame, costs O(n log n) per frame for a scene that mostly only moves. Batches are never deleted, so a back end may key GPU buffers by
// batch index.
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

bool Finite(const glm::mat4& m)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r]))
                return false;
    return true;
}

bool Finite(glm::vec4 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

bool Finite(glm::vec3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Requires whole triangles and in-range indices: with 4 vertices, 0 to 3 pass and 4 rejects the
// mesh. Later users of a stored mesh can then index its vertices without checking.
bool ValidMesh(const MeshData& mesh)
{
    if (mesh.Vertices.empty() || mesh.Indices.empty() || mesh.Indices.size() % 3 != 0)
        return false;
    const auto count = mesh.Vertices.size();
    return std::all_of(mesh.Indices.begin(), mesh.Indices.end(), [count](std::uint32_t i) { return i < count; });
}

} // namespace

RenderWorld::RenderWorld()
{
    // Has to be the first material stored: BatchFor maps a null material to index 0, and
    // FindMaterial refuses that index.
    _materials.push_back(MaterialDesc{});
    ParticleRendererDesc effects;
    effects.MaxParticles = 8192;
    effects.Shape = ParticleShape::Quad;
    effects.Blend = ParticleBlend::Additive;
    effects.SoftEdge = true;
    effects.SortOrder = INT32_MAX;
    _effectRenderer = AddParticleRenderer(effects);
}

MeshHandle RenderWorld::CreateMesh(MeshData mesh)
{
    if (!ValidMesh(mesh))
        return {};
    _meshes.push_back(std::move(mesh));
    // Meshes are not removed one by one, so the index is simply the position in the vector and the
    // generation stays 1, which is what FindMesh compares with.
    return {static_cast<std::uint32_t>(_meshes.size() - 1), 1};
}

const MeshData* RenderWorld::FindMesh(MeshHandle mesh) const
{
    if (mesh.Generation != 1 || mesh.Index >= _meshes.size())
        return nullptr;
    // Points into the vector, so a later CreateMesh may reallocate and leave the pointer dangling.
    return &_meshes[mesh.Index];
}

MaterialHandle RenderWorld::CreateMaterial(const MaterialDesc& desc)
{
    if (!Finite(desc.BaseColor))
        return {};
    _materials.push_back(desc);
    return {static_cast<std::uint32_t>(_materials.size() - 1), 1};
}

bool RenderWorld::UpdateMaterial(MaterialHandle material, const MaterialDesc& desc)
{
    if (FindMaterial(material) == nullptr || !Finite(desc.BaseColor))
        return false;
    // Batches store only the material's index, so the new values apply to every instance using it
    // without touching a batch.
    _materials[material.Index] = desc;
    return true;
}

const MaterialDesc* RenderWorld::FindMaterial(MaterialHandle material) const
{
    // Slot 0 is the built-in white material behind the null handle; it is not handed out.
    if (material.Generation != 1 || material.Index == 0 || material.Index >= _materials.size())
        return nullptr;
    return &_materials[material.Index];
}

glm::vec4 RenderWorld::MaterialColorLinear(std::uint32_t materialIndex) const
{
    return materialIndex < _materials.size() ? SrgbToLinear(_materials[materialIndex].BaseColor) : glm::vec4(1.0f);
}

bool RenderWorld::MaterialUnlit(std::uint32_t materialIndex) const
{
    return materialIndex < _materials.size() && _materials[materialIndex].Unlit;
}

bool RenderWorld::ValidInstance(const MeshInstanceDesc& desc) const
{
    // A null material passes, a non-null one must be found. BatchFor uses both handle indices
    // unchecked, so this test has to come before Attach.
    const bool materialOk = desc.Material.IsNull() || FindMaterial(desc.Material) != nullptr;
    return FindMesh(desc.Mesh) != nullptr && materialOk && Finite(desc.World) && Finite(desc.Tint);
}

std::uint32_t RenderWorld::BatchFor(MeshHandle mesh, MaterialHandle material)
{
    const std::uint32_t materialIndex = material.IsNull() ? 0 : material.Index;
    // Mesh index in the high half, material index in the low half: mesh 3 with material 2 gives
    // 0x0000000300000002. The cast comes before the shift because shifting a 32-bit value by 32 is
    // undefined.
    const std::uint64_t key = (static_cast<std::uint64_t>(mesh.Index) << 32) | materialIndex;
    const auto found = _batchByKey.find(key);
    if (found != _batchByKey.end())
        return found->second;
    // May reallocate _batches, so a Batch reference taken before this call must not be used after
    // it; Attach takes its reference afterwards.
    _batches.push_back({mesh.Index, materialIndex, 0, {}, {}});
    const auto index = static_cast<std::uint32_t>(_batches.size() - 1);
    _batchByKey.emplace(key, index);
    return index;
}

void RenderWorld::SwapEntries(Batch& batch, std::uint32_t a, std::uint32_t b)
{
    if (a == b)
        return;
    std::swap(batch.Data[a], batch.Data[b]);
    std::swap(batch.Owners[a], batch.Owners[b]);
    // Owners are already swapped here, so Owners[a] names the instance that has just moved into a.
    // Data, Owners and the records' Slot values must change together, or a later update would
    // write to another instance's entry.
    _instances.At(batch.Owners[a]).Slot = a;
    _instances.At(batch.Owners[b]).Slot = b;
}

void RenderWorld::Attach(std::uint32_t instance, InstanceRecord& record, const MeshInstanceDesc& desc)
{
    record.Batch = BatchFor(desc.Mesh, desc.Material);
    Batch& batch = _batches[record.Batch];
    const std::size_t size = batch.Data.size();
    // A full crowd batch jumps to the reserved room in one reallocation: with a room of 5000, a
    // batch full at 64 entries goes straight to 5000. With the default room of 0 the test fails
    // and the vectors grow by themselves.
    if (size >= CrowdBatch && size < _batchRoom && size == batch.Data.capacity()) {
        batch.Data.reserve(_batchRoom);
        batch.Owners.reserve(_batchRoom);
    }
    // The entry is appended behind the boundary, so it starts hidden even for a visible instance.
    // With [A B | c], adding D gives [A B | c D]; Show then swaps D with c, giving [A B D | c].
    record.Slot = static_cast<std::uint32_t>(size);
    batch.Data.push_back({desc.World, SrgbToLinear(record.Tint)});
    batch.Owners.push_back(instance);
    if (desc.Visible)
        Show(record);
}

void RenderWorld::Show(InstanceRecord& record)
{
    Batch& batch = _batches[record.Batch];
    assert(record.Slot >= batch.Visible && "only a hidden entry is shown");
    // Visible is the index of the first hidden entry, so the swap comes before the increment that
    // takes that place into the drawn range.
    SwapEntries(batch, record.Slot, batch.Visible);
    ++batch.Visible;
}

// The last drawn entry takes the hidden one's place, as a swap-remove from the drawn list.
void RenderWorld::Hide(InstanceRecord& record)
{
    Batch& batch = _batches[record.Batch];
    assert(record.Slot < batch.Visible && "only a drawn entry is hidden");
    // Decremented first, so Visible indexes the last drawn entry. Hiding A in [A B C | d] lowers
    // Visible to 2 and swaps places 0 and 2, giving [C B | A d].
    --batch.Visible;
    SwapEntries(batch, record.Slot, batch.Visible);
}

void RenderWorld::Detach(InstanceRecord& record)
{
    // Hiding first puts the entry behind the boundary. Swapping a drawn entry directly with the
    // last one could pull a hidden instance into the drawn range.
    if (IsShown(record))
        Hide(record);
    Batch& batch = _batches[record.Batch];
    // Hide may have moved the entry, so record.Slot is read again here. Once the entry is popped,
    // the record's Batch and Slot point at nothing valid until Attach sets them.
    SwapEntries(batch, record.Slot, static_cast<std::uint32_t>(batch.Data.size() - 1));
    batch.Data.pop_back();
    batch.Owners.pop_back();
}

MeshInstanceHandle RenderWorld::AddInstance(const MeshInstanceDesc& desc)
{
    if (!ValidInstance(desc))
        return {};
    // The two zeros are placeholders for Batch and Slot; Attach fills them in. It reads the tint
    // from the record, so the tint has to be stored beforehand.
    const MeshInstanceHandle handle = _instances.Add({desc.Tint, 0, 0});
    Attach(handle.Index, *_instances.Find(handle), desc);
    return handle;
}

bool RenderWorld::UpdateInstance(MeshInstanceHandle instance, const MeshInstanceDesc& desc)
{
    InstanceRecord* record = _instances.Find(instance);
    if (record == nullptr || !ValidInstance(desc))
        return false;
    // Validation is finished by now, so a refused update leaves the instance as it was. Even with
    // the same mesh and material, the entry is removed and appended again, which makes a visible
    // instance the last drawn in its batch.
    Detach(*record);
    record->Tint = desc.Tint;
    Attach(instance.Index, *record, desc);
    return true;
}

bool RenderWorld::SetInstanceWorld(MeshInstanceHandle instance, const glm::mat4& world)
{
    InstanceRecord* record = _instances.Find(instance);
    if (record == nullptr || !Finite(world))
        return false;
    // Writes in place, for hidden instances too, so a moved one reappears at its newest pose.
    _batches[record->Batch].Data[record->Slot].World = world;
    return true;
}

bool RenderWorld::SetInstanceTint(MeshInstanceHandle instance, glm::vec4 tint)
{
    InstanceRecord* record = _instances.Find(instance);
    if (record == nullptr || !Finite(tint))
        return false;
    // The record keeps the tint as given for FindInstance, while the batch gets the clamped linear
    // value: a channel of 1.5 stays 1.5 here but is drawn as 1.
    record->Tint = tint;
    _batches[record->Batch].Data[record->Slot].Tint = SrgbToLinear(tint);
    return true;
}

bool RenderWorld::SetInstanceVisible(MeshInstanceHandle instance, bool visible)
{
    InstanceRecord* record = _instances.Find(instance);
    if (record == nullptr)
        return false;
    // Show and Hide assume the opposite state, so a repeated request must stop here; hiding twice
    // would otherwise lower Visible again and drop another instance from the drawing.
    if (IsShown(*record) == visible)
        return true;
    if (visible)
        Show(*record);
    else
        Hide(*record);
    return true;
}

bool RenderWorld::FreeInstance(MeshInstanceHandle instance)
{
    InstanceRecord* record = _instances.Find(instance);
    if (record == nullptr)
        return false;
    // Must precede Remove, because SwapEntries updates the Slot of the leaving instance through
    // the pool as well.
    Detach(*record);
    return _instances.Remove(instance);
}

std::optional<MeshInstanceDesc> RenderWorld::FindInstance(MeshInstanceHandle instance) const
{
    const InstanceRecord* record = _instances.Find(instance);
    if (record == nullptr)
        return std::nullopt;
    const Batch& batch = _batches[record->Batch];
    MeshInstanceDesc desc;
    desc.Mesh = {batch.Mesh, 1};
    // Index 0 turns back into the null handle. A handle with index 0 and generation 1 would fail
    // FindMaterial, so the returned description could not be passed to UpdateInstance.
    desc.Material = batch.Material == 0 ? MaterialHandle {} : MaterialHandle {batch.Material, 1};
    desc.World = batch.Data[record->Slot].World;
    desc.Tint = record->Tint;
    desc.Visible = IsShown(*record);
    return desc;
}

void RenderWorld::SetDirectionalLight(const DirectionalLight& light)
{
    // A direction of almost zero length has no usable heading. A refused light leaves the previous
    // one entirely in place.
    if (Finite(light.Direction) && glm::length(light.Direction) > 1.0e-6f && Finite(light.Color) && std::isfinite(light.Intensity))
        _sun = light;
}

void RenderWorld::SetAmbientLight(const AmbientLight& light)
{
    if (Finite(light.SkyColor) && Finite(light.GroundColor) && std::isfinite(light.Intensity))
        _ambient = light;
}

void RenderWorld::SetPointLight(const PointLight& light)
{
    // The checks hold even when Enabled is false, so switching the light off also takes a positive
    // range and finite values.
    if (Finite(light.Position) && Finite(light.Color) && std::isfinite(light.Intensity) && std::isfinite(light.RangeMeters)
        && light.RangeMeters > 0.0f)
        _point = light;
}

void RenderWorld::SetGround(const GroundDesc& ground)
{
    if (std::isfinite(ground.Height) && Finite(ground.Color) && Finite(ground.AccentColor) && std::isfinite(ground.TileSizeMeters)
        && ground.TileSizeMeters > 0.0f)
        _ground = ground;
}

void RenderWorld::SetClearColor(glm::vec4 color)
{
    if (Finite(color))
        _clearColor = color;
}

void RenderWorld::PrepareFrame(FrameData& out)
{
    // Clearing keeps the vectors' capacity, so a reused FrameData stops allocating once it is
    // large enough.
    out.Meshes.clear();
    out.Particles.clear();
    out.DrawGround = _ground.Enabled;
    for (std::uint32_t i = 0; i < _batches.size(); ++i) {
        const Batch& batch = _batches[i];
        // The view covers only the drawn front of the batch and points into its storage, so adding
        // an instance afterwards may invalidate it.
        if (batch.Visible > 0)
            out.Meshes.push_back({i, batch.Mesh, batch.Material, std::span(batch.Data).first(batch.Visible)});
    }
    WriteEffectParticles();
    // Sorting has to precede joining, since join runs refer to sets by their position in
    // _drawOrder.
    SortDrawOrder();
    JoinParticleSets(out);
}

} // namespace Engine
