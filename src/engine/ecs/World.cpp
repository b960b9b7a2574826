#include "engine/ecs/World.h"

#include <unordered_set>

namespace Engine::Ecs {

namespace {
std::unordered_set<std::uint32_t>& LiveWorlds()
{
    static std::unordered_set<std::uint32_t> worlds;
    return worlds;
}
std::uint32_t NextWorldId()
{
    static std::uint32_t next = 0;
    return ++next;
}
} // namespace

std::uint32_t Detail::NextTypeId()
{
    static std::uint32_t next = 0;
    return next++;
}

World::World() : _id(NextWorldId()) { LiveWorlds().insert(_id); }

World::~World()
{
    LiveWorlds().erase(_id);
    _filters.clear();
    _pools.clear();
}

bool World::IsWorldAlive(std::uint32_t worldId) { return LiveWorlds().contains(worldId); }

void World::Reserve(std::size_t entities)
{
    _reserved = std::max(_reserved, entities);
    _entities.Reserve(static_cast<std::uint32_t>(_reserved));
    for (auto& pool : _pools)
        if (pool)
            pool->Reserve(_reserved);
    for (auto& filter : _filters)
        filter->Reserve(_reserved);
}

Entity World::NewEntity()
{
    return static_cast<Entity>(_entities.Add({}).Index);
}

void World::DelEntity(Entity entity)
{
    if (!IsEntityAlive(entity))
        return;
    for (auto& pool : _pools)
        if (pool && pool->Has(entity))
            pool->Del(entity);
    _entities.Remove(_entities.HandleAt(static_cast<std::uint32_t>(entity)));
}

PackedEntity World::Pack(Entity entity) const
{
    if (!IsEntityAlive(entity))
        return {};
    return {entity, _entities.HandleAt(static_cast<std::uint32_t>(entity)).Generation, _id};
}

bool World::Unpack(const PackedEntity& packed, Entity& entity) const
{
    if (packed.WorldId != _id || packed.Index < 0 ||
        !_entities.Contains({static_cast<std::uint32_t>(packed.Index), packed.Generation}))
        return false;
    entity = packed.Index;
    return true;
}

Filter* World::FindFilter(std::span<const std::uint32_t> include, std::span<const std::uint32_t> exclude) const
{
    for (const auto& filter : _filters) {
        const FilterMask& mask = filter->Mask();
        if (std::equal(mask.Include.begin(), mask.Include.end(), include.begin(), include.end()) &&
            std::equal(mask.Exclude.begin(), mask.Exclude.end(), exclude.begin(), exclude.end()))
            return filter.get();
    }
    return nullptr;
}

Filter& World::GetFilter(FilterMask mask)
{
    for (auto& filter : _filters)
        if (filter->Mask() == mask)
            return *filter;
    auto& filter = *_filters.emplace_back(std::make_unique<Filter>(*this, mask));
    filter.Reserve(_reserved);
    for (std::uint32_t type : mask.Include)
        FiltersOf(type).Including.push_back(&filter);
    for (std::uint32_t type : mask.Exclude)
        FiltersOf(type).Excluding.push_back(&filter);
    // A filter made after entities exist starts with every entity that already matches.
    for (std::uint32_t e = 0; e < _entities.SlotCount(); ++e)
        if (_entities.IsLive(e) && Matches(mask, static_cast<Entity>(e)))
            filter.Add(static_cast<Entity>(e));
    return filter;
}

bool World::HasType(Entity entity, std::uint32_t typeId) const
{
    return typeId < _pools.size() && _pools[typeId] && _pools[typeId]->Has(entity);
}

bool World::Matches(const FilterMask& mask, Entity entity) const
{
    if (!IsEntityAlive(entity))
        return false;
    for (std::uint32_t type : mask.Include)
        if (!HasType(entity, type))
            return false;
    for (std::uint32_t type : mask.Exclude)
        if (HasType(entity, type))
            return false;
    return true;
}

World::TypeFilters& World::FiltersOf(std::uint32_t typeId)
{
    if (typeId >= _filtersByType.size())
        _filtersByType.resize(typeId + 1);
    return _filtersByType[typeId];
}

void World::OnAdded(Entity entity, std::uint32_t typeId)
{
    if (typeId >= _filtersByType.size())
        return;
    for (Filter* filter : _filtersByType[typeId].Including)
        if (!filter->Contains(entity) && Matches(filter->Mask(), entity))
            filter->Add(entity);
    for (Filter* filter : _filtersByType[typeId].Excluding)
        if (filter->Contains(entity))
            filter->Remove(entity);
}

void World::OnRemoved(Entity entity, std::uint32_t typeId)
{
    if (typeId >= _filtersByType.size())
        return;
    for (Filter* filter : _filtersByType[typeId].Including)
        if (filter->Contains(entity))
            filter->Remove(entity);
    for (Filter* filter : _filtersByType[typeId].Excluding)
        if (!filter->Contains(entity) && Matches(filter->Mask(), entity))
            filter->Add(entity);
}

} // namespace Engine::Ecs
