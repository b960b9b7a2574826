/*
 * Builds the widgets of the in-run screens and ties the life of a canvas to a scene object. Each
 * builder adds a child to the given parent, styles it and returns a reference, so the caller can
 * go on adjusting it. Backdrop and Card also lay themselves out, while Label leaves its placement
 * to the caller.
 */
#include "game/core/SessionUi.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"

namespace Zelvorin::Vostremar {

void OwnedCanvas::OnDestroy()
{
    if (Value)
        Value->Destroy();
    // Cleared so that the canvas cannot be destroyed a second time through this pointer.
    Value = nullptr;
}

namespace SessionUi {

void Stretch(Engine::Widget& widget)
{
    widget.AnchorMin = {0.0f, 0.0f};
    widget.AnchorMax = {1.0f, 1.0f};
    widget.AnchoredPosition = {0.0f, 0.0f};
    // With the anchors on opposite corners, a zero delta means exactly the parent's size.
    widget.SizeDelta = {0.0f, 0.0f};
}

void Place(Engine::Widget& widget, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size)
{
    widget.AnchorMin = anchor;
    widget.AnchorMax = anchor;
    // Pivot equals anchor, so with {1, 1} and no offset the widget's own {1, 1} corner meets the
    // parent's.
    widget.Pivot = anchor;
    widget.AnchoredPosition = offset;
    widget.SizeDelta = size;
}

Engine::Image& Backdrop(Engine::Widget& parent, Engine::UiColor color)
{
    auto& backdrop = parent.AddChild<Engine::Image>("Backdrop");
    Stretch(backdrop);
    backdrop.Color = color;
    return backdrop;
}

Engine::Image& Card(Engine::Widget& parent, glm::vec2 size)
{
    auto& card = parent.AddChild<Engine::Image>("Card");
    Place(card, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    card.Color = PanelColor;
    card.CornerRadius = 28.0f;
    card.OutlineColor = {1.0f, 1.0f, 1.0f, 0.08f};
    card.OutlineThickness = 2.0f;
    card.Shadow = true;
    return card;
}

Engine::Text& Label(Engine::Widget& parent, const std::string& name, const std::string& text, float fontSize,
    Engine::TextAlignment alignment)
{
    auto& label = parent.AddChild<Engine::Text>(name);
    label.Value = text;
    label.FontSize = fontSize;
    label.Alignment = alignment;
    return label;
}

Engine::Button& CaptionButton(Engine::Widget& parent, const std::string& name, const std::string& caption,
    Engine::UiColor color, std::function<void()> onClick)
{
    auto& button = parent.AddChild<Engine::Button>(name);
    button.Color = color;
    button.SizeDelta = {380.0f, 96.0f};
    auto& text = Label(button, "Caption", caption, 40.0f);
    // Stretched over the button, the caption follows a caller's change of SizeDelta.
    Stretch(text);
    (void)button.OnClick.AddListener(std::move(onClick));
    return button;
}

} // namespace SessionUi

} // namespace Zelvorin::Vostremar
