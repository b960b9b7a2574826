// The spinning kinds (money, magnets, dynamite, clocks) share one run step, written once as a
// template over the item record; each named system only fixes its renderer slot and size.
// Clock, dynamite and aura systems keep the renderer they find at init, the others look it up
// every frame, so a slot whose renderer is replaced is drawn into the new one.
#include "game/drawing/DrawItemSystems.h"

#include "engine/scene/Math.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Bridge/BridgeComponents.h"
#include "game/core/ItemComponents.h"
#include "game/core/ParticlesSystems.h"
#include "game/drawing/DrawFormulas.h"

namespace Zelvorin::Vostremar {

using Engine::Ecs::Entity;
using Engine::Ecs::Inc;

namespace {

constexpr glm::vec3 AboveItem {0.0f, 1.0f, 0.0f};
constexpr glm::u8vec4 White {255, 255, 255, 255};
constexpr float CoinSize = 0.25f;
// Shared by magnets, dynamite and clocks, so a change here resizes all three kinds.
constexpr float PickUpSize = 0.33f;
constexpr float MedKitSize = 0.25f;
constexpr float GemSize = 0.4f;
constexpr glm::vec3 CrateScale {1.5f};
// The ammunition box model is 2.2 x 1.2 x 1.4 units; at this size it is about a unit across.
constexpr float CrateBoxSize = 0.45f;
// Half the drawn height of the box: 1.2 units times 0.45 is 0.54, and half of that is 0.27. A mesh
// centred on its origin then rests on the ground at the crate's position, so this must change
// along with CrateBoxSize.
constexpr glm::vec3 CrateBoxLift {0.0f, 0.27f, 0.0f};

// A slot is a pointer to member, not a renderer: it names a field, and the field is read at the
// moment of this call. Without a ParticlesSystems the result is null, so callers need no check of
// their own before passing it on.
Engine::ParticleRenderer* SlotOf(const ParticlesSystems* particles, RendererSlot slot)
{
    return particles ? particles->*slot : nullptr;
}

} // namespace

// Only stores the choices of the named system. The slot cannot be read yet, because _particles is
// null until Inject has run.
template <class TItem>
DrawSpinningItemsSystem<TItem>::DrawSpinningItemsSystem(RendererSlot slot, float size, bool readAtInit)
    : _slot(slot), _size(size), _readAtInit(readAtInit)
{
}

template <class TItem>
void DrawSpinningItemsSystem<TItem>::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _items = &_world->GetFilter(Inc<EcsTransform, TItem> {});
    _particles = injector.Get<ParticlesSystems>();
    _pauseScreen.Inject(injector);
}

// Must follow Inject, which supplies _particles. The batch is allocated once, for the renderer
// found now; a renderer put into the slot later reaches the batch through Begin in Run, with no
// new Allocate.
template <class TItem>
void DrawSpinningItemsSystem<TItem>::Init(Engine::Ecs::Systems&)
{
    _renderer = SlotOf(_particles, _slot);
    _batch.Allocate(_renderer);
}

template <class TItem>
Engine::ParticleRenderer* DrawSpinningItemsSystem<TItem>::Renderer() const
{
    // With _readAtInit set, a renderer assigned to the slot after Init goes unnoticed; otherwise
    // the slot is read again on each call and the stored _renderer plays no part.
    return _readAtInit ? _renderer : SlotOf(_particles, _slot);
}

template <class TItem>
void DrawSpinningItemsSystem<TItem>::Run(Engine::Ecs::Systems&)
{
    // Time and pause state are read once before the loop, so all items of a frame are turned by
    // the same clock and cannot disagree about the pause.
    const float time = GameTime(_particles);
    const bool paused = _pauseScreen.IsShown();
    auto& transforms = _world->GetPool<EcsTransform>();
    auto& items = _world->GetPool<TItem>();
    _batch.Begin(Renderer());
    for (Entity item : _items->Each()) {
        // Once the batch is full, the remaining items in the filter's order are not drawn this
        // frame; the entities themselves are untouched.
        if (_batch.IsFull())
            break;
        Engine::Particle& particle = _batch.Next();
        particle.Position = transforms.Get(item).Position + AboveItem;
        // InitialTime is the only input that differs between items, so two items with equal
        // InitialTime show the same angle.
        particle.RotationDegrees = {0.0f, DrawFormulas::SpinAngle(time, paused, items.Get(item).InitialTime), 0.0f};
        particle.Color = White;
        particle.Size = glm::vec3(_size);
    }
    _batch.HandOver();
}

// The member bodies are in this source file, out of reach of code that includes just the header.
// These lines generate them for the four kinds, and they need the item records complete, which the
// header only declares.
template class DrawSpinningItemsSystem<MoneyItem>;
template class DrawSpinningItemsSystem<MagnetItem>;
template class DrawSpinningItemsSystem<DynamiteItem>;
template class DrawSpinningItemsSystem<ClockItem>;

// The last argument picks when the renderer is read: false looks into the slot every frame, true
// keeps the one found at Init.
DrawMoneySystem::DrawMoneySystem() : DrawSpinningItemsSystem(&ParticlesSystems::MoneyItems, CoinSize, false) {}
DrawMagnetSystem::DrawMagnetSystem() : DrawSpinningItemsSystem(&ParticlesSystems::Magnets, PickUpSize, false) {}
DrawDynamiteSystem::DrawDynamiteSystem() : DrawSpinningItemsSystem(&ParticlesSystems::Dynamites, PickUpSize, true) {}
DrawClockSystem::DrawClockSystem() : DrawSpinningItemsSystem(&ParticlesSystems::Clocks, PickUpSize, true) {}

void DrawMedKitsSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _kits = &_world->GetFilter(Inc<EcsTransform, MedKit> {});
    _particles = injector.Get<ParticlesSystems>();
    _pauseScreen.Inject(injector);
}

void DrawMedKitsSystem::Init(Engine::Ecs::Systems&) { _batch.Allocate(SlotOf(_particles, &ParticlesSystems::MedKits)); }

void DrawMedKitsSystem::Run(Engine::Ecs::Systems&)
{
    // No kit's own data enters the angle, so one call before the loop serves them all.
    const float angle = DrawFormulas::MedKitAngle(GameTime(_particles), _pauseScreen.IsShown());
    auto& transforms = _world->GetPool<EcsTransform>();
    _batch.Begin(SlotOf(_particles, &ParticlesSystems::MedKits));
    for (Entity kit : _kits->Each()) {
        if (_batch.IsFull())
            break;
        Engine::Particle& particle = _batch.Next();
        particle.Position = transforms.Get(kit).Position + AboveItem;
        particle.RotationDegrees = {0.0f, angle, 0.0f};
        particle.Color = White;
        particle.Size = glm::vec3(MedKitSize);
    }
    _batch.HandOver();
}

void DrawAuraSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _auras = &_world->GetFilter(Inc<EcsTransform, Aura> {});
    _particles = injector.Get<ParticlesSystems>();
}

void DrawAuraSystem::Init(Engine::Ecs::Systems&)
{
    _renderer = SlotOf(_particles, &ParticlesSystems::Auras);
    _batch.Allocate(_renderer);
}

void DrawAuraSystem::Run(Engine::Ecs::Systems&)
{
    auto& transforms = _world->GetPool<EcsTransform>();
    auto& auras = _world->GetPool<Aura>();
    // Uses the renderer stored by Init, unlike the med-kits and gems, which read their slot again
    // here.
    _batch.Begin(_renderer);
    for (Entity item : _auras->Each()) {
        if (_batch.IsFull())
            break;
        const Aura& aura = auras.Get(item);
        Engine::Particle& particle = _batch.Next();
        particle.Position = transforms.Get(item).Position + AboveItem;
        // Colour and size come from each item's own Aura record, so the conversion has to stay
        // inside the loop.
        particle.Color = Engine::ToColor32(aura.Color);
        particle.Size = glm::vec3(aura.Size);
    }
    _batch.HandOver();
}

void DrawExperienceItemsSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _gems = &_world->GetFilter(Inc<EcsTransform, ExperienceItem> {});
    _particles = injector.Get<ParticlesSystems>();
}

void DrawExperienceItemsSystem::Init(Engine::Ecs::Systems&)
{
    _batch.Allocate(SlotOf(_particles, &ParticlesSystems::ExperienceItems));
}

void DrawExperienceItemsSystem::Run(Engine::Ecs::Systems&)
{
    // The pulse depends on game time alone, so the colour is worked out and packed once per frame,
    // however many gems there are.
    const glm::u8vec4 color = Engine::ToColor32(DrawFormulas::GemColor(GameTime(_particles)));
    auto& transforms = _world->GetPool<EcsTransform>();
    _batch.Begin(SlotOf(_particles, &ParticlesSystems::ExperienceItems));
    for (Entity gem : _gems->Each()) {
        if (_batch.IsFull())
            break;
        Engine::Particle& particle = _batch.Next();
        particle.Position = transforms.Get(gem).Position + AboveItem;
        particle.Color = color;
        particle.Size = glm::vec3(GemSize);
    }
    _batch.HandOver();
}

void DrawWeaponItemsSystem::Inject(const Engine::Ecs::Injector& injector)
{
    _world = &injector.GetWorld();
    _crates = &_world->GetFilter(Inc<EcsTransform, WeaponItem> {});
    _particles = injector.Get<ParticlesSystems>();
    _pauseScreen.Inject(injector);
}

void DrawWeaponItemsSystem::Init(Engine::Ecs::Systems&)
{
    _batch.Allocate(SlotOf(_particles, &ParticlesSystems::AmmoBoxes));
}

void DrawWeaponItemsSystem::Run(Engine::Ecs::Systems&)
{
    const float time = GameTime(_particles);
    const bool paused = _pauseScreen.IsShown();
    auto& transforms = _world->GetPool<EcsTransform>();
    auto& crates = _world->GetPool<WeaponItem>();
    _batch.Begin(SlotOf(_particles, &ParticlesSystems::AmmoBoxes));
    for (Entity crate : _crates->Each()) {
        // A full batch skips just the box and does not end the loop, because the weapon models
        // below are scene objects and take no room in the batch. With room for 10 boxes and 12
        // crates, 10 boxes are drawn but all 12 crates still get their model moved.
        if (!_batch.IsFull()) {
            Engine::Particle& box = _batch.Next();
            box.Position = transforms.Get(crate).Position + CrateBoxLift;
            box.RotationDegrees = glm::vec3(0.0f);
            box.Color = White;
            box.Size = glm::vec3(CrateBoxSize);
        }
        const WeaponItem& item = crates.Get(crate);
        Engine::SceneObject* model = item.SceneObject.Get();
        // The handle can yield null, and the crate then shows its box without a label. The box has
        // to be written before this check, or such a crate would not be drawn at all.
        if (!model)
            continue;
        Engine::Transform& transform = model->GetTransform();
        transform.SetPosition(transforms.Get(crate).Position + AboveItem);
        transform.SetLocalRotation(Engine::Math::Euler(0.0f, DrawFormulas::SpinAngle(time, paused, item.InitialTime), 0.0f));
        // Position, rotation and scale are written anew every frame, so values set on the model
        // elsewhere last only until the next Run.
        transform.SetLocalScale(CrateScale);
    }
    _batch.HandOver();
}

} // namespace Zelvorin::Vostremar
