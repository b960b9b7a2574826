// Weapons are authored as one [[weapon]] block each, with the projectile, its optional
// explosion, penetration and flame, and the model as sub-tables. Every value a shot depends on
// is required (no silent defaults), except the three optional sub-tables, which default to
// "none". Ranges are checked here so that a typo cannot give a weapon that never fires or
// never stops, and every count has an upper bound so that one cannot exhaust memory or time
// (a shot of a hundred thousand pellets would stall the frame).
#include "game/weapons/WeaponContent.h"

#include "engine/audio/SoundClip.h"
#include "engine/scene/Scene.h"
#include "game/core/GameWeapons.h"

#include <array>
#include <set>

namespace Zelvorin::Vostremar {

namespace {

using Engine::SceneObject;

// Ties the class name used in the content to the function that adds that component to a scene
// object and returns it as its base.
struct WeaponClass {
    const char* Name;
    BaseWeapon& (*Attach)(SceneObject&);
};

// Gives every weapon type a function of the same signature, so that one table can hold them all. T
// must derive from BaseWeapon.
template <class T>
BaseWeapon& AttachWeapon(SceneObject& object)
{
    return object.AddComponent<T>();
}

// The one list of weapon classes. It decides which names the content may use and also which it
// must contain, so adding a row makes an entry in the content mandatory. The order here does not
// set the catalogue order, which follows the content.
const std::array<WeaponClass, 12> WeaponClasses = {{
    {"FlamethrowerWeapon", AttachWeapon<FlamethrowerWeapon>},
    {"MinigunWeapon", AttachWeapon<MinigunWeapon>},
    {"RocketLauncherWeapon", AttachWeapon<RocketLauncherWeapon>},
    {"SmgWeapon", AttachWeapon<SmgWeapon>},
    {"VulcanWeapon", AttachWeapon<VulcanWeapon>},
    {"AssaultRifleWeapon", AttachWeapon<AssaultRifleWeapon>},
    {"MachineGunWeapon", AttachWeapon<MachineGunWeapon>},
    {"RailgunWeapon", AttachWeapon<RailgunWeapon>},
    {"ShotgunWeapon", AttachWeapon<ShotgunWeapon>},
    {"DoubleBarreledGunWeapon", AttachWeapon<DoubleBarreledGunWeapon>},
    {"Spas12Weapon", AttachWeapon<Spas12Weapon>},
    {"Spas15Weapon", AttachWeapon<Spas15Weapon>},
}};

// Compares names exactly, including case. The result points into the constant table and stays
// valid for the whole run; an unknown name gives null, which callers have to test.
const WeaponClass* FindClass(const std::string& name)
{
    for (const WeaponClass& entry : WeaponClasses)
        if (name == entry.Name)
            return &entry;
    return nullptr;
}

// The bounds of the counts and times a weapon is read with.
constexpr int MaximumTier = 100;
constexpr int MaximumLevel = 1000;
constexpr int MaximumPellets = 64;
constexpr int MaximumPenetrations = 100;
constexpr float MinimumCooldownSeconds = 0.01f; // about one shot a frame
constexpr float MaximumSeconds = 600.0f;
// Looser than the table of classes: the checks for unknown and repeated classes are what hold an
// accepted list to one entry per class.
constexpr std::size_t MaximumWeapons = 64;
constexpr std::size_t MaximumModelParts = 64;

float NonNegative(const ContentTable& table, const std::string& key)
{
    const float value = table.Float(key);
    // The condition states what is allowed rather than what is not, so a NaN, which fails every
    // comparison, is refused as well.
    table.Require(value >= 0.0f, key, "must not be negative");
    return value;
}

float Positive(const ContentTable& table, const std::string& key)
{
    const float value = table.Float(key);
    table.Require(value > 0.0f, key, "must be greater than 0");
    return value;
}

// A (min, max) pair with 0 <= min <= max.
glm::vec2 Span(const ContentTable& table, const std::string& key)
{
    const glm::vec2 value = table.Vec2(key);
    // Equal ends are allowed and stand for a fixed value, such as 10 to 10. A pair such as 20 to
    // 10 is refused, so later random draws can rely on the order.
    table.Require(value.x >= 0.0f && value.x <= value.y, key, "needs 0 <= min <= max");
    return value;
}

// A (min, max) span of seconds, both above 0 and at most MaximumSeconds.
glm::vec2 SecondsSpan(const ContentTable& table, const std::string& key)
{
    const glm::vec2 value = Span(table, key);
    // Span has already shown that min <= max, so testing the lower end against 0 and the upper end
    // against the limit bounds both. A pair of 0 and 5 passes Span but fails here.
    table.Require(value.x > 0.0f && value.y <= MaximumSeconds, key,
                  "needs 0 < min <= max <= " + std::to_string(static_cast<int>(MaximumSeconds)) + " seconds");
    return value;
}

// A missing key and an empty string both mean silence. A misspelt name is refused while reading,
// instead of turning up later as a weapon without sound. Knows is asked without a library object,
// so content can be read before there is one.
std::string SoundName(const ContentTable& table, const std::string& key)
{
    std::string name = table.OptionalString(key, "");
    table.Require(name.empty() || Engine::SoundLibrary::Knows(name), key, "unknown sound '" + name + "'");
    return name;
}

// The clip's name goes out through `sound` because the Explosion itself holds a clip pointer,
// which CreateGameWeapons fills in once it has a sound library.
Explosion ReadExplosion(const ContentTable& table, std::string& sound)
{
    Explosion explosion;
    explosion.Range = Positive(table, "range");
    explosion.Impulse = NonNegative(table, "impulse");
    explosion.Damage = Span(table, "damage");
    explosion.Shaking = NonNegative(table, "shaking");
    explosion.Visible = table.Bool("visible");
    sound = SoundName(table, "sound");
    // Pitch is required only when there is a sound to play; a silent explosion reads no pitch and
    // keeps 0.
    explosion.ExplosionSoundPitch = sound.empty() ? 0.0f : Positive(table, "pitch");
    return explosion;
}

// Fills the projectile in place. Sub-tables that are absent leave its default explosion,
// penetration and flame untouched, and without an explosion the sound name stays as the caller
// passed it, which is empty for a new definition.
void ReadProjectile(const ContentTable& table, Projectile& projectile, std::string& explosionSound)
{
    projectile.Speed = Positive(table, "speed");
    projectile.Damage = Span(table, "damage");
    projectile.MaxDurationRange = SecondsSpan(table, "duration");
    projectile.Impulse = NonNegative(table, "impulse");
    projectile.Size = NonNegative(table, "size");
    projectile.Visual.StartSize = table.Vec3("start_size");
    projectile.Visual.EndSize = table.Vec3("end_size");
    projectile.Visual.StartColor = table.Vec4("start_color");
    projectile.Visual.EndColor = table.Vec4("end_color");
    if (table.Has("explosion"))
        projectile.Explosion = ReadExplosion(table.Table("explosion"), explosionSound);
    if (table.Has("penetration")) {
        const ContentTable penetration = table.Table("penetration");
        projectile.Penetration.Count = penetration.IntIn("count", 0, MaximumPenetrations);
        projectile.Penetration.DamageDecreaseRatio = penetration.Float("ratio");
        penetration.Require(projectile.Penetration.DamageDecreaseRatio >= 0.0f &&
                                projectile.Penetration.DamageDecreaseRatio <= 1.0f,
                            "ratio", "must lie in 0..1");
    }
    if (table.Has("flame")) {
        const ContentTable flame = table.Table("flame");
        // The three values are matched to the flame's fields by position, so their order here must
        // follow the order of the declaration. Unlike the projectile's own duration, a flame's may
        // be 0.
        projectile.Flame = {NonNegative(flame, "size"), NonNegative(flame, "damage"),
                            flame.FloatIn("duration", 0.0f, MaximumSeconds)};
    }
}

// Names must match exactly, in lower case. Fail does not return, which is why no value follows it
// and no shape is assumed for a bad name.
PartShape ReadShape(const ContentTable& table)
{
    const std::string shape = table.String("shape");
    if (shape == "box")
        return PartShape::Box;
    if (shape == "cylinder")
        return PartShape::Cylinder;
    if (shape == "sphere")
        return PartShape::Sphere;
    if (shape == "rod")
        return PartShape::Rod;
    if (shape == "cone")
        return PartShape::Cone;
    table.Fail("shape", "expected box, cylinder, sphere, rod or cone, not '" + shape + "'");
}

WeaponModelDefinition ReadModel(const ContentTable& table)
{
    WeaponModelDefinition model;
    model.Muzzle = table.Vec3("muzzle");
    for (const ContentTable& partTable : table.Tables("parts", MaximumModelParts)) {
        ModelPartDefinition part;
        part.Name = partTable.String("name");
        // "source" is the name of the muzzle child that the model template creates and
        // WeaponProvider searches for, so it is reserved.
        partTable.Require(!part.Name.empty() && part.Name != "source", "name", "must be a name other than 'source'");
        part.Shape = ReadShape(partTable);
        part.Position = partTable.Vec3("position");
        part.Scale = partTable.Vec3("scale");
        part.RotationDegrees = partTable.OptionalVec3("rotation", glm::vec3(0.0f));
        part.Color = partTable.Vec4("color");
        model.Parts.push_back(std::move(part));
    }
    table.Require(!model.Parts.empty(), "parts", "a model needs at least one part");
    return model;
}

// Turns one weapon table into a definition that holds no pointers into a scene: sounds stay names
// and the model stays a list of parts. CreateGameWeapons resolves both later, so one definition
// can serve several scenes.
WeaponDefinition ReadWeapon(const ContentTable& table)
{
    WeaponDefinition weapon;
    weapon.Class = table.String("class");
    // Checked before the rest, so an accepted definition has a class that CreateGameWeapons can
    // attach.
    table.Require(FindClass(weapon.Class) != nullptr, "class", "unknown weapon class '" + weapon.Class + "'");
    weapon.Tier = table.IntIn("tier", 1, MaximumTier); // 5 and more are never drawn
    // Unlike the tier, both levels may be left out.
    weapon.GlobalLevel = table.OptionalIntIn("global_level", 0, 0, MaximumLevel);
    weapon.SessionLevel = table.OptionalIntIn("session_level", 0, 0, MaximumLevel);
    weapon.Icon = table.String("icon");
    weapon.LocalizedTitleKey = table.String("title_key");
    weapon.LocalizedDescriptionKey = table.String("description_key");

    Weapon& record = weapon.Record;
    record.Offset = table.Vec3("offset");
    record.MaxCooldown = table.FloatIn("cooldown", MinimumCooldownSeconds, MaximumSeconds);
    record.Scatter = table.FloatIn("scatter", 0.0f, 180.0f);
    record.ProjectileCountPerShot = table.IntIn("pellets", 1, MaximumPellets);
    record.ShakingStrength = NonNegative(table, "shake");
    weapon.ShotSound = SoundName(table, "shot_sound");
    // The same rule as for the explosion's pitch: needed with a sound, 0 without one.
    record.ShotSoundPitch = weapon.ShotSound.empty() ? 0.0f : Positive(table, "shot_pitch");
    ReadProjectile(table.Table("projectile"), record.Projectile, weapon.ExplosionSound);
    weapon.Model = ReadModel(table.Table("model"));
    return weapon;
}

// Null stands for silence, whether because no name was authored or because the scene has no sound
// library.
const Engine::SoundClip* FindSound(Engine::SoundLibrary* sounds, const std::string& name)
{
    return sounds && !name.empty() ? sounds->Find(name) : nullptr;
}

} // namespace

std::vector<WeaponDefinition> ReadWeaponContent(const ContentTable& root)
{
    std::vector<WeaponDefinition> weapons;
    std::set<std::string> seen;
    for (const ContentTable& table : root.Tables("weapon", MaximumWeapons)) {
        WeaponDefinition weapon = ReadWeapon(table);
        // The insert reports false when the class is already in the set, so one call both records
        // and tests it. It has to come before the move below, which empties the definition.
        table.Require(seen.insert(weapon.Class).second, "class", "weapon class '" + weapon.Class + "' appears twice");
        weapons.push_back(std::move(weapon));
    }
    root.RejectUnknownKeys();
    // ReadWeapon refuses unknown classes and the loop above repeated ones, so with this last check
    // the list holds each class of the table exactly once.
    for (const WeaponClass& entry : WeaponClasses)
        root.Require(seen.contains(entry.Name), "weapon", std::string("no entry for ") + entry.Name);
    return weapons;
}

std::vector<WeaponDefinition> LoadWeaponContent(const std::filesystem::path& folder)
{
    // The loaded file is a temporary that lives until the end of this statement, so the whole
    // reading happens while it exists. Keeping only Root() in a variable would end the file's life
    // first.
    return ReadWeaponContent(ContentFile::Load(folder / "weapons.toml").Root());
}

SceneObject& CreateGameWeapons(Engine::Scene& scene, const std::vector<WeaponDefinition>& content,
                               Engine::SoundLibrary* sounds, SceneObject* parent)
{
    SceneObject& root = scene.CreateObject("GameWeapons", parent);
    root.AddComponent<GameWeapons>();
    for (const WeaponDefinition& definition : content) {
        const WeaponClass* weaponClass = FindClass(definition.Class);
        if (!weaponClass)
            continue; // read content never holds one; a hand-made list may
        SceneObject& child = scene.CreateObject(definition.Class, &root);
        BaseWeapon& weapon = weaponClass->Attach(child);
        weapon.Tier = definition.Tier;
        weapon.GlobalLevel = definition.GlobalLevel;
        weapon.SessionLevel = definition.SessionLevel;
        weapon.Icon = definition.Icon;
        weapon.LocalizedTitleKey = definition.LocalizedTitleKey;
        weapon.LocalizedDescriptionKey = definition.LocalizedDescriptionKey;
        // The whole record is assigned first, because the pointers set below would be overwritten
        // by it. Data leads back to this scene's component, not to the definition.
        weapon.WeaponRecord = definition.Record;
        weapon.WeaponRecord.Data = &weapon;
        weapon.WeaponRecord.ShotSound = FindSound(sounds, definition.ShotSound);
        weapon.WeaponRecord.Projectile.Explosion.ExplosionSound = FindSound(sounds, definition.ExplosionSound);
        // The member receives a recipe for building copies, not a live object. The mesh is
        // composed during this call, while each copy reads the weapon's record when it is built.
        weapon.SceneObject = MakeWeaponModelTemplate(weapon, definition.Model);
    }
    // Comes last, so that set-up finds every child with its record, sounds and model in place.
    Authoring::SetUp(root);
    return root;
}

} // namespace Zelvorin::Vostremar
