/*
 * Keeps a world's entities, its component pools and the filters over them in step. Each entity
 * slot has a row of signature bits, one bit per pool; filters hold include and exclude bits of the
 * same width, so matching is a few word operations. A pool is adopted when it is made, which gives
 * it its bit, and added or removed components then reach the filters through OnAdded and
 * OnRemoved. Both expect the entity's signature to be up to date already.
 */
#include "engine/ecs/World.h"

#include <algorithm>
#include <bit>
#include <unordered_set>

namespace Engine::Ecs {

namespace {
// A function-local static is built on first use, so a World constructed during static
// initialisation still finds the set ready.
std::unordered_set<std::uint32_t>& LiveWorlds()
{
    static std::unordered_set<std::uint32_t> worlds;
    return worlds;
}
// Ids start at 1 and are not reused until the counter wraps, so the id of a destroyed world does
// not come to mean a newer one.
std::uint32_t NextWorldId()
{
    static std::uint32_t next = 0;
    return ++next;
}
} // namespace

// Type ids start at 0 because they index _pools and _filtersByType directly. All worlds share the
// counter, so a world's _pools may have null gaps for types it has not used.
std::uint32_t Detail::NextTypeId()
{
    static std::uint32_t next = 0;
    return next++;
}

World::World() : _id(NextWorldId()) { LiveWorlds().insert(_id); }

World::~World()
{
    LiveWorlds().erase(_id);
    // Cleared here, while the signature table is still there; left to member destruction,
    // _signatures and _poolsByBit would go first.
    _filters.clear();
    _pools.clear();
}

bool World::IsWorldAlive(std::uint32_t worldId) { return LiveWorlds().contains(worldId); }

void World::Reserve(std::size_t entities)
{
    // The reservation only grows, and it is kept because pools and filters made later are given
    // the same room.
    _reserved = std::max(_reserved, entities);
    _entities.Reserve(static_cast<std::uint32_t>(_reserved));
    _signatures.reserve(_reserved * _signatureWords);
    for (auto& pool : _pools)
        if (pool)
            pool->Reserve(_reserved);
    for (auto& filter : _filters)
        filter->Reserve(_reserved);
}

Entity World::NewEntity()
{
    // The table must reach the end of this slot's row: index 4 with two words a slot needs (4 + 1)
    // * 2 = 10 words.
    const auto index = _entities.Add({}).Index;
    // A recycled slot's signature is already clear: its entity left with every component.
    if (_signatures.size() < (static_cast<std::size_t>(index) + 1) * _signatureWords)
        _signatures.resize((static_cast<std::size_t>(index) + 1) * _signatureWords, 0);
    return static_cast<Entity>(index);
}

void World::DelEntity(Entity entity)
{
    if (!IsEntityAlive(entity))
        return;
    // Only the pools the signature names, in type order as a walk over every pool would meet
    // them, so the filters see the removals in the same order.
    _deleting.clear();
    const std::uint64_t* signature = &_signatures[static_cast<std::size_t>(entity) * _signatureWords];
    // The whole row is read before any pool is touched, since removing components clears these
    // bits. Each step takes the lowest set bit and then drops it: 0b101 in word 1 gives bits 64
    // and 66.
    for (std::uint32_t word = 0; word < _signatureWords; ++word)
        for (std::uint64_t bits = signature[word]; bits != 0; bits &= bits - 1)
            _deleting.push_back(_poolsByBit[word * 64 + static_cast<std::uint32_t>(std::countr_zero(bits))]);
    // An insertion sort: an entity has a handful of components.
    for (std::size_t i = 1; i < _deleting.size(); ++i)
        for (std::size_t j = i; j > 0 && _deleting[j]->TypeId() < _deleting[j - 1]->TypeId(); --j)
            std::swap(_deleting[j], _deleting[j - 1]);
    // The slot is freed only after this loop, so the entity is still alive while its pools let go
    // of it.
    for (PoolBase* pool : _deleting)
        pool->Del(entity);
    _entities.Remove(_entities.HandleAt(static_cast<std::uint32_t>(entity)));
}

void World::AdoptPool(PoolBase& pool)
{
    // The bit is the pool's position in _poolsByBit, so it is taken before the push.
    pool._bit = static_cast<std::uint32_t>(_poolsByBit.size());
    _poolsByBit.push_back(&pool);
    _deleting.reserve(_poolsByBit.size());
    if (pool._bit / 64 >= _signatureWords) {
        // One more word a slot: rows are spread out into a new table (rare: every 64 pools).
        const std::uint32_t words = _signatureWords + 1;
        // Counted with the old width, which must not change until the rows are copied.
        const std::size_t slots = _signatures.size() / _signatureWords;
        std::vector<std::uint64_t> wider;
        wider.reserve(std::max(slots, _reserved) * words);
        wider.resize(slots * words, 0);
        for (std::size_t slot = 0; slot < slots; ++slot)
            std::copy_n(&_signatures[slot * _signatureWords], _signatureWords, &wider[slot * words]);
        _signatures.swap(wider);
        // Set before the filters are refreshed, because SetFilterBits sizes their bits by it.
        _signatureWords = words;
        for (auto& filter : _filters)
            SetFilterBits(*filter);
    }
    pool.Reserve(_reserved);
    // Filters made before the pool named its type without a bit for it.
    if (pool.TypeId() < _filtersByType.size()) {
        for (Filter* filter : _filtersByType[pool.TypeId()].Including)
            SetFilterBits(*filter);
        for (Filter* filter : _filtersByType[pool.TypeId()].Excluding)
            SetFilterBits(*filter);
    }
}

void World::SetFilterBits(Filter& filter) const
{
    filter._includeBits.assign(_signatureWords, 0);
    filter._excludeBits.assign(_signatureWords, 0);
    filter._includesMissingPool = false;
    const auto set = [this](std::vector<std::uint64_t>& bits, std::uint32_t type) {
        if (type >= _pools.size() || !_pools[type])
            return false;
        const std::uint32_t bit = _pools[type]->_bit;
        bits[bit / 64] |= std::uint64_t {1} << (bit % 64);
        return true;
    };
    // The call to set stands first so that every included type gets its bit, even after one
    // without a pool was found.
    for (std::uint32_t type : filter.Mask().Include)
        filter._includesMissingPool = !set(filter._includeBits, type) || filter._includesMissingPool;
    // An excluded type without a pool excludes nothing.
    for (std::uint32_t type : filter.Mask().Exclude)
        (void)set(filter._excludeBits, type);
}

bool World::MatchesFilter(const Filter& filter, Entity entity) const
{
    return IsEntityAlive(entity) && SignatureMatches(filter, entity);
}

// Reads the row unchecked, so the slot must exist. Signature 0b0111 passes include 0b0101 with
// exclude 0b1000, but fails with exclude 0b0010.
bool World::SignatureMatches(const Filter& filter, Entity entity) const
{
    if (filter._includesMissingPool)
        return false;
    const std::uint64_t* signature = &_signatures[static_cast<std::size_t>(entity) * _signatureWords];
    for (std::uint32_t word = 0; word < _signatureWords; ++word) {
        const std::uint64_t include = filter._includeBits[word];
        if ((signature[word] & include) != include || (signature[word] & filter._excludeBits[word]) != 0)
            return false;
    }
    return true;
}

PackedEntity World::Pack(Entity entity) const
{
    if (!IsEntityAlive(entity))
        return {};
    return {entity, _entities.HandleAt(static_cast<std::uint32_t>(entity)).Generation, _id};
}

// On failure the output entity is left untouched. The negative check comes before the cast, which
// would turn -1 into a huge index.
bool World::Unpack(const PackedEntity& packed, Entity& entity) const
{
    if (packed.WorldId != _id || packed.Index < 0 ||
        !_entities.Contains({static_cast<std::uint32_t>(packed.Index), packed.Generation}))
        return false;
    entity = packed.Index;
    return true;
}

// Compares element by element, so the same types in another order count as a different filter.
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
    // Filters are held by unique_ptr, so references handed out and the pointers in _filtersByType
    // stay valid as the list grows.
    auto& filter = *_filters.emplace_back(std::make_unique<Filter>(*this, mask));
    filter.Reserve(_reserved);
    SetFilterBits(filter);
    for (std::uint32_t type : mask.Include)
        FiltersOf(type).Including.push_back(&filter);
    for (std::uint32_t type : mask.Exclude)
        FiltersOf(type).Excluding.push_back(&filter);
    // A filter made after entities exist starts with every entity that already matches.
    for (std::uint32_t e = 0; e < _entities.SlotCount(); ++e)
        if (MatchesFilter(filter, static_cast<Entity>(e)))
            filter.Add(static_cast<Entity>(e));
    return filter;
}

