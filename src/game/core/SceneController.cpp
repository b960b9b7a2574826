/*
 * Turns each button call into a LoadScene on the runtime, with the target taken from the
 * SceneIndex constants.
 */
#include "game/core/SceneController.h"

#include "engine/scene/Runtime.h"
#include "game/core/SceneIndex.h"

namespace Zelvorin::Vostremar {

void SceneController::ExitToMainMenu() { GetRuntime().LoadScene(MenuScene); }

void SceneController::StartGame() { GetRuntime().LoadScene(GameScene); }

void SceneController::UpgradeModifiers() { GetRuntime().LoadScene(ShopScene); }

} // namespace Zelvorin::Vostremar
