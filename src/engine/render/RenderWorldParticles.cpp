// Particle renderers own a buffer of their full capacity, allocated once, so handing over a
// frame's set is one copy into place. Effects have no state beyond their age: every particle
// of an effect is a pure function of (seed, index, age), so effects cost nothing while idle,
// replay identically, and all of them together share one additive renderer (one draw call).
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace Engine {

namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;
// These counts bound what one effect writes: at most 41 particles for an explosion (the flash and
// 40 sparks) and 88 for a ring (64 + 24).
constexpr std::uint32_t ExplosionSparks = 40;
constexpr std::uint32_t RingParticles = 64;
constexpr std::uint32_t RingSparkles = 24;

// A well-mixed hash of (seed, index, channel) to [0, 1).
float Random01(std::uint32_t seed, std::uint32_t index, std::uint32_t channel)
{
    // Each input has its own odd multiplier, so swapping index and channel gives another number.
    // Explosions draw from channels 0 to 3 and rings from 4 to 6; reusing a channel within an
    // effect would tie two properties of a particle together.
    std::uint32_t x = seed * 0x9E3779B9u ^ index * 0x85EBCA6Bu ^ channel * 0xC2B2AE35u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // Only the top 24 bits are kept because a float holds them exactly: the largest result is
    // 16777215 / 16777216, so it never rounds up to 1.
    return static_cast<float>(x >> 8) / 16777216.0f;
}

glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t)
{
    // The clamp lets callers pass a t that runs past 1, as the sparks do, and the colour then
    // stays at b.
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Particle Flat(glm::vec3 position, float yawDegrees, glm::vec4 color, float size)
{
    return {position, glm::vec3(90.0f, yawDegrees, 0.0f), ToColor32(color), glm::vec3(size)};
}

std::uint32_t WriteExplosion(const EffectDesc& d, float age, std::span<Particle> out)
{
    // The division relies on PlayEffect having refused durations of zero or less.
    const float u = std::clamp(age / d.DurationSeconds, 0.0f, 1.0f);
    const float fade = (1.0f - u) * (1.0f - u);
    std::uint32_t n = 0;
    // The flash comes first, so it is the one particle that survives when a single place is left
    // in the buffer.
    if (n < out.size()) {
        // Growth is fast at first and then levels off: at 0.1 s grow is about 0.63, which makes
        // the flash about 3.4 times Scale, on its way to 4.5.
        const float grow = 1.0f - std::exp(-10.0f * age);
        // The flash is gone at 40% of the duration, where u * 2.5 reaches 1.
        glm::vec4 flash(1.0f, 0.85f, 0.55f, std::clamp(1.0f - u * 2.5f, 0.0f, 1.0f));
        out[n++] = Flat(d.Position + glm::vec3(0.0f, 0.2f, 0.0f), 0.0f, flash, d.Scale * (1.5f + 3.0f * grow));
    }
    const glm::vec4 hot(1.0f, 0.95f, 0.7f, 1.0f);
    for (std::uint32_t i = 0; i < ExplosionSparks && n < out.size(); ++i) {
        const float angle = TwoPi * Random01(d.Seed, i, 0);
        const float speed = d.Scale * (4.0f + 7.0f * Random01(d.Seed, i, 1));
        const float lift = 0.3f + 0.9f * Random01(d.Seed, i, 2);
        // This is the distance covered by a speed that decays as exp(-3t), so a spark never gets
        // further than speed / 3, whatever its age. At speed 6 that is 2 units.
        const float travel = speed * (1.0f - std::exp(-3.0f * age)) / 3.0f;
        // The quadratic term pulls the spark down, and the floor of 0.05 keeps it just above the
        // effect's position instead of sinking below it.
        const float height = std::max(0.05f, 0.4f + lift * travel - 3.0f * age * age);
        const glm::vec3 offset(std::sin(angle) * travel, height, std::cos(angle) * travel);
        // The spark reaches the effect's own colour halfway through its life.
        glm::vec4 color = Mix(hot, d.Color, u * 2.0f);
        color.a *= fade;
        const float size = d.Scale * (0.25f + 0.3f * Random01(d.Seed, i, 3)) * (1.0f - 0.6f * u);
        out[n++] = Flat(d.Position + offset, glm::degrees(angle), color, size);
    }
    return n;
}

std::uint32_t WriteRing(const EffectDesc& d, float age, std::span<Particle> out)
{
    const float u = std::clamp(age / d.DurationSeconds, 0.0f, 1.0f);
    // A cubic ease-out: at u = 0.5 it is already 0.875, so the radius is about 2.69 times Scale
    // out of a final 3.
    const float ease = 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);
    const float radius = d.Scale * (0.5f + 2.5f * ease);
    std::uint32_t n = 0;
    for (std::uint32_t i = 0; i < RingParticles && n < out.size(); ++i) {
        // Even spacing needs no random numbers; the age term turns the whole ring by 1.5 radians
        // per second.
        const float angle = TwoPi * static_cast<float>(i) / RingParticles + age * 1.5f;
        const glm::vec3 offset(std::sin(angle) * radius, 0.1f + 0.3f * u, std::cos(angle) * radius);
        glm::vec4 color = d.Color;
        color.a *= 1.0f - u;
        out[n++] = Flat(d.Position + offset, glm::degrees(angle), color, d.Scale * 0.4f * (1.0f - 0.5f * u));
    }
    for (std::uint32_t i = 0; i < RingSparkles && n < out.size(); ++i) {
        // The sparkles turn against the ring, inside it, at 35% to 75% of its radius.
        const float angle = TwoPi * Random01(d.Seed, i, 4) - age * 2.0f;
        const float r = radius * (0.35f + 0.4f * Random01(d.Seed, i, 5));
        const glm::vec3 offset(std::sin(angle) * r, 0.2f + 1.8f * u * Random01(d.Seed, i, 6), std::cos(angle) * r);
        glm::vec4 color = Mix(glm::vec4(1.0f), d.Color, 0.5f);
        color.a *= (1.0f - u) * 0.8f;
        out[n++] = Flat(d.Position + offset, 0.0f, color, d.Scale * 0.2f);
    }
    return n;
}

} // namespace

