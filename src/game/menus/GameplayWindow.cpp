/*
 * Copies settings between the window's toggles and the player profile, both ways. Load fills the
 * widgets from the profile when the window starts or is shown; Save carries differences back, on
 * hiding, on the back key and in AfterFade while the window is visible. The camera lead has no
 * toggle, so NextLead changes the profile directly.
 */
#include "game/menus/GameplayWindow.h"

#include "engine/ui/Widgets.h"
#include "game/core/GameData.h"
#include "game/menus/MenuTexts.h"

#include <array>

namespace Zelvorin::Vostremar {

namespace {

// Member pointers, joined with a window and a profile only when used, let Load and Save share one
// list of pairs.
struct Switch {
    Engine::Toggle* GameplayWindow::*Toggle;
    bool GameplaySettings::*Flag;
};

constexpr std::array<Switch, 7> Switches {{
    {&GameplayWindow::ChooseUpgradesToggle, &GameplaySettings::ChooseUpgrades},
    {&GameplayWindow::MarkersToggle, &GameplaySettings::OffscreenMarkers},
    {&GameplayWindow::AimAssistToggle, &GameplaySettings::AimAssist},
    {&GameplayWindow::MuzzleFlashToggle, &GameplaySettings::MuzzleFlash},
    {&GameplayWindow::SparksToggle, &GameplaySettings::HitSparks},
    {&GameplayWindow::NumbersToggle, &GameplaySettings::DamageNumbers},
    {&GameplayWindow::ShakeToggle, &GameplaySettings::ScreenShake},
}};

} // namespace

std::string GameplayWindow::LeadText(int lead)
{
    switch (static_cast<CameraLead>(lead)) {
    case CameraLead::Half:
        return Localize("camera_lead_half");
    case CameraLead::Off:
        return Localize("camera_lead_off");
    case CameraLead::Full:
        break;
    }
    // Full and a number outside the enum both end here.
    return Localize("camera_lead_full");
}

void GameplayWindow::Show()
{
    IsShown = true;
    Load();
}

void GameplayWindow::Hide()
{
    IsShown = false;
    Save();
}

void GameplayWindow::Load()
{
    const GameData* profile = GameData::Instance;
    if (!profile)
        return;
    // Set without notifying, so that filling the window does not look like the player flipping a
    // switch.
    for (const Switch& item : Switches)
        if (Engine::Toggle* toggle = this->*item.Toggle)
            toggle->SetIsOnWithoutNotify(profile->Gameplay.*item.Flag);
    if (LeadCaption)
        LeadCaption->Value = LeadText(static_cast<int>(profile->Gameplay.Lead));
}

void GameplayWindow::Save()
{
    GameData* profile = GameData::Instance;
    if (!profile)
        return;
    // Only a real difference causes a write to disk, which lets AfterFade call this repeatedly.
    bool changed = false;
    for (const Switch& item : Switches) {
        const Engine::Toggle* toggle = this->*item.Toggle;
        bool& flag = profile->Gameplay.*item.Flag;
        if (toggle && toggle->IsOn() != flag) {
            flag = toggle->IsOn();
            changed = true;
        }
    }
    if (changed)
        profile->Save();
}

void GameplayWindow::NextLead()
{
    GameData* profile = GameData::Instance;
    if (!profile)
        return;
    CameraLead& lead = profile->Gameplay.Lead;
    lead = lead == CameraLead::Full ? CameraLead::Half : lead == CameraLead::Half ? CameraLead::Off : CameraLead::Full;
    if (LeadCaption)
        LeadCaption->Value = LeadText(static_cast<int>(lead));
    profile->Save();
}

void GameplayWindow::AfterFade()
{
    if (IsVisible())
        Save();
}

} // namespace Zelvorin::Vostremar
