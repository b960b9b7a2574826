#pragma once

#include "engine/ui/UiTypes.h"

#include <cassert>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Canvas;
class CanvasGroup;

enum class WidgetKind { Rectangle, CanvasGroup, Image, Text, Button, Toggle, Slider, ScrollView, Layout };

enum class UiAxis { Horizontal, Vertical };

// Maps a widget's local layout coordinates to canvas units: canvas = Offset + local * Scale.
struct UiTransform {
    glm::vec2 Offset{0.0f, 0.0f};
    glm::vec2 Scale{1.0f, 1.0f};

    [[nodiscard]] glm::vec2 Apply(glm::vec2 local) const { return Offset + local * Scale; }
    [[nodiscard]] UiRect Apply(const UiRect& local) const { return {Apply(local.Position), local.Size * Scale}; }
};

// A rectangle of the UI tree. Its parent owns it; game code holds plain references, valid until
// the widget is destroyed. The rectangle follows the usual anchor model: the anchors are
// fractions of the parent rectangle, SizeDelta is the size beyond the anchors' span, and
// AnchoredPosition places the pivot relative to the anchors' reference point.
class Widget {
public:
    explicit Widget(std::string name, WidgetKind kind = WidgetKind::Rectangle);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    std::string Name;
    glm::vec2 AnchorMin{0.5f, 0.5f};
    glm::vec2 AnchorMax{0.5f, 0.5f};
    glm::vec2 Pivot{0.5f, 0.5f};
    glm::vec2 AnchoredPosition{0.0f, 0.0f};
    glm::vec2 SizeDelta{100.0f, 100.0f};
    // Scales the widget and its children about the pivot (drawing and hit-testing alike).
    glm::vec2 LocalScale{1.0f, 1.0f};
    // Whether a pointer press stops at this widget; presses on non-targets fall through.
    bool RaycastTarget = false;

    [[nodiscard]] WidgetKind Kind() const { return _kind; }

    [[nodiscard]] bool ActiveSelf() const { return _active; }
    void SetActive(bool active) { _active = active; }
    // Active itself, every ancestor active, and neither it nor an ancestor destroyed.
    [[nodiscard]] bool ActiveInHierarchy() const;

    // Creates a child of type T (a Widget subclass) as the last child and returns it.
    template <typename T, typename... Args>
    T& AddChild(std::string name, Args&&... args)
    {
        auto child = std::make_unique<T>(std::move(name), std::forward<Args>(args)...);
        T& result = *child;
        Adopt(std::move(child));
        return result;
    }

    [[nodiscard]] Widget* Parent() const { return _parent; }
    [[nodiscard]] std::size_t ChildCount() const { return _children.size(); }
    // Asserts on a bad index; TryChild returns null instead.
    [[nodiscard]] Widget& Child(std::size_t index) const;
    [[nodiscard]] Widget* TryChild(std::size_t index) const;
    // The first direct child with this name, or null.
    [[nodiscard]] Widget* FindChild(const std::string& name) const;
    // The first widget of type T in this subtree (itself included), depth first in hierarchy order.
    template <typename T>
    [[nodiscard]] T* FindInChildren()
    {
        if (auto* self = dynamic_cast<T*>(this)) {
            return self;
        }
        for (const auto& child : _children) {
            if (T* found = child->template FindInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    // Every widget of type T in this subtree (itself included), in hierarchy order.
    template <typename T>
    void CollectInChildren(std::vector<T*>& out)
    {
        if (auto* self = dynamic_cast<T*>(this)) {
            out.push_back(self);
        }
        for (const auto& child : _children) {
            child->template CollectInChildren<T>(out);
        }
    }
    // Moves this widget to another place among its siblings (drawn later means on top).
    void SetSiblingIndex(std::size_t index);

    // Marks the widget for destruction: it is inactive at once and freed, with its subtree, at
    // the next UiContext::Update (or when its canvas is destroyed). The root cannot be destroyed.
    void Destroy();
    [[nodiscard]] bool IsDestroyed() const { return _destroyed; }
    // Frees the children marked for destruction, in the whole subtree.
    void SweepDestroyed();

    // The canvas whose tree holds this widget, or null for a detached widget.
    [[nodiscard]] Canvas* OwnerCanvas() const;

    // This widget's rectangle in its parent's local coordinates, before its own scale.
    [[nodiscard]] UiRect LocalRect(const UiRect& parentRect) const;
    // The transform for this widget's children, given its parent's transform and rectangle.
    [[nodiscard]] UiTransform ChildTransform(const UiTransform& parent, const UiRect& localRect) const;
    // This widget's rectangle in canvas units, scales applied (walks up to the root).
    [[nodiscard]] UiRect CanvasRect() const;
    // The unscaled size of the rectangle in its parent, as laid out now.
    [[nodiscard]] glm::vec2 RectSize() const;
    // Sets the size along one axis keeping the anchors (SizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(UiAxis axis, float size);

    // The enabled canvas groups from this widget up to the root: alpha product and flags.
    [[nodiscard]] float GroupAlpha() const;
    [[nodiscard]] bool GroupsInteractable() const;
    [[nodiscard]] bool GroupsBlockRaycasts() const;

protected:
    friend class Canvas;
    void AttachToCanvas(Canvas* canvas) { _canvas = canvas; }

private:
    void Adopt(std::unique_ptr<Widget> child);
    void LocalRectAndTransform(UiRect& rect, UiTransform& transform) const;

    WidgetKind _kind;
    bool _active = true;
    bool _destroyed = false;
    Widget* _parent = nullptr;
    Canvas* _canvas = nullptr;
    std::vector<std::unique_ptr<Widget>> _children;
};

} // namespace Engine