ParticleRendererHandle RenderWorld::AddParticleRenderer(const ParticleRendererDesc& desc)
{
    // The mesh handle matters only for the Mesh shape, so other shapes may leave it unset. A null
    // material is accepted, but one that is set must exist.
    const bool meshOk = desc.Shape != ParticleShape::Mesh || FindMesh(desc.Mesh) != nullptr;
    const bool materialOk = desc.Material.IsNull() || FindMaterial(desc.Material) != nullptr;
    if (desc.MaxParticles == 0 || desc.MaxParticles > (1u << 24) || !meshOk || !materialOk)
        return {};
    ParticleSet set;
    set.Desc = desc;
    set.Particles.resize(desc.MaxParticles);
    // The creation number breaks ties between equal sort orders in SortDrawOrder.
    set.Order = _nextOrder++;
    const ParticleRendererHandle handle = _particleSets.Add(std::move(set));
    _drawOrder.push_back(handle);
    _drawOrderDirty = true;
    return handle;
}

bool RenderWorld::FreeParticleRenderer(ParticleRendererHandle renderer)
{
    // The effect renderer can't be freed, since WriteEffectParticles dereferences its lookup
    // without a check.
    if (renderer == _effectRenderer || !_particleSets.Remove(renderer))
        return false;
    // SortDrawOrder and JoinParticleSets dereference the set of every handle listed here, so a
    // removed one must leave at once. The rest keep their order, so no new sort is needed.
    _drawOrder.erase(std::remove(_drawOrder.begin(), _drawOrder.end(), renderer), _drawOrder.end());
    return true;
}

std::uint32_t RenderWorld::MaxParticles(ParticleRendererHandle renderer) const
{
    const ParticleSet* set = _particleSets.Find(renderer);
    return set != nullptr ? set->Desc.MaxParticles : 0;
}

bool RenderWorld::SetParticles(ParticleRendererHandle renderer, std::span<const Particle> particles)
{
    ParticleSet* set = _particleSets.Find(renderer);
    if (set == nullptr || renderer == _effectRenderer)
        return false;
    // Particles beyond the capacity are dropped without an error; the call still returns true.
    set->Count = static_cast<std::uint32_t>(std::min<std::size_t>(particles.size(), set->Desc.MaxParticles));
    // An empty span may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (set->Count > 0)
        std::memcpy(set->Particles.data(), particles.data(), set->Count * sizeof(Particle));
    return true;
}

std::span<Particle> RenderWorld::ParticleStorage(ParticleRendererHandle renderer)
{
    ParticleSet* set = _particleSets.Find(renderer);
    if (set == nullptr || renderer == _effectRenderer)
        return {};
    // The span covers the full capacity, not the shown count. Writing through it leaves the count
    // alone; ShowParticles sets how many from the front are drawn.
    return {set->Particles.data(), set->Particles.size()};
}

