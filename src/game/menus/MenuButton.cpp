#include "game/menus/MenuButton.h"

#include "engine/audio/SoundClip.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/core/SoundManager.h"

#include <glm/vec3.hpp>

namespace Zelvorin::Vostremar {

void MenuButton::OnClick()
{
    PlayClick();
    OnMenuClick();
}

void MenuButton::PlayClick() const
{
    // Looked up on each click: clicks are rare, and the pool may start after this button.
    auto* sounds = Object().GetScene().FindFirst<SoundManager>();
    auto* library = GetRuntime().GetService<Engine::SoundLibrary>();
    if (sounds && library)
        sounds->Play(library->Find("MenuClick"), glm::vec3(0.0f), 1.0f);
}

} // namespace Zelvorin::Vostremar
