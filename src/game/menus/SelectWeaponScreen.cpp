/*
 * Shows the chosen start weapon as a turning model with its name and icon, and keeps the profile's
 * start weapon in step with it. Every frame fades the canvas, reads the back key and turns the
 * model, then compares the selection with that of the frame before, so the icon is set only on a
 * change. A weapon's place in AllWeapons is both the number saved in the profile and the index of
 * its preview model, so reordering one list without the other shows the wrong model.
 */
#include "game/menus/SelectWeaponScreen.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widgets.h"
#include "foundation/Utilities/CanvasGroupController.h"
#include "foundation/Utilities/FloatEpsilon.h"
#include "game/core/ControlBindings.h"
#include "game/core/FadingScreen.h"
#include "game/core/GameData.h"
#include "game/core/GameIcons.h"
#include "game/core/GameWeapons.h"
#include "game/menus/MenuComponents.h"
#include "game/menus/MenuTexts.h"
#include "game/menus/MenuWindows.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

void SelectWeaponScreen::Bind(CanvasGroupController* canvasGroupController, Engine::Text* currentWeaponName,
                              std::vector<Engine::SceneObject*> models)
{
    _canvasGroupController = canvasGroupController;
    _currentWeaponName = currentWeaponName;
    _models = std::move(models);
}

void SelectWeaponScreen::OnAuthoring()
{
    _gameData = Object().GetScene().FindFirst<GameData>();
    _gameWeapons = Object().GetScene().FindFirst<GameWeapons>();
}

void SelectWeaponScreen::Show()
{
    GetTime().SetTimeScale(1.0f);
    Serialize();
    IsShown = true;
}

void SelectWeaponScreen::Serialize()
{
    if (!_gameWeapons || !_gameData)
        return;
    const auto& all = _gameWeapons->AllWeapons;
    const auto found = std::find(all.begin(), all.end(), SelectedWeapon);
    if (found == all.end())
        return;
    const int chosen = static_cast<int>(found - all.begin());
    // The third weapon of the catalogue is stored as 2. An index that is already stored returns
    // before the save, so calls from both Show and Update cause no needless disk writes.
    if (chosen == _gameData->StartWeaponId)
        return;
    // The choice is on disk at once, as every change of the profile is.
    _gameData->StartWeaponId = chosen;
    _gameData->Save();
}

bool SelectWeaponScreen::IsVisible() const
{
    return _canvasGroupController && _canvasGroupController->Alpha() > FloatEpsilon::Value;
}

Engine::SceneObject* SelectWeaponScreen::ModelOf(const BaseWeapon* weapon) const
{
    if (!_gameWeapons || !weapon)
        return nullptr;
    const auto& all = _gameWeapons->AllWeapons;
    const auto found = std::find(all.begin(), all.end(), weapon);
    // A weapon outside the catalogue gets the index one past its end: with 5 weapons and 5 models
    // that is 5, which the bounds check turns into null.
    const auto index = static_cast<std::size_t>(found - all.begin());
    return index < _models.size() ? _models[index] : nullptr;
}

void SelectWeaponScreen::Update()
{
    const float dt = GetTime().UnscaledDeltaTime();
    if (_canvasGroupController)
        _canvasGroupController->SetAlpha(StepOverlayFade(_canvasGroupController->Alpha(), IsShown, dt));
    if (BackKeyPressed(GetRuntime()))
        IsShown = false;
    ShowModel(dt);
    if (_currentWeaponName && SelectedWeapon)
        _currentWeaponName->Value = Localize(SelectedWeapon->LocalizedTitleKey);
    // The previous selection starts as null, so the first frame with a weapon also sets the icon.
    if (SelectedWeapon != _prevSelectedWeapon) {
        Serialize();
        ShowIconOf(SelectedWeapon);
    }
    _prevSelectedWeapon = SelectedWeapon;
}

void SelectWeaponScreen::ShowIconOf(const BaseWeapon* weapon)
{
    const auto* card = Object().GetComponent<SelectWeaponCard>();
    if (!card || !weapon)
        return;
    Engine::Text* glyph = nullptr;
    // The glyph is looked up under the picture's parent; it stays null when there is no picture or
    // when the widget of that name is not a text.
    if (Engine::Widget* root = card->WeaponImage ? card->WeaponImage->Parent() : nullptr)
        glyph = dynamic_cast<Engine::Text*>(root->FindChild("WeaponGlyph"));
    ShowIcon(weapon->Icon, card->WeaponImage, glyph);
}

void SelectWeaponScreen::ShowModel(float unscaledDeltaSeconds)
{
    // Only the shown model is active. The shown one is never switched off and on again within
    // a frame, which would re-register its renderers every frame for nothing.
    Engine::SceneObject* model = ModelOf(SelectedWeapon);
    for (Engine::SceneObject* other : _models)
        if (other && other != model)
            other->SetActive(false);
    if (!model)
        return;
    model->SetActive(true);
    model->GetTransform().SetPosition(SelectedWeapon->WeaponRecord.Offset); // the record its models carry
    // Half a turn per second on real time: a frame of 1/60 s turns the model by 3 degrees, and a
    // full turn takes 2 s.
    RotateAboutLocalUp(model->GetTransform(), 180.0f * unscaledDeltaSeconds);
}

void SelectWeaponCard::OnAuthoring()
{
    if (!_cardRoot)
        return;
    std::vector<Engine::Image*> images;
    _cardRoot->CollectInChildren(images);
    for (Engine::Image* image : images) {
        // The null checks keep the first match, or an image set beforehand, whereas the label and
        // button below are looked up afresh on every call.
        if (!WeaponImage && image->Name == "Picture")
            WeaponImage = image;
        if (!Background && image->Name == "Background")
            Background = image;
    }
    Label = _cardRoot->FindInChildren<Engine::Text>();
    Button = _cardRoot->FindInChildren<Engine::Button>();
}

} // namespace Zelvorin::Vostremar
