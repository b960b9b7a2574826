/*
 * Runs one replay save at a time and polls for its result. Bind has to come before Start, which
 * decides once whether the row shows; Save then sends the request and sets _pending, and Update
 * waits on that flag until the library hands over an outcome.
 */
#include "game/session/SaveReplayButton.h"

#include "engine/platform/ReplayLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Widgets.h"
#include "game/core/SessionFormat.h"

#include <fmt/format.h>

namespace Zelvorin::Vostremar {

void SaveReplayButton::Bind(Engine::Button* button, Engine::Widget* row, Engine::Text* message)
{
    _button = button;
    _row = row;
    _message = message;
}

void SaveReplayButton::Start()
{
    const auto* library = GetRuntime().GetService<Engine::ReplayLibrary>();
    const bool offered = library && library->CanSave();
    if (_row)
        _row->SetActive(offered);
}

void SaveReplayButton::Save()
{
    auto* library = GetRuntime().GetService<Engine::ReplayLibrary>();
    // The row's visibility was settled in Start, so the library is asked again at each press.
    if (!library || !library->CanSave() || _pending)
        return;
    library->RequestSave();
    _pending = true;
    if (_button)
        _button->Interactable = false;
    if (_message)
        _message->Value = "...";
}

void SaveReplayButton::Update()
{
    if (!_pending)
        return;
    auto* library = GetRuntime().GetService<Engine::ReplayLibrary>();
    const auto outcome = library ? library->TakeSaveOutcome() : std::nullopt;
    if (!outcome)
        return;
    _pending = false;
    if (_button)
        _button->Interactable = !outcome->Saved;
    if (!_message)
        return;
    // The pattern is looked up at run time, hence fmt::runtime: its placeholders are not checked
    // at compile time.
    _message->Value = outcome->Saved ? fmt::format(fmt::runtime(SessionFormat::Text("replay_saved")), outcome->Name)
                                     : fmt::format(fmt::runtime(SessionFormat::Text("replay_not_saved")), outcome->Reason);
}

} // namespace Zelvorin::Vostremar
