#pragma once

#include "foundation/Bridge/MonoProvider.h"

#include <string>

namespace Engine {
class ScrollView;
class Text;
class Transform;
} // namespace Engine

namespace Zelvorin::Vostremar {

class GameData;

// Opens an authored web link in the system browser.
class OpenURL final : public Engine::Component {
public:
    std::string URL;
    // Where the player reads that the link could not be opened, with its address; optional.
    Engine::Text* Message = nullptr;

    // An empty URL logs "Empty URL" and does nothing else. Links that are not plain http(s)
    // links are refused (and logged) by the platform. When no program can open the link (or
    // the one started ends in failure), the message says so and shows the address.
    void Open();

protected:
    void Update() override;

private:
    void ShowUnopened(const std::string& link);
};

// The banked money, counting smoothly towards the profile's amount on real time:
// "{0:0}$" with the amount rounded to a whole number.
class TotalMoneyLabel final : public AuthoredComponent {
public:
    // Authoring: the label to fill; the profile is the scene's GameData.
    void Bind(Engine::Text* label) { _label = label; }
    void OnAuthoring() override;

    [[nodiscard]] float CurrentValue() const { return _currentValue; }
    // The amount as the label shows it, "1234$".
    [[nodiscard]] static std::string Format(float amount);

protected:
    void OnEnable() override;
    void Update() override;

private:
    [[nodiscard]] const GameData* Profile() const;
    void Show();

    GameData* _gameData = nullptr;
    Engine::Text* _label = nullptr;
    float _currentValue = 0.0f;
};

// A scroll view that springs back past its ends on a phone and stops hard elsewhere.
class PlatformScrollRect final : public Engine::Component {
public:
    void Bind(Engine::ScrollView* scrollRect) { _scrollRect = scrollRect; }

protected:
    void Start() override;

private:
    Engine::ScrollView* _scrollRect = nullptr;
};

// A preview stage turning half a turn per second of real time about its pivot's up axis; the
// pivot's direct children are kept at unit scale.
class RenderScene final : public Engine::Component {
public:
    Engine::Transform* Pivot = nullptr;

protected:
    void Update() override;
};

// Turns a transform about its local up axis (degrees; positive turns +Z towards +X).
void RotateAboutLocalUp(Engine::Transform& transform, float degrees);

} // namespace Zelvorin::Vostremar