bool RenderWorld::ShowParticles(ParticleRendererHandle renderer, std::size_t count)
{
    ParticleSet* set = _particleSets.Find(renderer);
    if (set == nullptr || renderer == _effectRenderer)
        return false;
    set->Count = static_cast<std::uint32_t>(std::min<std::size_t>(count, set->Particles.size()));
    return true;
}

std::uint32_t RenderWorld::ParticleCount(ParticleRendererHandle renderer) const
{
    const ParticleSet* set = _particleSets.Find(renderer);
    return set != nullptr ? set->Count : 0;
}

std::span<const Particle> RenderWorld::ParticlesOf(ParticleRendererHandle renderer) const
{
    const ParticleSet* set = _particleSets.Find(renderer);
    if (set == nullptr)
        return {};
    return {set->Particles.data(), set->Count};
}

EffectHandle RenderWorld::PlayEffect(const EffectDesc& desc)
{
    // The finite test is needed besides the range test below: every comparison with NaN is false,
    // so a NaN scale or duration would pass that one.
    const bool finite = std::isfinite(desc.Position.x) && std::isfinite(desc.Position.y) && std::isfinite(desc.Position.z)
                        && std::isfinite(desc.Scale) && std::isfinite(desc.DurationSeconds);
    if (!finite || desc.Scale <= 0.0f || desc.DurationSeconds <= 0.0f)
        return {};
    return _effects.Add({desc, 0.0f});
}

