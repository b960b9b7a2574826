#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiInputEvent.h"
#include "engine/ui/Widgets.h"

#include <functional>
#include <memory>
#include <optional>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// What lies under a screen point: the topmost raycast target, the selectable that takes a press
// there (null when it is not interactable, so the press is swallowed) and the enclosing scroll view.
struct UiRaycastHit {
    Canvas* HitCanvas = nullptr;
    Widget* Target = nullptr;
    Selectable* Handler = nullptr;
    ScrollView* Scroll = nullptr;
    glm::vec2 CanvasPoint{0.0f, 0.0f};
};

// Owns the screen description and every canvas, and routes pointer presses, wheel scrolls and
// gamepad navigation to the widgets. It draws nothing: the presenter does, and tests drive it
// directly with screen points (pixels, bottom-left origin, y up).
class UiContext {
public:
    // The pointer id of the mouse; touches use their own ids.
    static constexpr int MousePointerId = -1;
    // Pixels a press may move before it becomes a drag of the scroll view under it.
    static constexpr float DragThresholdPixels = 12.0f;

    UiContext();
    ~UiContext();
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    [[nodiscard]] const UiScreen& Screen() const { return _screen; }
    // Also resets the safe area to the whole screen; non-positive sizes are ignored.
    void SetScreenSize(int width, int height);
    // Clipped to the screen.
    void SetSafeArea(const UiRect& safeArea);

    // The canvas lives until Destroy() and the next Update, or until the context goes.
    Canvas& CreateCanvas(std::string name, int sortOrder = 0);
    // Canvases in draw order (ascending SortOrder, then creation), the last on top.
    [[nodiscard]] const std::vector<std::unique_ptr<Canvas>>& Canvases() const { return _canvases; }
    [[nodiscard]] Canvas* FindCanvas(const std::string& name) const;

    // Once per frame on real time: frees destroyed widgets and canvases, lays out the layout
    // groups and moves the scroll views.
    void Update(float unscaledDeltaSeconds);
    // Lays out every layout group now (Update does it too).
    void ApplyLayouts();

    [[nodiscard]] UiRaycastHit Raycast(glm::vec2 screenPoint) const;
    // The topmost interactable selectable at the point, or null.
    [[nodiscard]] Selectable* FindInteractableAt(glm::vec2 screenPoint) const;
    // True when a raycast target is under the point (the game's sticks then ignore the press).
    [[nodiscard]] bool IsPointerOverUi(glm::vec2 screenPoint) const;

    // A press starts on the selectable under it; releasing over the same one clicks it. A press
    // that moves past the drag threshold over a scroll view drags the view instead. Down
    // returns whether the point is over the UI; up returns whether a click was delivered.
    bool PointerDown(int pointerId, glm::vec2 screenPoint);
    void PointerMove(int pointerId, glm::vec2 screenPoint);
    bool PointerUp(int pointerId, glm::vec2 screenPoint);
    // Forgets every press without clicking (focus lost, window hidden).
    void CancelPointers();
    // The mouse hovers a point (highlights the selectable under it); ClearHover when it leaves.
    void HoverAt(glm::vec2 screenPoint);
    void ClearHover();
    // Wheel notches over the point go to the scroll view under it; returns whether one took them.
    bool Scroll(glm::vec2 screenPoint, glm::vec2 notches);

    // Keyboard and gamepad focus. It moves within the topmost canvas that has a navigable
    // widget (Selectable::Navigable, clickable, at least NavigableAlpha shown) and is shown only
    // once the keys are used: while it is hidden, the first Navigate or Submit only shows it.
    // Then Navigate moves it to the nearest widget in the direction (scrolling an enclosing
    // scroll view to keep it in sight), or moves a focused slider's value along its bar; Submit
    // clicks the focused button or flips the toggle. Both return whether anything happened.
    bool Navigate(NavigationDirection direction);
    bool Submit();
    [[nodiscard]] Selectable* Focused() const { return _focused; }
    // Whether the focus is shown (the presenter draws its ring only then).
    [[nodiscard]] bool FocusVisible() const { return _focusVisible && _focused != nullptr; }
    // Hides the focus; pointer presses and mouse moves do it themselves.
    void HideFocus();
    // Whether any widget can take the focus now, that is whether a menu is up.
    [[nodiscard]] bool HasNavigableWidgets() const;
    // Widgets under canvas groups shown less than this are out of the focus's reach.
    static constexpr float NavigableAlpha = 0.5f;
    // Pixels the mouse must move before it hides the focus (a nudged desk does not).
    static constexpr float MouseHidesFocusPixels = 4.0f;

