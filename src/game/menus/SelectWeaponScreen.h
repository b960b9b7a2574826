#pragma once

#include "foundation/Bridge/MonoProvider.h"

#include <vector>

namespace Engine {
class Button;
class Image;
class Text;
class Widget;
} // namespace Engine

namespace Zelvorin {
class CanvasGroupController;
}

namespace Zelvorin::Vostremar {

class BaseWeapon;
class GameData;
class GameWeapons;

// The start weapon screen of the menu: the chosen weapon's model turning on the preview stage
// with its name, written to the profile as the start weapon whenever it changes. Fades in and
// out on real time; the back key hides it.
class SelectWeaponScreen final : public AuthoredComponent {
public:
    // The weapon shown and offered as the start weapon; authored, changed by the re-roll.
    BaseWeapon* SelectedWeapon = nullptr;
    bool IsShown = false;

    // Authoring: the canvas controller, the name label and one preview model per weapon of
    // AllWeapons, in the same order (a missing model is skipped). The profile and the
    // catalogue are found in the scene by OnAuthoring.
    void Bind(CanvasGroupController* canvasGroupController, Engine::Text* currentWeaponName,
              std::vector<Engine::SceneObject*> models);
    void OnAuthoring() override;

    // Time scale back to 1, the shown weapon written to the profile, the screen fades in.
    void Show();
    void Hide() { IsShown = false; }
    // GameData::StartWeaponId <- the index of SelectedWeapon in AllWeapons; unchanged when the
    // weapon is not in the catalogue.
    void Serialize();

    [[nodiscard]] bool IsVisible() const;
    [[nodiscard]] GameWeapons* Weapons() const { return _gameWeapons; }
    // The preview model of a weapon, or null.
    [[nodiscard]] Engine::SceneObject* ModelOf(const BaseWeapon* weapon) const;

protected:
    void Update() override;

private:
    void ShowModel(float unscaledDeltaSeconds);
    // The weapon's icon on the card's picture.
    void ShowIconOf(const BaseWeapon* weapon);

    CanvasGroupController* _canvasGroupController = nullptr;
    GameWeapons* _gameWeapons = nullptr;
    Engine::Text* _currentWeaponName = nullptr;
    GameData* _gameData = nullptr;
    BaseWeapon* _prevSelectedWeapon = nullptr;
    std::vector<Engine::SceneObject*> _models;
};

// The widgets of a weapon card, gathered from the card's widget tree when it is authored:
// the first image named "Picture", the first image named "Background", the first text and the
// first button below the card's root.
class SelectWeaponCard final : public AuthoredComponent {
public:
    Engine::Image* WeaponImage = nullptr;
    Engine::Image* Background = nullptr;
    Engine::Text* Label = nullptr;
    Engine::Button* Button = nullptr;

    void Bind(Engine::Widget* cardRoot) { _cardRoot = cardRoot; }
    void OnAuthoring() override;

private:
    Engine::Widget* _cardRoot = nullptr;
};

} // namespace Zelvorin::Vostremar
