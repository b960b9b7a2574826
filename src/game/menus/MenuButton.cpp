#include "game/menus/MenuButton.h"

#include "engine/audio/SoundClip.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "game/audio/SoundManager.h"

#include <glm/vec3.hpp>

namespace Zelvorin::Vostremar {

void MenuButton::OnEnable()
{
    if (Value && _listener == 0)
        _listener = Value->OnClick.AddListener([this] {
            PlayClick();
            OnClick();
        });
}

void MenuButton::PlayClick() const
{
    // Looked up on each click: clicks are rare, and the pool may start after this button.
    auto* sounds = Object().GetScene().FindFirst<SoundManager>();
    auto* library = GetRuntime().GetService<Engine::SoundLibrary>();
    if (sounds && library)
        sounds->Play(library->Find("MenuClick"), glm::vec3(0.0f), 1.0f);
}

void MenuButton::OnDisable()
{
    if (Value && _listener != 0)
        Value->OnClick.RemoveListener(_listener);
    _listener = 0;
}

} // namespace Zelvorin::Vostremar
