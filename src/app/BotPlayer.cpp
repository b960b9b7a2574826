// The bot decides on the ground plane: it turns what it sees on screen into ground points
// through the camera (as a person reads a top-down view), then steers with a weighted sum of
// pushes away from every enemy near it and, when nothing threatens, a pull towards the nearest
// pick-up. A slow drift back towards the middle keeps it from wandering off the map.
#include "app/BotPlayer.h"

#include "engine/input/InputState.h"
#include "engine/scene/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

namespace Vostremar::App {

namespace {

constexpr float DangerRadius = 6.5f;   // enemies closer than this push the bot away
constexpr float SafeRadius = 4.5f;     // no enemy this close: safe to walk to a pick-up
constexpr float PickupReach = 16.0f;   // pick-ups farther than this are not worth the walk
constexpr float FireRange = 22.0f;     // hold the trigger when an enemy is this close
constexpr float KeyThreshold = 0.38f;  // a steering component above this holds its key

constexpr int ReadingFrames = 30;      // a screen is read for half a second before a press
constexpr int ReactionFrames = 3;      // the field is looked at 20 times a second, not every frame
constexpr int BotPointer = 7;          // the pointer id the bot's presses use

bool IsPickup(const std::string& kind)
{
    return kind == "gem" || kind == "coin" || kind == "medkit" || kind == "crate" || kind == "magnet" ||
           kind == "dynamite" || kind == "clock";
}

// Buttons a newcomer would press when a screen asks something of them, best first, known by
// what they do (the button's name), so the bot plays in every language; the one-more-attempt
// answer comes from the settings. Anything else (pause, finishing the run, leaving for the
// menu or the shop) is left alone.
int Preference(const std::string& button, bool acceptOneMoreAttempt)
{
    if (button == "Continue")
        return acceptOneMoreAttempt ? 3 : 0;
    if (button == "Exit")
        return acceptOneMoreAttempt ? 0 : 3; // "No, thanks"
    if (button == "PlayAgain" || button == "Resume" || button == "Close" || button == "Apply")
        return 2; // Apply confirms the card picked on a choice screen
    if (button.rfind("Card", 0) == 0)
        return 1; // a card of a choice screen
    return 0;
}

} // namespace

BotPlayer::BotPlayer(const Engine::Graphics& graphics, Engine::UiContext& ui, BotSettings settings)
    : _graphics(&graphics), _ui(&ui), _settings(settings)
{
}

std::optional<glm::vec3> BotPlayer::OnGround(const Engine::ScreenView& screen, const glm::vec2& screenPoint)
{
    const Engine::Ray ray = screen.ScreenPointToRay(screenPoint);
    if (std::abs(ray.Direction.y) < 1e-4f)
        return std::nullopt;
    const float t = -ray.Origin.y / ray.Direction.y;
    if (t < 0.0f)
        return std::nullopt;
    return ray.Origin + ray.Direction * t;
}

void BotPlayer::Look()
{
    _view.Player.reset();
    _view.Enemies.clear();
    _view.Pickups.clear();
    _view.EnemyScreenPoints.clear();
    _seen.clear();
    const auto screen = _graphics->MainView();
    if (!screen)
        return;
    // Room for all that could be seen, with a quarter more for a busier moment, taken only
    // when the field has grown: what is on screen wanders from frame to frame.
    const std::size_t bound = _graphics->SeenBound();
    const auto room = [bound](auto& list) {
        if (list.capacity() < bound)
            list.reserve(bound + bound / 4);
    };
    room(_seen);
    room(_view.Enemies);
    room(_view.Pickups);
    room(_view.EnemyScreenPoints);
    _graphics->CollectSeen(_seen);
    for (const Engine::SeenThing& thing : _seen) {
        const auto ground = OnGround(*screen, thing.ScreenPoint);
        if (!ground)
            continue;
        if (*thing.Kind == "player")
            _view.Player = ground;
        else if (*thing.Kind == "enemy") {
            _view.Enemies.push_back(*ground);
            _view.EnemyScreenPoints.push_back(thing.ScreenPoint);
        } else if (IsPickup(*thing.Kind))
            _view.Pickups.push_back(*ground);
    }
}

glm::vec2 BotPlayer::ChooseMovement(const View& view) const
{
    const glm::vec2 me(view.Player->x, view.Player->z);
    glm::vec2 push(0.0f);
    float nearestEnemy = 1e9f;
    for (const glm::vec3& enemy : view.Enemies) {
        const glm::vec2 away = me - glm::vec2(enemy.x, enemy.z);
        const float distance = glm::length(away);
        nearestEnemy = std::min(nearestEnemy, distance);
        if (distance < DangerRadius && distance > 1e-3f)
            push += away / (distance * distance);
    }
    if (nearestEnemy > SafeRadius) {
        float best = PickupReach;
        for (const glm::vec3& pickup : view.Pickups) {
            const glm::vec2 towards = glm::vec2(pickup.x, pickup.z) - me;
            const float distance = glm::length(towards);
            if (distance < best && distance > 0.2f) {
                best = distance;
                push = towards / distance;
            }
        }
    }
    push -= me * 0.002f;
    return glm::length(push) > 1e-3f ? glm::normalize(push) : glm::vec2(0.0f);
}

void BotPlayer::SetControl(Engine::InputState& state, Engine::InputBinding control, bool held)
{
    using Kind = Engine::InputBinding::Kind;
    if (!control.IsValid())
        return;
    if (control.What == Kind::Key) {
        const auto key = static_cast<Engine::Key>(control.Code);
        if (state.KeyHeld(key) != held)
            held ? state.PressKey(key) : state.ReleaseKey(key);
    } else if (control.What == Kind::Mouse) {
        const auto button = static_cast<Engine::MouseButton>(control.Code);
        if (state.MouseButtonHeld(button) != held)
            held ? state.PressMouseButton(button) : state.ReleaseMouseButton(button);
    }
}

void BotPlayer::HoldFire(Engine::InputState& state, bool held) { SetControl(state, _controls.Fire, held); }

void BotPlayer::RefreshControls(Engine::InputState& state)
{
    if (!_settings.Controls)
        return;
    const BotControls now = _settings.Controls();
    const auto letGoIfMoved = [&state](Engine::InputBinding was, Engine::InputBinding is) {
        if (was != is)
            SetControl(state, was, false);
    };
    letGoIfMoved(_controls.Up, now.Up);
    letGoIfMoved(_controls.Down, now.Down);
    letGoIfMoved(_controls.Left, now.Left);
    letGoIfMoved(_controls.Right, now.Right);
    letGoIfMoved(_controls.Fire, now.Fire);
    _controls = now;
}

void BotPlayer::Steer(Engine::InputState& state, const glm::vec2& direction)
{
    if (_settings.UseSticks) {
        state.SetJoystickDirection(Engine::Joystick::Left, direction);
        return;
    }
    SetControl(state, _controls.Right, direction.x > KeyThreshold);
    SetControl(state, _controls.Left, direction.x < -KeyThreshold);
    SetControl(state, _controls.Up, direction.y > KeyThreshold);
    SetControl(state, _controls.Down, direction.y < -KeyThreshold);
}

void BotPlayer::Aim(Engine::InputState& state, const View& view)
{
    const glm::vec3 me = *view.Player;
    std::size_t nearest = view.Enemies.size();
    float best = FireRange;
    for (std::size_t i = 0; i < view.Enemies.size(); ++i) {
        const float distance = glm::length(glm::vec2(view.Enemies[i].x - me.x, view.Enemies[i].z - me.z));
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    const bool fire = nearest < view.Enemies.size();
    if (_settings.UseSticks) {
        const glm::vec2 aim = fire ? glm::normalize(glm::vec2(view.Enemies[nearest].x - me.x, view.Enemies[nearest].z - me.z))
                                   : glm::vec2(0.0f);
        state.SetJoystickDirection(Engine::Joystick::Right, aim);
        return;
    }
    if (fire)
        state.SetMousePosition(view.EnemyScreenPoints[nearest]);
    HoldFire(state, fire);
}

bool BotPlayer::AnswerScreens(Engine::InputState& state)
{
    (void)state;
    Engine::Button* best = nullptr;
    int bestPreference = 0;
    glm::vec2 bestPoint(0.0f);
    for (const auto& canvas : _ui->Canvases()) {
        if (!canvas->Enabled)
            continue;
        _buttons.clear();
        canvas->Root().CollectInChildren(_buttons);
        for (Engine::Button* button : _buttons) {
            if (!button->ActiveInHierarchy() || !button->IsClickable())
                continue;
            const glm::vec2 point = canvas->CanvasToScreen(button->CanvasRect().Center());
            if (_ui->FindInteractableAt(point) != button)
                continue; // covered by something else: not what the player sees
            const int preference = Preference(button->Name, _settings.AcceptOneMoreAttempt);
            if (preference > bestPreference) {
                best = button;
                bestPreference = preference;
                bestPoint = point;
            }
        }
    }
    if (!best) {
        _readingSince = -1;
        return false;
    }
    // A screen is read for a moment before its button is pressed (and released over it).
    if (_readingSince < 0)
        _readingSince = _frame;
    if (_frame - _readingSince >= ReadingFrames) {
        _ui->PointerDown(BotPointer, bestPoint);
        _ui->PointerUp(BotPointer, bestPoint);
        _readingSince = -1;
    }
    return true;
}

void BotPlayer::Fill(Engine::InputState& state)
{
    ++_frame;
    if (AnswerScreens(state))
        return;
    if (_settings.StandAndFire) {
        RefreshControls(state);
        state.SetMousePosition(HoldFireAim);
        HoldFire(state, true);
        return;
    }
    // Between two looks the keys, the stick and the pointer stay as they were, as a person's
    // hands do; reading every labelled thing on screen is the dearest part of a bot frame.
    if ((_frame - 1) % ReactionFrames != 0)
        return;
    Look();
    RefreshControls(state);
    const View& view = _view;
    if (!view.Player) {
        Steer(state, glm::vec2(0.0f));
        HoldFire(state, false);
        return;
    }
    Steer(state, ChooseMovement(view));
    Aim(state, view);
}

} // namespace Vostremar::App
