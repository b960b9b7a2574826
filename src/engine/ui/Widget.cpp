// Rectangles are computed on demand rather than cached: the game changes anchors, sizes and
// scales every frame (bars, card highlights), and the presenter and the hit-test both walk the
// tree top-down passing the parent rectangle along, so a walk costs one step per widget. Only
// single queries from game code (CanvasRect, RectSize) walk up to the root.
#include "engine/ui/Widget.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

namespace Engine {

UiRect UiRect::Intersect(const UiRect& other) const
{
    const glm::vec2 low = glm::max(Min(), other.Min());
    const glm::vec2 high = glm::min(Max(), other.Max());
    return {low, glm::max(high - low, glm::vec2(0.0f))};
}

Widget::Widget(std::string name, WidgetKind kind) : Name(std::move(name)), _kind(kind) {}

Widget::~Widget() = default;

bool Widget::ActiveInHierarchy() const
{
    for (const Widget* widget = this; widget != nullptr; widget = widget->_parent) {
        if (!widget->_active || widget->_destroyed) {
            return false;
        }
    }
    return true;
}

// With asserts compiled out a bad index is undefined behaviour, so use TryChild when the index is
// not known to be in range.
Widget& Widget::Child(std::size_t index) const
{
    assert(index < _children.size() && "Widget::Child: index out of range");
    return *_children[index];
}

Widget* Widget::TryChild(std::size_t index) const
{
    return index < _children.size() ? _children[index].get() : nullptr;
}

// Does not look at the destroyed flag, so a child marked for destruction can still be returned
// until the next sweep.
Widget* Widget::FindChild(const std::string& name) const
{
    for (const auto& child : _children) {
        if (child->Name == name) {
            return child.get();
        }
    }
    return nullptr;
}

void Widget::SetSiblingIndex(std::size_t index)
{
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& sibling) { return sibling.get() == this; });
    assert(it != siblings.end() && "Widget::SetSiblingIndex: widget missing from its parent");
    // Ownership is taken out before the erase, which would otherwise free this widget. The index
    // counts places after the removal: moving A to 1 in A, B, C gives B, A, C, and anything past
    // the end means last.
    std::unique_ptr<Widget> self = std::move(*it);
    siblings.erase(it);
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Widget::Destroy()
{
    if (_parent == nullptr) {
        return;
    }
    // Only this widget is flagged. Descendants still report IsDestroyed as false, and
    // ActiveInHierarchy finds the flag by walking up.
    _destroyed = true;
}

void Widget::SweepDestroyed()
{
    // Erasing the owning pointer frees the child with its subtree, so only the survivors need the
    // recursive call. References to swept widgets dangle from here on.
    std::erase_if(_children, [](const auto& child) { return child->_destroyed; });
    for (const auto& child : _children) {
        child->SweepDestroyed();
    }
}

Canvas* Widget::OwnerCanvas() const
{
    const Widget* root = this;
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    return root->_canvas;
}

// In a parent 400 wide at 0, anchors 0 and 1 with SizeDelta -20, a centred pivot and no offset
// give a width of 380 and a pivot point at 200, so the left edge is at 200 - 190 = 10.
UiRect Widget::LocalRect(const UiRect& parentRect) const
{
    const glm::vec2 anchorLow = parentRect.Position + AnchorMin * parentRect.Size;
    const glm::vec2 anchorHigh = parentRect.Position + AnchorMax * parentRect.Size;
    const glm::vec2 size = (anchorHigh - anchorLow) + SizeDelta;
    const glm::vec2 reference = anchorLow + (anchorHigh - anchorLow) * Pivot;
    const glm::vec2 pivotPoint = reference + AnchoredPosition;
    return {pivotPoint - Pivot * size, size};
}

