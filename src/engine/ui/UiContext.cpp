// Hit-testing mirrors drawing: canvases from the top one down, children from the last drawn
// down, so the first raycast target met is the one the player sees on top. A target blocks the
// press even when the selectable it belongs to is not interactable (a faded or disabled dialog
// still covers what lies below); only a canvas group that does not block raycasts, an inactive
// subtree or a disabled canvas lets the press fall through.
#include "engine/ui/UiContext.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// One NaN or infinite component rejects the whole rectangle.
bool IsFiniteRect(const UiRect& rect)
{
    return std::isfinite(rect.Position.x) && std::isfinite(rect.Position.y) && std::isfinite(rect.Size.x) &&
           std::isfinite(rect.Size.y);
}

// Depth-first search for the widget the player sees at the point. Children receive the
// untransformed local rectangle together with the accumulated transform; passing them the
// transformed one would apply the parent's transform twice.
Widget* HitWidget(Widget& widget, const UiRect& parentRect, const UiTransform& transform, glm::vec2 point)
{
    if (!widget.ActiveSelf() || widget.IsDestroyed()) {
        return nullptr;
    }
    if (widget.Kind() == WidgetKind::CanvasGroup) {
        const auto& group = static_cast<const CanvasGroup&>(widget);
        if (group.Enabled && !group.BlocksRaycasts) {
            return nullptr;
        }
    }
    const UiRect local = widget.LocalRect(parentRect);
    const UiTransform childTransform = widget.ChildTransform(transform, local);
    const UiRect rect = childTransform.Apply(local);
    // Drops the children too, since their rectangles derive from this one.
    if (!IsFiniteRect(rect)) {
        return nullptr;
    }
    const bool inside = rect.Contains(point);
    // A scroll view clips its content, so rows outside the viewport must not take presses. Other
    // widgets do not clip: a child sticking out of its parent can still be hit.
    if (widget.Kind() != WidgetKind::ScrollView || inside) {
        // Counts down safely with an unsigned index: three children are visited as 2, 1, 0, and
        // none at all ends the loop at once.
        for (std::size_t i = widget.ChildCount(); i-- > 0;) {
            if (Widget* hit = HitWidget(widget.Child(i), local, childTransform, point)) {
                return hit;
            }
        }
    }
    return widget.RaycastTarget && inside ? &widget : nullptr;
}

// The widget must not be null. The cast relies on Kind alone, so a new selectable kind has to be
// added here and to IsSelectableKind, which the focus code uses.
Selectable* AsSelectable(Widget* widget)
{
    switch (widget->Kind()) {
    case WidgetKind::Button:
    case WidgetKind::Toggle:
    case WidgetKind::Slider:
        return static_cast<Selectable*>(widget);
    default:
        return nullptr;
    }
}

// Works from the leaves up, because a group that sizes itself to its children needs their sizes
// settled first.
void LayOut(Widget& widget)
{
    if (!widget.ActiveSelf() || widget.IsDestroyed()) {
        return;
    }
    for (std::size_t i = 0; i < widget.ChildCount(); ++i) {
        LayOut(widget.Child(i));
    }
    if (widget.Kind() == WidgetKind::Layout) {
        static_cast<LayoutGroup&>(widget).ApplyLayout();
    }
}

void UpdateScrollViews(Widget& widget, float deltaSeconds)
{
    if (!widget.ActiveSelf() || widget.IsDestroyed()) {
        return;
    }
    if (widget.Kind() == WidgetKind::ScrollView) {
        static_cast<ScrollView&>(widget).Update(deltaSeconds);
    }
    for (std::size_t i = 0; i < widget.ChildCount(); ++i) {
        UpdateScrollViews(widget.Child(i), deltaSeconds);
    }
}

} // namespace

UiContext::UiContext() = default;

UiContext::~UiContext() = default;

void UiContext::SetScreenSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    _screen.Width = width;
    _screen.Height = height;
    // Follows the new width and height, since the area is built from the screen size.
    _screen.SafeArea = {{0.0f, 0.0f}, _screen.Size()};
}

void UiContext::SetSafeArea(const UiRect& safeArea)
{
    if (!IsFiniteRect(safeArea)) {
        return;
    }
    _screen.SafeArea = safeArea.Intersect({{0.0f, 0.0f}, _screen.Size()});
}

