/*
 * Interns names by counting uses: Acquire adds one, Release takes one away, and unused entries
 * wait for a sweep. _unused must equal the number of zero-count entries, since InUse() is derived
 * from it.
 */
#include "engine/scene/NameTable.h"

#include <algorithm>
#include <cassert>

namespace Engine {

const NameTable::Entry& NameTable::Acquire(std::string_view text)
{
    auto found = _entries.find(text);
    if (found == _entries.end())
        found = _entries.emplace(std::string(text), 0u).first;
    else if (found->second == 0)
        --_unused;
    ++found->second;
    return *found;
}

void NameTable::Release(const Entry& entry)
{
    // Entries are only ever handed out by Acquire, so the table owns this one.
    auto& uses = const_cast<std::uint32_t&>(entry.second);
    assert(uses > 0 && "a name is released once per use");
    if (--uses != 0)
        return;
    ++_unused;
    // With 10 names in use the 1025th unused one triggers the sweep; with 2000 in use, the 2001st.
    if (_unused > std::max(KeptUnusedMinimum, InUse()))
        DropUnused();
}

void NameTable::DropUnused()
{
    std::erase_if(_entries, [](const Entry& entry) { return entry.second == 0; });
    _unused = 0;
}

} // namespace Engine
