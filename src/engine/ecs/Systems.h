#pragma once

#include "engine/ecs/World.h"

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine::Ecs {

class Systems;

// What a system may ask for when its list is initialised: the world, its filters and pools,
// and the objects registered with the list by their exact runtime type.
class Injector {
public:
    explicit Injector(Systems& systems) : _systems(&systems) {}
    [[nodiscard]] World& GetWorld() const;
    // The registered object of exactly type T, or nullptr when none was registered.
    template <class T>
    [[nodiscard]] T* Get() const;

private:
    Systems* _systems;
};

// A system of a list: every step is optional. Inject runs first, then all pre-init steps in
// list order, then all init steps in list order; Run runs every time the list runs.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void Inject(const Injector& injector) { (void)injector; }
    virtual void PreInit(Systems& systems) { (void)systems; }
    virtual void Init(Systems& systems) { (void)systems; }
    virtual void Run(Systems& systems) { (void)systems; }
};

// An ordered list of systems bound to one world.
class Systems {
public:
    explicit Systems(World& world) : _world(&world) {}
    ~Systems() { Destroy(); }
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    // Appends a system; returns the list so that calls chain.
    Systems& Add(std::unique_ptr<ISystem> system);
    template <class S, class... Args>
    Systems& Add(Args&&... args)
    {
        return Add(std::make_unique<S>(std::forward<Args>(args)...));
    }
    // Registers an object for injection under the given runtime type (one object per type).
    // `object` must point to the most-derived object of that type.
    Systems& Inject(std::type_index type, void* object);

    // Injects every system, then runs all pre-init steps, then all init steps.
    void Init();
    void Run();
    // Destroys every system; the list is empty afterwards.
    void Destroy();

    [[nodiscard]] World& GetWorld() const { return *_world; }
    [[nodiscard]] const std::vector<std::unique_ptr<ISystem>>& All() const { return _systems; }
    // Readable type names of the systems in list order (for logs and tests).
    [[nodiscard]] std::vector<std::string> Names() const;
    [[nodiscard]] void* Injected(std::type_index type) const;

private:
    World* _world;
    std::vector<std::unique_ptr<ISystem>> _systems;
    std::unordered_map<std::type_index, void*> _injected;
};

inline World& Injector::GetWorld() const { return _systems->GetWorld(); }

template <class T>
T* Injector::Get() const
{
    return static_cast<T*>(_systems->Injected(std::type_index(typeid(T))));
}

// The unqualified, demangled name of a type.
[[nodiscard]] std::string TypeName(const std::type_info& type);

} // namespace Engine::Ecs