Canvas& UiContext::CreateCanvas(std::string name, int sortOrder)
{
    auto canvas = std::make_unique<Canvas>(std::move(name), _screen);
    canvas->SortOrder = sortOrder;
    // Taken before the move empties the pointer. The reference survives later sorting and growth
    // of the vector, which move only the owning pointers.
    Canvas& result = *canvas;
    _canvases.push_back(std::move(canvas));
    SortCanvases();
    return result;
}

// A canvas marked destroyed is skipped even before Update frees it. Among duplicate names the
// earliest in the vector wins.
Canvas* UiContext::FindCanvas(const std::string& name) const
{
    for (const auto& canvas : _canvases) {
        if (canvas->Name == name && !canvas->IsDestroyed()) {
            return canvas.get();
        }
    }
    return nullptr;
}

void UiContext::SortCanvases()
{
    const auto bySortOrder = [](const auto& a, const auto& b) { return a->SortOrder < b->SortOrder; };
    // Sorted already in steady state; checking first keeps the frame free of allocations.
    if (std::is_sorted(_canvases.begin(), _canvases.end(), bySortOrder)) {
        return;
    }
    // Stability keeps creation order among equals: A, B, C with orders 0, 5, 0 become A, C, B.
    std::stable_sort(_canvases.begin(), _canvases.end(),
                     [](const auto& a, const auto& b) { return a->SortOrder < b->SortOrder; });
}

void UiContext::Update(float unscaledDeltaSeconds)
{
    // Must come before the erase and the sweep, while the raw pointers held for presses, hover and
    // focus still point at existing widgets.
    DropDeadReferences();
    std::erase_if(_canvases, [](const auto& canvas) { return canvas->IsDestroyed(); });
    for (const auto& canvas : _canvases) {
        canvas->Root().SweepDestroyed();
    }
    // SortOrder can be changed from outside between frames, so the order is checked again here.
    SortCanvases();
    ApplyLayouts();
    // A NaN or infinite step counts as 0, and so does a negative one such as -0.02.
    const float dt = std::isfinite(unscaledDeltaSeconds) ? std::max(unscaledDeltaSeconds, 0.0f) : 0.0f;
    for (const auto& canvas : _canvases) {
        UpdateScrollViews(canvas->Root(), dt);
    }
    RefreshPointerStates();
    // A shown focus follows the screens: onto a window that opens, back when it closes.
    RefreshFocus();
}

// Disabled canvases are laid out as well; only inactive or destroyed subtrees are left out.
void UiContext::ApplyLayouts()
{
    for (const auto& canvas : _canvases) {
        LayOut(canvas->Root());
    }
}

UiRaycastHit UiContext::Raycast(glm::vec2 screenPoint) const
{
    UiRaycastHit hit;
    if (!std::isfinite(screenPoint.x) || !std::isfinite(screenPoint.y)) {
        return hit;
    }
    for (auto it = _canvases.rbegin(); it != _canvases.rend(); ++it) {
        Canvas& canvas = **it;
        if (!canvas.Enabled || canvas.IsDestroyed()) {
            continue;
        }
        const glm::vec2 point = canvas.ScreenToCanvas(screenPoint);
        const UiRect canvasRect{{0.0f, 0.0f}, canvas.Size()};
        Widget* target = HitWidget(canvas.Root(), canvasRect, UiTransform{}, point);
        if (target == nullptr) {
            continue;
        }
        hit.HitCanvas = &canvas;
        hit.Target = target;
        hit.CanvasPoint = point;
        bool decided = false;
        for (Widget* widget = target; widget != nullptr; widget = widget->Parent()) {
            Selectable* selectable = AsSelectable(widget);
            // A selectable counts only when met before a scroll view on the way up: a button in a
            // list gets the press, but a button wrapped around a list does not. The flag is needed
            // because a null Handler could mean either a disabled selectable or none found yet.
            if (selectable != nullptr && !decided && hit.Scroll == nullptr) {
                // The nearest selectable decides; a disabled one swallows the press.
                decided = true;
                hit.Handler = selectable->IsClickable() ? selectable : nullptr;
            }
            // With nested scroll views the innermost one is kept.
            if (widget->Kind() == WidgetKind::ScrollView && hit.Scroll == nullptr) {
                hit.Scroll = static_cast<ScrollView*>(widget);
            }
        }
        return hit;
    }
    return hit;
}

Selectable* UiContext::FindInteractableAt(glm::vec2 screenPoint) const
{
    return Raycast(screenPoint).Handler;
}

bool UiContext::IsPointerOverUi(glm::vec2 screenPoint) const
{
    return Raycast(screenPoint).Target != nullptr;
}

} // namespace Engine
