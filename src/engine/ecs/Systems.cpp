/*
 * Takes an ordered list of systems through set-up, repeated runs and teardown, and keeps a table
 * of objects they can look up by type. The list owns its systems but only borrows the injected
 * objects, so Destroy deletes the former and just forgets the latter.
 */
#include "engine/ecs/Systems.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Engine::Ecs {

Systems& Systems::Add(std::unique_ptr<ISystem> system)
{
    if (system)
        _systems.push_back(std::move(system));
    return *this;
}

Systems& Systems::Inject(std::type_index type, void* object)
{
    if (object)
        _injected[type] = object;
    return *this;
}

void Systems::Init()
{
    // Three full passes, so no Init starts before every system has been injected and
    // pre-initialised.
    const Injector injector(*this);
    for (auto& system : _systems)
        system->Inject(injector);
    for (auto& system : _systems)
        system->PreInit(*this);
    for (auto& system : _systems)
        system->Init(*this);
}

void Systems::Run()
{
    for (auto& system : _systems)
        system->Run(*this);
}

void Systems::Destroy()
{
    _systems.clear();
    _injected.clear();
}

void* Systems::Injected(std::type_index type) const
{
    const auto found = _injected.find(type);
    return found == _injected.end() ? nullptr : found->second;
}

std::vector<std::string> Systems::Names() const
{
    std::vector<std::string> names;
    names.reserve(_systems.size());
    for (const auto& system : _systems)
        names.push_back(TypeName(typeid(*system)));
    return names;
}

std::string TypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free, which accepts the null of a
    // failed call.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace Engine::Ecs
