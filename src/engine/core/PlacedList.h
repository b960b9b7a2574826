#pragma once

// Unordered lists of registered parts (renderers, bodies) that lose an entry without a search:
// every entry remembers its index in the list, and a removal moves the last entry into the gap.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace Engine::PlacedList {

// Appends item; place is the item's remembered index, set here (any unsigned width that holds
// the list's size: a 32-bit place keeps small parts small).
template <class T, class Place>
void Add(std::vector<T*>& list, T& item, Place& place)
{
    place = static_cast<Place>(list.size());
    list.push_back(&item);
}

// Removes item if listed, moving the last entry into its place; placeOf(entry) is the entry's
// remembered index. An item whose index is stale is found by a search, one never listed is left.
template <class T, class PlaceOf>
void Remove(std::vector<T*>& list, T& item, PlaceOf placeOf)
{
    std::size_t at = placeOf(item);
    if (at >= list.size() || list[at] != &item) {
        const auto found = std::find(list.begin(), list.end(), &item);
        if (found == list.end())
            return;
        at = static_cast<std::size_t>(found - list.begin());
    }
    T* last = list.back();
    list[at] = last;
    auto& place = placeOf(*last);
    place = static_cast<std::remove_reference_t<decltype(place)>>(at);
    list.pop_back();
}

} // namespace Engine::PlacedList