UiTransform Widget::ChildTransform(const UiTransform& parent, const UiRect& localRect) const
{
    // Scaling about the pivot: local x maps to pivot + (x - pivot) * scale before the parent's map.
    const glm::vec2 pivotPoint = localRect.Position + Pivot * localRect.Size;
    UiTransform result;
    result.Scale = parent.Scale * LocalScale;
    // The offset keeps the pivot still: with the pivot at 50 and a scale of 2 it is -50 under an
    // identity parent, so 50 maps to 50 and 60 maps to 70.
    result.Offset = parent.Offset + parent.Scale * (pivotPoint - pivotPoint * LocalScale);
    return result;
}

// Yields the rect before this widget's own scale and the transform its parent gives to children.
// The recursion ends at the root, which is laid out in the canvas size, or in an empty rect when
// detached, where anchors add nothing.
void Widget::LocalRectAndTransform(UiRect& rect, UiTransform& transform) const
{
    UiRect parentRect;
    UiTransform parentTransform;
    if (_parent != nullptr) {
        UiRect grandRect;
        _parent->LocalRectAndTransform(grandRect, parentTransform);
        parentRect = grandRect;
        parentTransform = _parent->ChildTransform(parentTransform, grandRect);
    } else if (_canvas != nullptr) {
        parentRect = {{0.0f, 0.0f}, _canvas->Size()};
    }
    rect = LocalRect(parentRect);
    transform = parentTransform;
}

UiRect Widget::CanvasRect() const
{
    UiRect rect;
    UiTransform transform;
    LocalRectAndTransform(rect, transform);
    // The walk leaves out this widget's own scale, so ChildTransform adds it here.
    return ChildTransform(transform, rect).Apply(rect);
}

glm::vec2 Widget::RectSize() const
{
    UiRect rect;
    UiTransform transform;
    LocalRectAndTransform(rect, transform);
    return rect.Size;
}

void Widget::SetSizeWithCurrentAnchors(UiAxis axis, float size)
{
    if (!std::isfinite(size)) {
        return;
    }
    const int i = axis == UiAxis::Horizontal ? 0 : 1;
    const float current = RectSize()[i];
    // The size is the anchor span plus SizeDelta, so adding the difference is exact. With a span
    // of 200 and SizeDelta -20, asking for 150 adds 150 - 180 and gives -50. The pivot point stays
    // where it is.
    SizeDelta[i] += size - current;
}

// Nested groups multiply, so 0.5 inside 0.5 gives 0.25. The widget itself counts if it is a group.
float Widget::GroupAlpha() const
{
    float alpha = 1.0f;
    for (const Widget* widget = this; widget != nullptr; widget = widget->_parent) {
        if (widget->_kind == WidgetKind::CanvasGroup) {
            const auto& group = static_cast<const CanvasGroup&>(*widget);
            if (group.Enabled) {
                alpha *= group.Alpha();
            }
        }
    }
    return alpha;
}

// One enabled group with the flag off decides for everything below it; an inner group cannot turn
// it back on.
bool Widget::GroupsInteractable() const
{
    for (const Widget* widget = this; widget != nullptr; widget = widget->_parent) {
        if (widget->_kind == WidgetKind::CanvasGroup) {
            const auto& group = static_cast<const CanvasGroup&>(*widget);
            if (group.Enabled && !group.Interactable) {
                return false;
            }
        }
    }
    return true;
}

bool Widget::GroupsBlockRaycasts() const
{
    for (const Widget* widget = this; widget != nullptr; widget = widget->_parent) {
        if (widget->_kind == WidgetKind::CanvasGroup) {
            const auto& group = static_cast<const CanvasGroup&>(*widget);
            if (group.Enabled && !group.BlocksRaycasts) {
                return false;
            }
        }
    }
    return true;
}

// The child goes last, on top of its siblings. Widgets live on the heap, so references to them
// survive when this vector grows.
void Widget::Adopt(std::unique_ptr<Widget> child)
{
    assert(child != nullptr && "Widget::Adopt: null child");
    child->_parent = this;
    _children.push_back(std::move(child));
}

} // namespace Engine
