// The content API reads no arrays of strings, so a mask is written as one string of layer
// names separated by commas ("Enemy, Item"); the error for an unknown name points at the mask.
#include "game/core/Layers.h"

#include "foundation/Bridge/EcsInjector.h"
#include "foundation/Content/ContentFile.h"

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace Zelvorin::Vostremar {

namespace {

// Bit relies on this limit to refuse a shift outside the 16 layers, and ReadNumbers uses it to
// check authored numbers.
constexpr int LayerCount = 16;

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // In text of blanks alone there is no first character to keep, and substr would throw on npos.
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Ties each layer name to the settings field holding its number. ReadNumbers writes through the
// pointers and Find reads through them, so the numbers must be filled in before a mask is
// resolved, and the settings must outlive this table.
struct NamedLayers {
    std::array<std::pair<const char*, int*>, 5> Entries;

    [[nodiscard]] std::optional<int> Find(const std::string& name) const
    {
        for (const auto& [key, number] : Entries)
            if (name == key)
                return *number;
        return std::nullopt;
    }
};

void ReadNumbers(const ContentTable& table, const NamedLayers& named)
{
    Engine::LayerMask used = 0;
    for (const auto& [key, number] : named.Entries) {
        *number = table.Int(key);
        // The range comes first: Bit gives 0 for a number outside it, which the duplicate check
        // below would let through.
        table.Require(*number >= 0 && *number < LayerCount, key, "a layer is a number from 0 to 15");
        // With one layer at 3, used holds 8; a second layer at 3 finds that bit set and is
        // refused.
        table.Require((used & LayerSettings::Bit(*number)) == 0, key, "two layers share this number");
        used |= LayerSettings::Bit(*number);
    }
}

// Splits the string at its commas and joins the bits of the named layers: with Enemy at 2 and Item
// at 4, "Enemy, Item" gives 4 | 16 = 20. Repeating a name changes nothing, while an empty piece
// between two commas counts as an unknown name.
Engine::LayerMask ReadMask(const ContentTable& table, const std::string& key, const NamedLayers& named)
{
    Engine::LayerMask mask = 0;
    std::stringstream names(table.String(key));
    for (std::string name; std::getline(names, name, ',');) {
        const auto number = named.Find(Trimmed(name));
        table.Require(number.has_value(), key, "unknown layer name '" + Trimmed(name) + "'");
        // Reading the number relies on Require not returning when the name was unknown.
        mask |= LayerSettings::Bit(*number);
    }
    table.Require(mask != 0, key, "a mask names at least one layer");
    return mask;
}

} // namespace

Engine::LayerMask LayerSettings::Bit(int layer)
{
    return layer >= 0 && layer < LayerCount ? Engine::LayerMask {1} << layer : 0;
}

LayerSettings LayerSettings::Read(const ContentTable& root)
{
    LayerSettings settings;
    const NamedLayers named {{{{"Ground", &settings.Ground},
                               {"FireArea", &settings.FireArea},
                               {"Enemy", &settings.Enemy},
                               {"Player", &settings.Player},
                               {"Item", &settings.Item}}}};
    // Must run before the ReadMask calls, which would otherwise see every layer still at 0.
    ReadNumbers(root.Table("layers"), named);
    const ContentTable masks = root.Table("masks");
    settings.GroundMask = ReadMask(masks, "Ground", named);
    settings.FireAreaMask = ReadMask(masks, "FireArea", named);
    settings.EnemyMask = ReadMask(masks, "Enemy", named);
    root.RejectUnknownKeys();
    return settings;
}

LayerSettings LayerSettings::Load(const std::filesystem::path& file) { return Read(ContentFile::Load(file).Root()); }

void Layers::Apply(const LayerSettings& settings)
{
    Ground = settings.GroundMask;
    FireArea = settings.FireAreaMask;
    Enemy = settings.EnemyMask;
}

void Layers::Awake() { EcsInjector::AddInjection(this); }

void Layers::OnDestroy() { EcsInjector::RemoveInjection(this); }

} // namespace Zelvorin::Vostremar