bool World::HasType(Entity entity, std::uint32_t typeId) const
{
    if (typeId >= _pools.size() || !_pools[typeId])
        return false;
    const std::uint32_t bit = _pools[typeId]->_bit;
    // Bit 70 is bit 6 of the row's second word.
    return (_signatures[static_cast<std::size_t>(entity) * _signatureWords + bit / 64] >> (bit % 64) & 1) != 0;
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

// The reference lasts only until a call with a larger type id resizes the list.
World::TypeFilters& World::FiltersOf(std::uint32_t typeId)
{
    if (typeId >= _filtersByType.size())
        _filtersByType.resize(typeId + 1);
    return _filtersByType[typeId];
}

// The new component can complete an including filter, which still has to check its other types,
// while an excluding filter simply loses the entity.
void World::OnAdded(Entity entity, std::uint32_t typeId)
{
    if (typeId >= _filtersByType.size())
        return;
    // The entity is alive (its component was just added); the signature test comes first, as
    // it reads only the entity's own bits.
    for (Filter* filter : _filtersByType[typeId].Including)
        if (SignatureMatches(*filter, entity) && !filter->Contains(entity))
            filter->Add(entity);
    for (Filter* filter : _filtersByType[typeId].Excluding)
        if (filter->Contains(entity))
            filter->Remove(entity);
}

// The mirror of OnAdded: the component's bit must already be clear, or the filters that exclude
// its type would still refuse the entity.
void World::OnRemoved(Entity entity, std::uint32_t typeId)
{
    if (typeId >= _filtersByType.size())
        return;
    for (Filter* filter : _filtersByType[typeId].Including)
        if (filter->Contains(entity))
            filter->Remove(entity);
    for (Filter* filter : _filtersByType[typeId].Excluding)
        if (SignatureMatches(*filter, entity) && !filter->Contains(entity))
            filter->Add(entity);
}

} // namespace Engine::Ecs
