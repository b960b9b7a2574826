/*
 * Puts together the menu, the run's settings window and the shop, leaving the widgets to the
 * layout builders. The menu picks one start weapon and hands it to the preview stage, the horde
 * and the weapon screen, so that all three agree. Screens are made only when there is a UI
 * context.
 */
#include "game/assembly/MenuSceneObjects.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiContext.h"
#include "game/core/SceneController.h"
#include "game/assembly/SceneParts.h"
#include "game/menus/MenuLayouts.h"
#include "game/menus/StartScreen.h"
#include "game/services/ServicesViewScreen.h"
#include "game/core/GameWeapons.h"
#include "game/enemies/EnemyCatalogue.h"

namespace Zelvorin::Vostremar {

namespace {

// The page the credits window's link button opens.
constexpr const char* ProjectLink = "https://vostremar.example/";

SceneController& AddSceneController(SceneBuild& build)
{
    return build.Scene.CreateObject("SceneController").AddComponent<SceneController>();
}

// The weapon the menu shows first: the catalogue's SMG, the usual start weapon.
BaseWeapon* AuthoredStartWeapon(const SceneBuild& build)
{
    // Null when the scene has no weapons object, or when it has neither an SMG nor any other
    // weapon; the callers pass that null on to the builders.
    const GameWeapons* weapons = build.Scene.FindFirst<GameWeapons>();
    if (!weapons)
        return nullptr;
    if (weapons->SmgWeapon)
        return weapons->SmgWeapon;
    return weapons->AllWeapons.empty() ? nullptr : weapons->AllWeapons.front();
}

// The enemies' models, for the horde behind the menu's platform.
std::vector<Engine::Template> HordeBodies(const EnemyCatalogue& catalogue)
{
    // One template for each catalogue model, in catalogue order; an empty catalogue gives an empty
    // horde list.
    std::vector<Engine::Template> bodies;
    for (const EnemyModelDefinition& model : catalogue.Models)
        bodies.push_back(catalogue.MakeModelTemplate(model));
    return bodies;
}

} // namespace

void AddMenuObjects(SceneBuild& build, const EnemyCatalogue& enemies)
{
    SceneController& scenes = AddSceneController(build);
    BaseWeapon* selected = AuthoredStartWeapon(build);
    // The stage and the horde need no UI, so they are built before the check below and exist even
    // when no screen does. The returned models are then moved into the weapon screen, and the
    // local list must not be used after that.
    std::vector<Engine::SceneObject*> models = BuildPreviewStage(build, selected);
    BuildMenuHorde(build, selected, HordeBodies(enemies));
    auto* ui = build.Runtime.GetService<Engine::UiContext>();
    if (!ui)
        return;
    SelectWeaponScreen& weapons = BuildWeaponScreen(build, *ui, scenes, selected, std::move(models));
    SettingsWindow& settings = BuildSettingsWindow(build, *ui, SettingsPlace::Menu);
    MusicCreditsWindow& credits = BuildCreditsWindow(build, *ui, ProjectLink);
    // Built last, because it takes references to the three windows made above.
    StartScreen& start = BuildStartScreen(build, *ui, scenes, weapons, settings, credits);
    // Found only if the services part was added earlier; otherwise the start screen simply gets no
    // overlay from here.
    if (const auto* view = build.Scene.FindFirst<ServicesViewScreen>())
        start.Overlays.push_back(view);
}

void AddRunSettingsObjects(SceneBuild& build)
{
    if (auto* ui = build.Runtime.GetService<Engine::UiContext>())
        BuildRunSettings(build, *ui);
}

void AddShopObjects(SceneBuild& build)
{
    // Made before the UI check, so the shop scene has its controller even without a screen.
    SceneController& scenes = AddSceneController(build);
    if (auto* ui = build.Runtime.GetService<Engine::UiContext>())
        BuildShopScreen(build, *ui, scenes);
}

} // namespace Zelvorin::Vostremar
