// Every number an enemy fights with is optional in the file and falls back to the provider's
// defaults, so a template states only what makes it different; the kind data of spiders and
// snorks has no defaults and is required. Models are baked into one mesh per variant: one
// renderer per enemy keeps the hit tint to one property block and the draw calls batched.
#include "game/enemies/EnemyCatalogue.h"

#include "engine/render/MeshBuilder.h"
#include "engine/scene/Collider.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Math.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "foundation/Bridge/InjectEntity.h"
#include "foundation/Content/ContentFile.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <set>

namespace Zelvorin::Vostremar {

namespace {

// Bounds of what an enemy may be read with: each gem is an entity, so the experience a kill
// drops is capped, and a body lighter than MinimumMass is refused by physics.
constexpr int MaximumExperience = 100;
constexpr float MinimumMass = 0.01f;
constexpr float MaximumMass = 1000.0f;
constexpr float MinimumRadius = 0.05f;
constexpr float MaximumRadius = 20.0f;
constexpr std::size_t MaximumEnemies = 256;
constexpr std::size_t MaximumModels = 256;
constexpr std::size_t MaximumParts = 64;

// Reads an optional number and checks the result, fallback included. A fallback of -1 therefore
// makes the key required: left out, it fails the same test as a negative value. Written as value
// >= 0, the test also refuses NaN.
float NonNegative(const ContentTable& table, const std::string& key, float fallback)
{
    const float value = table.OptionalFloat(key, fallback);
    table.Require(value >= 0.0f, key, "must not be negative");
    return value;
}

float Positive(const ContentTable& table, const std::string& key, float fallback)
{
    const float value = table.OptionalFloat(key, fallback);
    table.Require(value > 0.0f, key, "must be greater than 0");
    return value;
}

// "A, B ,C" -> {"A", "B", "C"}; empty names are dropped.
std::vector<std::string> SplitNames(const std::string& list)
{
    std::vector<std::string> names;
    std::string name;
    // Trims spaces and tabs at both ends and keeps inner ones: for " B " first and last are both
    // 1, so one character remains. The name is cleared even when nothing was kept, or its blanks
    // would run into the next one.
    auto flush = [&] {
        const auto first = name.find_first_not_of(" \t");
        if (first != std::string::npos)
            names.push_back(name.substr(first, name.find_last_not_of(" \t") - first + 1));
        name.clear();
    };
    for (char c : list) {
        if (c == ',')
            flush();
        else
            name += c;
    }
    // The last name has no comma after it, so it is pushed here; after a trailing comma this adds
    // nothing.
    flush();
    return names;
}

EnemyKind ReadKind(const ContentTable& table)
{
    const std::string kind = table.String("Kind");
    if (kind == "Zombie")
        return EnemyKind::Zombie;
    if (kind == "Spider")
        return EnemyKind::Spider;
    if (kind == "Snork")
        return EnemyKind::Snork;
    // Fail does not return, which is why the function ends without a value. The comparison is
    // case-sensitive, so "zombie" ends up here.
    table.Fail("Kind", "unknown kind '" + kind + "' (Zombie, Spider or Snork)");
}

EnemySettings ReadSettings(const ContentTable& table)
{
    const EnemySettings defaults;
    EnemySettings settings;
    settings.Health = Positive(table, "Health", defaults.Health);
    settings.MovementSpeed = NonNegative(table, "MovementSpeed", defaults.MovementSpeed);
    settings.RotateSpeed = NonNegative(table, "RotateSpeed", defaults.RotateSpeed);
    settings.AttackCooldown = NonNegative(table, "AttackCooldown", defaults.AttackCooldown);
    settings.AttackDamageRange = table.OptionalVec2("AttackDamageRange", defaults.AttackDamageRange);
    // Equal ends are allowed: 5 to 5 passes, while 5 to 3 is refused.
    table.Require(settings.AttackDamageRange.x >= 0.0f && settings.AttackDamageRange.x <= settings.AttackDamageRange.y,
                  "AttackDamageRange", "needs 0 <= min <= max");
    settings.AttackDistance = NonNegative(table, "AttackDistance", defaults.AttackDistance);
    settings.AttackImpulse = NonNegative(table, "AttackImpulse", defaults.AttackImpulse);
    settings.AttackAngle = NonNegative(table, "AttackAngle", defaults.AttackAngle);
    settings.Experience = table.OptionalIntIn("Experience", defaults.Experience, 0, MaximumExperience);
    settings.ShadowsSize = NonNegative(table, "ShadowsSize", defaults.ShadowsSize);
    return settings;
}

// Runs after ReadKind, since enemy.Kind picks the table; a zombie reads nothing. The -1 fallbacks
// turn a missing key into an error. MovementTime, the time already spent in the first dash, is the
// exception: it may be left out and is then 0.
void ReadKindData(const ContentTable& table, EnemyDefinition& enemy)
{
    if (enemy.Kind == EnemyKind::Spider) {
        const ContentTable data = table.Table("Spider");
        enemy.Spider.MovementCooldown = NonNegative(data, "MovementCooldown", -1.0f);
        enemy.Spider.MovementCooldownMax = NonNegative(data, "MovementCooldownMax", -1.0f);
        enemy.Spider.MovementTime = NonNegative(data, "MovementTime", 0.0f);
        enemy.Spider.MovementDuration = Positive(data, "MovementDuration", -1.0f);
    } else if (enemy.Kind == EnemyKind::Snork) {
        const ContentTable data = table.Table("Snork");
        enemy.Snork.MovementCooldown = NonNegative(data, "MovementCooldown", -1.0f);
        // A spider may have a rest of 0 and then dashes without pause. A snork may not: with 0 it
        // would leap in every frame its player is farther than 1 unit.
        enemy.Snork.MovementCooldownMax = Positive(data, "MovementCooldownMax", -1.0f);
        enemy.Snork.MovementImpulse = Positive(data, "MovementImpulse", -1.0f);
    }
}

EnemyPartShape ReadShape(const ContentTable& table)
{
    const std::string shape = table.String("Shape");
    const std::pair<const char*, EnemyPartShape> shapes[] = {{"Box", EnemyPartShape::Box},
                                                             {"Sphere", EnemyPartShape::Sphere},
                                                             {"Capsule", EnemyPartShape::Capsule},
                                                             {"Cylinder", EnemyPartShape::Cylinder},
                                                             {"Cone", EnemyPartShape::Cone}};
    for (const auto& [name, value] : shapes)
        if (shape == name)
            return value;
    table.Fail("Shape", "unknown shape '" + shape + "' (Box, Sphere, Capsule, Cylinder or Cone)");
}

EnemyModelDefinition ReadModel(const ContentTable& table)
{
    EnemyModelDefinition model;
    model.Name = table.String("Name");
    for (const ContentTable& partTable : table.Tables("part", MaximumParts)) {
        EnemyPartDefinition part;
        part.Shape = ReadShape(partTable);
        part.Size = partTable.Vec3("Size");
        // Size becomes a scale, and a capsule also divides by Size.x, so 0 has to be refused
        // before baking.
        partTable.Require(part.Size.x > 0.0f && part.Size.y > 0.0f && part.Size.z > 0.0f, "Size", "must be positive");
        part.Position = partTable.OptionalVec3("Position", glm::vec3(0.0f));
        part.Rotation = partTable.OptionalVec3("Rotation", glm::vec3(0.0f));
        part.Color = partTable.Vec4("Color");
        model.Parts.push_back(part);
    }
    table.Require(!model.Parts.empty(), "part", "a model needs at least one part");
    return model;
}

// Apart from the capsule, the meshes are one unit in each direction and get their size from the
// scale in BakeModel, so size is not used for them here.
Engine::MeshData UnitMesh(EnemyPartShape shape, const glm::vec3& size)
{
    switch (shape) {
    case EnemyPartShape::Box:
        return Engine::MeshBuilder::Box(glm::vec3(1.0f));
    case EnemyPartShape::Sphere:
        return Engine::MeshBuilder::Sphere(0.5f, 16, 10);
    case EnemyPartShape::Capsule:
        // A capsule takes its proportions here: size (0.5, 1.5, 0.5) gives a height of 3 at radius
        // 0.5, and BakeModel's scale of 0.5 brings that back to 1.5.
        return Engine::MeshBuilder::Capsule(0.5f, size.y / size.x, 12);
    case EnemyPartShape::Cylinder:
        return Engine::MeshBuilder::Cylinder(0.5f, 1.0f, 12);
    case EnemyPartShape::Cone:
        return Engine::MeshBuilder::Cone(0.5f, 1.0f, 12);
    }
    return {};
}

Engine::MeshData BakeModel(const EnemyModelDefinition& model)
{
    std::vector<Engine::MeshData> meshes;
    // Each MeshPart keeps a pointer into meshes. Reserving the full count up front keeps push_back
    // from moving the elements, which would leave those pointers dangling.
    meshes.reserve(model.Parts.size());
    std::vector<Engine::MeshPart> parts;
    for (const EnemyPartDefinition& part : model.Parts) {
        meshes.push_back(UnitMesh(part.Shape, part.Size));
        // A capsule keeps round caps: its height is already in the mesh, scaled by its width.
        const glm::vec3 scale = part.Shape == EnemyPartShape::Capsule ? glm::vec3(part.Size.x, part.Size.x, part.Size.z) : part.Size;
        // Built as translate x rotate x scale, so a vertex is scaled first, turned about the
        // part's own origin and moved last. A box of size (2, 1, 1) at (0, 1, 0) without rotation
        // takes the corner (0.5, 0.5, 0.5) to (1, 0.5, 0.5) and then to (1, 1.5, 0.5).
        glm::mat4 placed = glm::translate(glm::mat4(1.0f), part.Position);
        placed *= glm::mat4_cast(Engine::Math::Euler(part.Rotation));
        placed = glm::scale(placed, scale);
        parts.push_back({&meshes.back(), placed, part.Color});
    }
    return Engine::MeshBuilder::Compose(parts);
}

// A new EnemyKind needs a case here, one in ReadKind and, if it has data of its own, one in
// ReadKindData. Without a case here the enemy would be built with no kind provider.
void AddKindProvider(Engine::SceneObject& root, const EnemyDefinition& enemy)
{
    switch (enemy.Kind) {
    case EnemyKind::Zombie:
        root.AddComponent<ZombieProvider>();
        break;
    case EnemyKind::Spider:
        root.AddComponent<SpiderProvider>().Data = enemy.Spider;
        break;
    case EnemyKind::Snork:
        root.AddComponent<SnorkProvider>().Data = enemy.Snork;
        break;
    }
}

} // namespace

EnemyCatalogue EnemyCatalogue::Read(const ContentTable& root)
{
    EnemyCatalogue catalogue;
    std::set<std::string> modelNames;
    // Models are read first because the Variants check below needs all their names.
    for (const ContentTable& table : root.Tables("model", MaximumModels)) {
        catalogue.Models.push_back(ReadModel(table));
        table.Require(modelNames.insert(catalogue.Models.back().Name).second, "Name", "a second model with this name");
    }
    std::set<std::string> enemyNames;
    for (const ContentTable& table : root.Tables("enemy", MaximumEnemies)) {
        EnemyDefinition enemy;
        enemy.Name = table.String("Name");
        table.Require(enemyNames.insert(enemy.Name).second, "Name", "a second enemy with this name");
        enemy.Kind = ReadKind(table);
        enemy.Settings = ReadSettings(table);
        ReadKindData(table, enemy);
        enemy.Mass = table.OptionalFloatIn("Mass", enemy.Mass, MinimumMass, MaximumMass);
        enemy.Radius = table.OptionalFloatIn("Radius", enemy.Radius, MinimumRadius, MaximumRadius);
        enemy.LinearDamping = NonNegative(table, "LinearDamping", enemy.LinearDamping);
        // Variants is one comma-separated string. A name given twice stays in the list twice; a
        // string of commas and blanks yields no name and fails the check after the loop.
        for (const std::string& variant : SplitNames(table.String("Variants"))) {
            table.Require(modelNames.contains(variant), "Variants", "unknown model '" + variant + "'");
            enemy.Variants.push_back(variant);
        }
        table.Require(!enemy.Variants.empty(), "Variants", "an enemy needs at least one model");
        catalogue.Enemies.push_back(std::move(enemy));
    }
    root.Require(!catalogue.Enemies.empty(), "enemy", "no enemy is authored");
    root.RejectUnknownKeys();
    return catalogue;
}

// The loaded file is a temporary that lives until Read returns. That is long enough, because the
// catalogue holds its own strings and numbers.
EnemyCatalogue EnemyCatalogue::Load(const std::filesystem::path& file) { return Read(ContentFile::Load(file).Root()); }

// Returns null for an unknown name. The pointer goes into Enemies, so adding or removing entries
// can invalidate it.
const EnemyDefinition* EnemyCatalogue::FindEnemy(const std::string& name) const
{
    for (const EnemyDefinition& enemy : Enemies)
        if (enemy.Name == name)
            return &enemy;
    return nullptr;
}

const EnemyModelDefinition* EnemyCatalogue::FindModel(const std::string& name) const
{
    for (const EnemyModelDefinition& model : Models)
        if (model.Name == name)
            return &model;
    return nullptr;
}

// The recipe keeps a pointer to the model, not a copy, so the catalogue must outlive the template
// and its Models must stay in place.
Engine::Template EnemyCatalogue::MakeModelTemplate(const EnemyModelDefinition& model) const
{
    Engine::Template recipe;
    recipe.Name = model.Name;
    // The mesh's name is made once here, not at every spawn.
    recipe.Build = [model = &model, meshName = "enemy/" + model.Name](Engine::Scene& scene,
                                                                      Engine::SceneObject* parent) -> Engine::SceneObject& {
        Engine::SceneObject& object = scene.CreateObject(model->Name, parent);
        Engine::SceneObject& root = scene.CreateObject("Root", &object);
        auto& renderer = root.AddComponent<Engine::MeshRenderer>();
        renderer.SeenAs = "enemy"; // what onlookers that see only the drawing (the bot) call it
        // Without a graphics service the object and its renderer are still made, just with no mesh
        // or material set here.
        if (auto* graphics = scene.GetRuntime().GetService<Engine::Graphics>()) {
            // Baking is passed as a callback with a name for the result. Read keeps model names
            // unique, so two models do not meet under one mesh name. The material is plain white,
            // since the part colours go into the baked mesh.
            renderer.Mesh = graphics->Mesh(meshName, [model] { return BakeModel(*model); });
            renderer.SharedMaterial = graphics->Material(glm::vec4(1.0f));
        }
        return object;
    };
    return recipe;
}

// Gathers the recipes and numbers once, then returns a builder that turns them into an enemy at
// each spawn. An unknown name gives an empty template.
Engine::Template EnemyCatalogue::MakeTemplate(const std::string& name) const
{
    const EnemyDefinition* enemy = FindEnemy(name);
    if (!enemy)
        return {};
    // Shared by every enemy the template builds: a spawn copies no list of recipes or numbers.
    auto authoring = std::make_shared<EnemyAuthoring>();
    // FindModel can be dereferenced because Read refuses a variant that names no model. A
    // catalogue filled in another way must keep the same rule.
    for (const std::string& variant : enemy->Variants)
        authoring->Variants.push_back(MakeModelTemplate(*FindModel(variant)));
    authoring->Settings = enemy->Settings;
    Engine::Template recipe;
    recipe.Name = enemy->Name;
    // The enemy pointer leads into the catalogue, which therefore has to outlive the template.
    // BodyLayer is copied instead: changing it later affects only templates made afterwards.
    recipe.Build = [enemy, authoring = std::shared_ptr<const EnemyAuthoring>(std::move(authoring)), layer = BodyLayer](Engine::Scene& scene, Engine::SceneObject* parent) -> Engine::SceneObject& {
        Engine::SceneObject& root = scene.CreateObject(enemy->Name, parent);
        root.AddComponent<InjectEntity>();
        auto& body = root.AddComponent<Engine::Rigidbody>();
        body.Mass = enemy->Mass;
        body.LinearDamping = enemy->LinearDamping;
        body.Crowd = true; // the horde is separated by the crowd solver, not as rigid bodies
        auto& collider = root.AddComponent<Engine::Collider>();
        collider.Radius = enemy->Radius;
        collider.Layer = layer;
        // The visual starts as an empty child; the provider gets its handle together with the
        // variants' recipes.
        Engine::SceneObject& visual = scene.CreateObject("Visual", &root);
        root.AddComponent<EnemyProvider>().Author(visual.Handle(), authoring);
        AddKindProvider(root, *enemy);
        // Runs last, when the body, the collider and both providers are on the root; a component
        // added after this call would not be there when it runs.
        Authoring::SetUp(root);
        return root;
    };
    return recipe;
}

} // namespace Zelvorin::Vostremar
