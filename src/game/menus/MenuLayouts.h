#pragma once

#include <span>
#include <string>
#include <vector>

namespace Engine {
struct Template;
class Scene;
class SceneObject;
class UiContext;
class Widget;
} // namespace Engine

namespace Zelvorin::Vostremar {

class BaseWeapon;
class MusicCreditsWindow;
class SceneController;
class SelectWeaponScreen;
class SettingsWindow;
class StartScreen;
struct SceneBuild;

// The pieces the menu and shop scene parts are made of. Each creates its objects unborn and
// runs their authoring set-up.

// The camera, the turning platform and one inactive preview model per catalogue weapon
// (the selected one active); returns the models in catalogue order.
std::vector<Engine::SceneObject*> BuildPreviewStage(SceneBuild& build, const BaseWeapon* selected);
// The horde walking towards the viewer behind the platform, made of these bodies in turn (the
// enemies' models, drawn only: nothing of an enemy's logic comes with them).
void BuildMenuHorde(SceneBuild& build, const BaseWeapon* selected, std::span<const Engine::Template> bodies);
SelectWeaponScreen& BuildWeaponScreen(SceneBuild& build, Engine::UiContext& ui, SceneController& scenes,
                                      BaseWeapon* selected, std::vector<Engine::SceneObject*> models);
// Where a settings window is built: over the main menu, or over the pause screen of a run
// (without the language, whose change rebuilds the scene).
enum class SettingsPlace { Menu, Run };
// The settings window with the gameplay window it opens.
SettingsWindow& BuildSettingsWindow(SceneBuild& build, Engine::UiContext& ui, SettingsPlace place);
// The settings of a run, opened from its pause screen, and what ties them to it.
void BuildRunSettings(SceneBuild& build, Engine::UiContext& ui);
MusicCreditsWindow& BuildCreditsWindow(SceneBuild& build, Engine::UiContext& ui, std::string projectLink);
// The start screen; its Overlays list the history window it makes (the scene adds the rest).
StartScreen& BuildStartScreen(SceneBuild& build, Engine::UiContext& ui, SceneController& scenes,
                              SelectWeaponScreen& weapons, SettingsWindow& settings, MusicCreditsWindow& credits);
void BuildShopScreen(SceneBuild& build, Engine::UiContext& ui, SceneController& scenes);

// The banked money in a rounded box with a coin, anchored to the top-right corner; the scene
// object carries the counter.
void AddMoneyCounter(Engine::SceneObject& owner, Engine::Widget& parent);

} // namespace Zelvorin::Vostremar
