/*
 * Ties scene components to the render world reached through the Graphics service. Mesh and
 * particle renderers create a render-side record in Awake, address it by handle from then on, and
 * free it in OnDestroy, while a camera is registered just for the time it is enabled. Labels are
 * interned in a process-wide set shared by the renderers. Without a Graphics service the
 * components do no drawing work.
 */
#include "engine/scene/MeshRenderer.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <mutex>
#include <set>

namespace Engine {

namespace {

// Labels are few ("enemy", "player", the pick-up kinds) and set as objects are built; the set
// never gives a text back, so the pointers handed out stay valid for the process.
struct LabelTexts {
    std::mutex Lock;
    // The transparent comparator lets a string_view be looked up without building a string. Set
    // nodes do not move when others are inserted, which is what keeps the handed-out pointers
    // good.
    std::set<std::string, std::less<>> Texts;
};

LabelTexts& Labels()
{
    // Built on first use, so a label set while other statics are being constructed still finds the
    // table ready.
    static LabelTexts labels;
    return labels;
}

// Gives str() an object that outlives the call, so it can return a reference even when the label
// is null.
const std::string NoLabel;

} // namespace

SeenLabel& SeenLabel::operator=(std::string_view text)
{
    // Empty text becomes a null pointer and is not stored, so empty() stays a plain pointer test.
    if (text.empty()) {
        _text = nullptr;
        return *this;
    }
    LabelTexts& labels = Labels();
    // One lock spans the search and the insert, so two threads setting the same new text end up
    // with the same entry.
    const std::lock_guard lock(labels.Lock);
    auto found = labels.Texts.find(text);
    if (found == labels.Texts.end())
        found = labels.Texts.emplace(text).first;
    _text = &*found;
    return *this;
}

const std::string& SeenLabel::str() const { return _text != nullptr ? *_text : NoLabel; }

Graphics* MeshRenderer::GetGraphics() const { return GetRuntime().GetService<Graphics>(); }

MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::Awake()
{
    Graphics* graphics = GetGraphics();
    if (!graphics)
        return;
    // Mesh and SharedMaterial are read here and in no other method of this class, so they must be
    // set before Awake.
    MeshInstanceDesc desc;
    desc.Mesh = Mesh;
    desc.Material = SharedMaterial;
    desc.World = GetTransform().LocalToWorld();
    // The instance starts hidden; OnEnable shows it.
    desc.Visible = false;
    _instance = graphics->World().AddInstance(desc);
    graphics->Register(*this);
}

void MeshRenderer::OnEnable()
{
    if (Graphics* graphics = GetGraphics()) {
        // SyncPose skips disabled renderers, so the stored pose may be old; it is refreshed before
        // the instance becomes visible.
        graphics->World().SetInstanceWorld(_instance, GetTransform().LocalToWorld());
        graphics->World().SetInstanceVisible(_instance, true);
    }
}

void MeshRenderer::OnDisable()
{
    if (Graphics* graphics = GetGraphics())
        graphics->World().SetInstanceVisible(_instance, false);
}

void MeshRenderer::OnDestroy()
{
    if (Graphics* graphics = GetGraphics()) {
        graphics->Unregister(*this);
        graphics->World().FreeInstance(_instance);
    }
    // Cleared outside the check, so no old handle remains even when the service is gone.
    _instance = {};
}

// A block without a colour sets a white tint, which multiplies to no change; writing a cleared
// block therefore undoes an earlier tint.
void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block)
{
    _block = block;
    if (Graphics* graphics = GetGraphics())
        graphics->World().SetInstanceTint(_instance, block.HasColor ? block.Color : glm::vec4(1.0f));
}

void MeshRenderer::SyncPose(Graphics& graphics)
{
    if (IsActiveAndEnabled())
        graphics.World().SetInstanceWorld(_instance, GetTransform().LocalToWorld());
}

Camera SceneCamera::Lens() const
{
    Camera lens;
    lens.Position = GetTransform().Position();
    lens.Rotation = GetTransform().Rotation();
    lens.Kind = Kind;
    lens.FieldOfViewDegrees = FieldOfViewDegrees;
    lens.OrthographicSize = OrthographicSize;
    lens.NearClip = NearClip;
    lens.FarClip = FarClip;
    return lens;
}

void SceneCamera::OnEnable()
{
    if (Graphics* graphics = GetRuntime().GetService<Graphics>())
        graphics->Register(*this);
}

void SceneCamera::OnDisable()
{
    if (Graphics* graphics = GetRuntime().GetService<Graphics>())
        graphics->Unregister(*this);
}

ParticleRenderer::~ParticleRenderer() = default;

// Desc is handed over here, and SetParticles and ShowFirst read its MaxParticles again later, so
// it should not change after this point.
void ParticleRenderer::Awake()
{
    if (Graphics* graphics = GetRuntime().GetService<Graphics>()) {
        _handle = graphics->World().AddParticleRenderer(Desc);
        graphics->Register(*this);
    }
}

void ParticleRenderer::OnDestroy()
{
    if (Graphics* graphics = GetRuntime().GetService<Graphics>()) {
        graphics->Unregister(*this);
        graphics->World().FreeParticleRenderer(_handle);
    }
    _handle = {};
}

void ParticleRenderer::SetParticles(std::span<const Particle> particles)
{
    // first() requires a count within the span, so only a longer span is cut: 300 particles with a
    // maximum of 256 become the first 256.
    if (particles.size() > Desc.MaxParticles)
        particles = particles.first(Desc.MaxParticles);
    if (Graphics* graphics = GetRuntime().GetService<Graphics>())
        graphics->World().SetParticles(_handle, particles);
}

// Callers must respect the size of the returned span, which is zero without the service.
std::span<Particle> ParticleRenderer::ParticleStorage()
{
    Graphics* graphics = GetRuntime().GetService<Graphics>();
    return graphics ? graphics->World().ParticleStorage(_handle) : std::span<Particle> {};
}

void ParticleRenderer::ShowFirst(std::size_t count)
{
    if (Graphics* graphics = GetRuntime().GetService<Graphics>())
        graphics->World().ShowParticles(_handle, std::min<std::size_t>(count, Desc.MaxParticles));
}

void EffectEmitter::Start()
{
    if (Graphics* graphics = GetRuntime().GetService<Graphics>()) {
        // Works on a copy, so the authored Effect keeps its own Position while the played one
        // takes the object's.
        EffectDesc effect = Effect;
        effect.Position = GetTransform().Position();
        (void)graphics->World().PlayEffect(effect);
    }
}

} // namespace Engine
