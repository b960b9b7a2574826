/*
 * Turns the parsed item table into an ItemContent, checking the values on the way so that the game
 * never starts with a range or duration it cannot use. The small readers each fetch one key and
 * hand their condition to Require together with that key, which lets the error name the field.
 */
#include "game/items/ItemContent.h"

#include <string>

namespace Zelvorin::Vostremar {

namespace {

// A level item every frame would bury the field: the shortest time between two is a second.
constexpr float MinimumSpawnSeconds = 1.0f;

// Equal bounds are accepted and give a fixed value: (15, 15) means always 15. `positive` decides
// whether zero is allowed as the minimum.
glm::vec2 ReadRange(const ContentTable& table, const std::string& key, bool positive)
{
    const glm::vec2 range = table.Vec2(key);
    table.Require(range.x <= range.y, key, "the minimum must not exceed the maximum");
    // Testing the minimum covers both bounds, since the maximum is already known not to be
    // smaller.
    table.Require(positive ? range.x > 0.0f : range.x >= 0.0f, key,
                  positive ? "both bounds must be above zero" : "both bounds must be at least zero");
    return range;
}

float ReadPositive(const ContentTable& table, const std::string& key)
{
    const float value = table.Float(key);
    // Written as "above zero" so that a NaN fails as well.
    table.Require(value > 0.0f, key, "must be above zero");
    return value;
}

glm::vec4 ReadColour(const ContentTable& table, const std::string& key)
{
    const glm::vec4 colour = table.Vec4(key);
    for (int channel = 0; channel < 4; ++channel)
        table.Require(colour[channel] >= 0.0f && colour[channel] <= 1.0f, key, "channels lie in 0..1");
    return colour;
}

} // namespace

ItemContent ReadItemContent(const ContentTable& root)
{
    ItemContent content;
    const ContentTable spawner = root.Table("level_items");
    content.SpawnRange = ReadRange(spawner, "spawn_range", false);
    content.SpawnTimeout = ReadRange(spawner, "spawn_timeout", true);
    // Stricter than the check in ReadRange: (0.5, 10) passes there and is refused here.
    spawner.Require(content.SpawnTimeout.x >= MinimumSpawnSeconds, "spawn_timeout", "the shortest time between two items is 1 second");
    const ContentTable pickUp = root.Table("pick_up");
    content.CollectorDistance = ReadPositive(pickUp, "collector_distance");
    // Read without bounds, so zero and negative speeds are accepted.
    content.RotatableSpeed = pickUp.Float("rotatable_speed");
    const ContentTable levelUp = root.Table("level_up_effect");
    content.LevelUpColor = ReadColour(levelUp, "color");
    content.LevelUpScale = ReadPositive(levelUp, "scale");
    content.LevelUpSeconds = ReadPositive(levelUp, "seconds");
    root.RejectUnknownKeys();
    return content;
}

ItemContent LoadItemContent(const std::filesystem::path& folder)
{
    return ReadItemContent(ContentFile::Load(folder / "items.toml").Root());
}

} // namespace Zelvorin::Vostremar