bool RenderWorld::MoveEffect(EffectHandle effect, glm::vec3 position)
{
    EffectRecord* record = _effects.Find(effect);
    if (record == nullptr || !std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return false;
    // Particles are computed afresh from this position, so the whole effect moves, sparks already
    // in flight included.
    record->Desc.Position = position;
    return true;
}

bool RenderWorld::StopEffect(EffectHandle effect)
{
    return _effects.Remove(effect);
}

bool RenderWorld::IsPlaying(EffectHandle effect) const
{
    return _effects.Find(effect) != nullptr;
}

void RenderWorld::AdvanceEffects(float seconds)
{
    // A NaN step would make every age NaN, which never compares as reaching the duration, so those
    // effects would never end.
    if (!std::isfinite(seconds) || seconds <= 0.0f)
        return;
    _effects.ForEach([&](EffectHandle handle, EffectRecord& record) {
        record.AgeSeconds += seconds;
        if (record.AgeSeconds >= record.Desc.DurationSeconds)
            _effects.Remove(handle);
    });
}

void RenderWorld::WriteEffectParticles()
{
    ParticleSet& set = *_particleSets.Find(_effectRenderer);
    std::uint32_t n = 0;
    _effects.ForEach([&](EffectHandle, EffectRecord& record) {
        // Each effect gets only what earlier ones left free. Once the buffer is full the span is
        // empty and the remaining effects write nothing, though they go on ageing.
        const std::span<Particle> free(set.Particles.data() + n, set.Particles.size() - n);
        if (record.Desc.Kind == EffectKind::ExplosionBurst)
            n += WriteExplosion(record.Desc, record.AgeSeconds, free);
        else
            n += WriteRing(record.Desc, record.AgeSeconds, free);
    });
    set.Count = n;
}

void RenderWorld::SetEffectSortOrder(int sortOrder)
{
    ParticleSet* effects = _particleSets.Find(_effectRenderer);
    if (effects == nullptr || effects->Desc.SortOrder == sortOrder)
        return;
    effects->Desc.SortOrder = sortOrder;
    _drawOrderDirty = true;
}

bool SameParticleDraw(const ParticleRendererDesc& a, const ParticleRendererDesc& b)
{
    // Fields are compared only where they apply: the mesh for mesh shapes, the soft edge for the
    // others. Testing a's shape alone is enough, as the shapes must match anyway.
    const bool sameShape = a.Shape == b.Shape && (a.Shape != ParticleShape::Mesh || a.Mesh == b.Mesh);
    const bool flat = a.Shape != ParticleShape::Mesh;
    return sameShape && a.Material == b.Material && a.Blend == b.Blend && (!flat || a.SoftEdge == b.SoftEdge) &&
           a.Lit == b.Lit && a.OnlyWhereHidden == b.OnlyWhereHidden && a.DepthWrite == b.DepthWrite;
}

void RenderWorld::SortDrawOrder()
{
    if (!_drawOrderDirty)
        return;
    // std::sort does not keep equal elements in place, so the creation number is what makes the
    // order the same each time.
    std::sort(_drawOrder.begin(), _drawOrder.end(), [this](ParticleRendererHandle a, ParticleRendererHandle b) {
        const ParticleSet& x = *_particleSets.Find(a);
        const ParticleSet& y = *_particleSets.Find(b);
        return x.Desc.SortOrder != y.Desc.SortOrder ? x.Desc.SortOrder < y.Desc.SortOrder : x.Order < y.Order;
    });
    _drawOrderDirty = false;
}

// Sets that draw alike become one view, so the draw calls follow the kinds of drawing, not the
// number of renderers the game made for its own kinds: a set joins the one before it when both
// draw alike, since drawing them one after the other in one call gives the same picture. Among
// additive sets that follow each other it may also join an earlier one: adding light does not
// depend on the order, and none of them writes depth. Particles of a joined view are copied
// into out.Joined (grown once, then reused); a set drawn alone is handed out as it is.
void RenderWorld::JoinParticleSets(FrameData& out)
{
    _joinRuns.clear();
    _runOfSet.assign(_drawOrder.size(), NoRun);
    std::size_t additiveFrom = 0; // the first run since the last set that is not additive
    for (std::size_t i = 0; i < _drawOrder.size(); ++i) {
        const ParticleSet& set = *_particleSets.Find(_drawOrder[i]);
        // Empty sets keep NoRun and produce no view, so they don't separate two sets that could
        // otherwise join.
        if (set.Count == 0)
            continue;
        const bool additive = set.Desc.Blend == ParticleBlend::Additive;
        // Any run of the additive stretch, or else only the run of the set just before.
        const std::size_t from = additive ? additiveFrom : _joinRuns.size() - std::min<std::size_t>(_joinRuns.size(), 1);
        std::size_t run = NoRun;
        for (std::size_t r = from; r < _joinRuns.size() && run == NoRun; ++r)
            if (SameParticleDraw(_particleSets.Find(_drawOrder[_joinRuns[r].First])->Desc, set.Desc))
                run = r;
        if (run == NoRun) {
            run = _joinRuns.size();
            _joinRuns.push_back({i, 0, 0, 0});
        }
        // A set that is not additive closes the stretch: later additive sets may not join a run
        // from before it, which would move their light across it. With additive X, Y, X and then
        // blended Z, the runs are X+X, Y and Z, and the next stretch starts at run 3.
        if (!additive)
            additiveFrom = _joinRuns.size();
        _runOfSet[i] = run;
        _joinRuns[run].Sets += 1;
        _joinRuns[run].Particles += set.Count;
    }
    std::size_t joined = 0;
    for (JoinRun& run : _joinRuns) {
        // Written starts as the run's offset in out.Joined. If X+X holds 13 particles and Y stands
        // alone, X+X starts at 0 and Y takes no room.
        run.Written = joined;
        joined += run.Sets > 1 ? run.Particles : 0;
    }
    // Growing must happen before the views are made below, as a resize can move the storage their
    // spans point into.
    if (out.Joined.size() < joined)
        out.Joined.resize(joined);
    for (std::size_t i = 0; i < _drawOrder.size(); ++i) {
        if (_runOfSet[i] == NoRun || _joinRuns[_runOfSet[i]].Sets < 2)
            continue;
        const ParticleSet& set = *_particleSets.Find(_drawOrder[i]);
        JoinRun& run = _joinRuns[_runOfSet[i]];
        std::copy_n(set.Particles.begin(), set.Count, out.Joined.begin() + static_cast<std::ptrdiff_t>(run.Written));
        run.Written += set.Count;
    }
    for (const JoinRun& run : _joinRuns) {
        const ParticleRendererHandle first = _drawOrder[run.First];
        const ParticleSet& head = *_particleSets.Find(first);
        // After copying, Written is the end of a joined run, so subtracting its particle count
        // gives the start: 13 - 13 = 0 for X+X.
        const Particle* particles = run.Sets == 1 ? head.Particles.data() : out.Joined.data() + (run.Written - run.Particles);
        // The view borrows the first set's description and, for a set drawn alone, its particles
        // too; later writes to that set show through.
        out.Particles.push_back({first, &head.Desc, std::span<const Particle>(particles, run.Particles)});
    }
}

} // namespace Engine

