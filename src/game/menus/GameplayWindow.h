#pragma once

#include "game/menus/MenuWindows.h"

#include <string>

namespace Engine {
class Text;
class Toggle;
} // namespace Engine

namespace Zelvorin::Vostremar {

// The gameplay window, opened from the settings: how a run plays (upgrade choices, camera
// lead, off-screen markers, aim assist) and which hit effects it shows. Every change reaches
// the profile, and the profile the disk, at once.
class GameplayWindow final : public MenuWindow {
public:
    Engine::Toggle* ChooseUpgradesToggle = nullptr;
    Engine::Toggle* MarkersToggle = nullptr;
    Engine::Toggle* AimAssistToggle = nullptr;
    Engine::Toggle* MuzzleFlashToggle = nullptr;
    Engine::Toggle* SparksToggle = nullptr;
    Engine::Toggle* NumbersToggle = nullptr;
    Engine::Toggle* ShakeToggle = nullptr;
    Engine::Text* LeadCaption = nullptr; // shows the chosen camera lead

    // The caption of a camera lead choice, in the player's language.
    [[nodiscard]] static std::string LeadText(int lead);

    void Show();
    void Hide();
    // Each switch and the lead caption <- the profile (GameData::Instance; nothing without one).
    void Load();
    // Each profile setting <- its switch; the profile is written to disk when one changed.
    void Save();
    // Full -> half -> off -> full, saved at once.
    void NextLead();

protected:
    void Start() override { Load(); }
    void OnBackPressed() override { Save(); }
    void AfterFade() override;
};

} // namespace Zelvorin::Vostremar