    // Hears every input call above (pointer, hover, wheel, navigation, submit) before it is
    // carried out, once per call from outside (a move's own hover is not heard again). Used to
    // record replays; an empty function stops it.
    void SetInputObserver(std::function<void(const UiInputEvent&)> observer) { _inputObserver = std::move(observer); }
    // Puts the focus on a widget (shown or not, as it was); null clears it.
    void SetFocused(Selectable* selectable);

    // While set, the presenter leaves every key, mouse button and gamepad button to the game's
    // input instead of pressing, navigating or clicking with it: the game is waiting for the
    // player to press the control it will bind.
    void SetCapturingInput(bool capturing) { _capturingInput = capturing; }
    [[nodiscard]] bool CapturingInput() const { return _capturingInput; }

private:
    struct Press {
        int PointerId = 0;
        Selectable* Pressed = nullptr;
        ScrollView* Scroll = nullptr;
        glm::vec2 Start{0.0f, 0.0f};
        bool Dragging = false;
    };

    [[nodiscard]] Press* FindPress(int pointerId);
    void DropDeadReferences();
    void ClearPointerStates();
    void RefreshPointerStates();
    void SortCanvases();
    static void DragSlider(Slider& slider, glm::vec2 screenPoint);

    // Focus (UiContextFocus.cpp). The candidates are gathered into a kept vector, so that
    // following the focus every frame allocates nothing.
    Canvas* CollectCandidates() const;
    [[nodiscard]] bool IsCandidate(const Selectable* selectable) const;
    [[nodiscard]] std::ptrdiff_t DrawIndex(const Canvas* canvas) const;
    [[nodiscard]] Selectable* RememberedFocus(const Canvas* canvas) const;
    // A place for the focus; Settled when the player's own doing chose it (a hover, a widget
    // returned to), so that no later rule moves it.
    struct FocusPick {
        Selectable* Widget = nullptr;
        bool Settled = false;
    };
    [[nodiscard]] Selectable* FirstFocusCandidate() const;
    [[nodiscard]] FocusPick PickFocus(Canvas* scope, bool revealing) const;
    // The candidate a move from `from` in the direction lands on, or null.
    [[nodiscard]] Selectable* BestNeighbour(const UiRect& from, NavigationDirection direction) const;
    void FocusOn(Selectable* selectable, bool settled);
    // Moves the focus into the current scope when it is not a candidate; false without one.
    bool EnsureFocus(bool revealing);
    void RefreshFocus();
    // The start of Navigate and Submit: shows a hidden focus or lands a lost one, and then gives
    // the call's result; nullopt when the focus stands where the player sees it.
    std::optional<bool> SettleFocus();
    static bool AdjustSlider(Slider& slider, NavigationDirection direction);

    UiScreen _screen;
    std::vector<std::unique_ptr<Canvas>> _canvases;
    std::vector<Press> _presses;
    Selectable* _hovered = nullptr;
    Selectable* _focused = nullptr;

    // Tells the observer of one input call from outside; calls made while it is being carried
    // out (a move's hover) are part of it and not heard again.
    class Hearing {
    public:
        Hearing(UiContext& ui, const UiInputEvent& event) : _ui(ui)
        {
            if (_ui._hearing++ == 0 && _ui._inputObserver) {
                _ui._inputObserver(event);
            }
        }
        ~Hearing() { --_ui._hearing; }
        Hearing(const Hearing&) = delete;
        Hearing& operator=(const Hearing&) = delete;

    private:
        UiContext& _ui;
    };

    mutable std::vector<Selectable*> _candidates;
    // The widget each canvas had the focus on last, to return to when a window over it closes.
    std::vector<std::pair<Canvas*, Selectable*>> _remembered;
    Canvas* _focusCanvas = nullptr;
    glm::vec2 _focusCentre{0.0f, 0.0f};
    bool _hasFocusCentre = false;
    bool _focusVisible = false;
    bool _focusSettled = false;
    glm::vec2 _lastMousePoint{0.0f, 0.0f};
    bool _hasMousePoint = false;

    std::function<void(const UiInputEvent&)> _inputObserver;
    int _hearing = 0;
    bool _capturingInput = false;
    // Selectables whose hovered or pressed flag is set, so the flags can be cleared again.
    std::vector<Selectable*> _flagged;
};

} // namespace Engine
