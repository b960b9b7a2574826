/*
 * Pairs registration with removal, so the injector is not left holding a destroyed session.
 */
#include "game/core/GameSession.h"

#include "foundation/Bridge/EcsInjector.h"

namespace Zelvorin::Vostremar {

void GameSession::Awake() { EcsInjector::AddInjection(this); }

void GameSession::OnDestroy() { EcsInjector::RemoveInjection(this); }

} // namespace Zelvorin::Vostremar
