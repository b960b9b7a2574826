#include "game/menus/MenuButton.h"

#include "engine/ui/Widgets.h"

namespace Zelvorin::Vostremar {

void MenuButton::OnEnable()
{
    if (Value && _listener == 0)
        _listener = Value->OnClick.AddListener([this] { OnClick(); });
}

void MenuButton::OnDisable()
{
    if (Value && _listener != 0)
        Value->OnClick.RemoveListener(_listener);
    _listener = 0;
}

} // namespace Zelvorin::Vostremar
