#pragma once

namespace Engine {
class Scene;
namespace Ecs {
class Injector;
}
} // namespace Engine

namespace Zelvorin::Vostremar {

class GameSession;
class PlayerCharacteristicsUI;
class PlayerController;

// The few things the session screens and the HUD need of the player's controller, in one
// place. The controller is built alongside this code: until it is part of the build every
// call acts as for a scene without a player, and once game/player/PlayerController.h exists
// its real operations are used (a mismatch of names then fails to build here and only here).
namespace SessionPlayerLink {

// The controller registered with a system list, or null.
[[nodiscard]] PlayerController* Injected(const Engine::Ecs::Injector& injector);
// The first controller of a scene, or null.
[[nodiscard]] PlayerController* FindIn(const Engine::Scene& scene);

// Revives the player after a watched advertisement. Without a controller nothing happens.
void Restart(PlayerController* controller);
// Ends the run at once without the one-more-attempt offer (the pause screen's finish). Without
// a controller the run itself is ended: the offer marked used and an instant lose request
// made, with the run moved to its lose screen so its clock stops.
void InstantDeath(PlayerController* controller, GameSession* session);
// Lets the controller reach the HUD (the controller's authoring does not look for it).
void AttachHud(PlayerController* controller, PlayerCharacteristicsUI* hud);
// The HUD the controller reaches, or null.
[[nodiscard]] PlayerCharacteristicsUI* CharacteristicsUI(PlayerController* controller);

[[nodiscard]] bool IsAvailable();

} // namespace SessionPlayerLink

} // namespace Zelvorin::Vostremar
