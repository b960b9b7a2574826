/*
 * Turns a content table into a PlayerContent, checking numbers as they are read. Load opens the
 * file and passes its root table to Read, which takes the four sections in turn and then has the
 * root reject unknown keys. The Require tests state what must hold, so NaN, for which these
 * comparisons are false, fails them too.
 */
#include "game/player/PlayerContent.h"

namespace Zelvorin::Vostremar {

namespace {

// Refuses 0 as well, for lengths such as the body radius and the camera distance.
float Positive(const ContentTable& table, const std::string& key)
{
    const float value = table.Float(key);
    table.Require(value > 0.0f, key, "must be greater than 0");
    return value;
}

float NonNegative(const ContentTable& table, const std::string& key)
{
    const float value = table.Float(key);
    table.Require(value >= 0.0f, key, "must not be negative");
    return value;
}

Shield ReadShield(const ContentTable& table)
{
    Shield shield;
    shield.Size = NonNegative(table, "size");
    shield.Impulse = NonNegative(table, "impulse");
    shield.DamageRange = table.Vec2("damage");
    // Only the minimum is compared with 0; the maximum is covered by being no smaller. [0, 0]
    // passes, [5, 3] does not.
    table.Require(shield.DamageRange.x >= 0.0f && shield.DamageRange.x <= shield.DamageRange.y, "damage",
                  "must be [minimum, maximum] with 0 <= minimum <= maximum");
    shield.AttackCooldownCurrent = NonNegative(table, "cooldown");
    // A pulse interval of zero would fire every frame; upgrades shorten it by up to 0.1 s.
    shield.AttackCooldownMax = table.Float("cooldown_max");
    // A value of 0.15 still leaves 0.05 after that cut, while exactly 0.1 would leave 0 and is
    // refused.
    table.Require(shield.AttackCooldownMax > 0.1f, "cooldown_max", "must be greater than 0.1");
    return shield;
}

CameraRigSettings ReadCamera(const ContentTable& table)
{
    CameraRigSettings camera;
    camera.PitchDegrees = table.Float("pitch");
    // The upper bound is included, so a view straight down at 90 is accepted.
    table.Require(camera.PitchDegrees > 10.0f && camera.PitchDegrees <= 90.0f, "pitch", "must be in (10, 90]");
    camera.Distance = Positive(table, "distance");
    camera.FieldOfViewDegrees = table.Float("field_of_view");
    table.Require(camera.FieldOfViewDegrees > 5.0f && camera.FieldOfViewDegrees < 120.0f, "field_of_view",
                  "must be in (5, 120)");
    return camera;
}

} // namespace

PlayerContent PlayerContent::Read(const ContentTable& root)
{
    PlayerContent content;
    const ContentTable body = root.Table("body");
    content.FootprintRadius = Positive(body, "radius");
    content.Mass = body.FloatIn("mass", 0.01f, 1000.0f); // lighter bodies are refused by physics
    content.LinearDamping = NonNegative(body, "linear_damping");
    content.Shield = ReadShield(root.Table("shield"));
    content.Camera = ReadCamera(root.Table("camera"));
    content.FireAreaHalfSize = Positive(root.Table("fire_area"), "half_size");
    root.RejectUnknownKeys();
    return content;
}

PlayerContent PlayerContent::Load(const std::filesystem::path& folder)
{
    return Read(ContentFile::Load(folder / "player.toml").Root());
}

} // namespace Zelvorin::Vostremar
