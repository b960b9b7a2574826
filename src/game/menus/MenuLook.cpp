/*
 * Makes the widgets and scene objects that menu screens are assembled from, so their look and
 * ownership are settled in one place. A screen begins with MakeMenuCanvas and passes the result to
 * ScreenObject, which ties the canvas to a scene object's life. Panels, labels and buttons then go
 * under the canvas group, and Bind adds click actions as components of that same object.
 */
#include "game/menus/MenuLook.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UiContext.h"
#include "foundation/Utilities/CanvasGroupController.h"
#include "game/core/ScreenFit.h"
#include "game/menus/MenuButton.h"

#include <utility>

namespace Zelvorin::Vostremar {

MenuCanvas MakeMenuCanvas(Engine::UiContext& ui, std::string name, int sortOrder)
{
    Engine::Canvas& canvas = ui.CreateCanvas(name, sortOrder);
    FitWholeReference(canvas);
    auto& group = canvas.Root().AddChild<Engine::CanvasGroup>(name + "Group");
    Fill(group);
    // Holds references only: the canvas has no owner until ScreenObject gives it to a CanvasOwner.
    return {canvas, group};
}

void CanvasOwner::OnDestroy()
{
    if (Canvas)
        Canvas->Destroy();
    // Keeps a repeated call from destroying the canvas twice.
    Canvas = nullptr;
}

Engine::Image& AddPanel(Engine::Widget& parent, std::string name, Engine::UiColor color, float cornerRadius)
{
    auto& panel = parent.AddChild<Engine::Image>(std::move(name));
    panel.Color = color;
    panel.CornerRadius = cornerRadius;
    // Only rounded panels cast a shadow; strips, blockers and backdrops pass zero and stay flat.
    panel.Shadow = cornerRadius > 0.0f;
    return panel;
}

Engine::Text& AddLabel(Engine::Widget& parent, std::string name, std::string value, float fontSize,
                       Engine::TextAlignment alignment)
{
    auto& label = parent.AddChild<Engine::Text>(std::move(name));
    label.Value = std::move(value);
    label.FontSize = fontSize;
    label.Alignment = alignment;
    label.Color = MenuPalette::Text;
    return label;
}

Engine::Button& AddButton(Engine::Widget& parent, std::string name, std::string caption, Engine::UiColor color,
                          glm::vec2 size, float fontSize)
{
    auto& button = parent.AddChild<Engine::Button>(std::move(name));
    button.Color = color;
    button.CornerRadius = 20.0f;
    button.SizeDelta = size;
    // CaptionOf finds this child by its name, so the two strings have to stay equal.
    Fill(AddLabel(button, "Caption", std::move(caption), fontSize));
    return button;
}

Engine::Text* CaptionOf(Engine::Button& button)
{
    Engine::Widget* caption = button.FindChild("Caption");
    // Also gives null when the child of that name isn't a text.
    return caption ? dynamic_cast<Engine::Text*>(caption) : nullptr;
}

Engine::SceneObject& ScreenObject(Engine::Scene& scene, const std::string& name, const MenuCanvas& canvas, bool faded)
{
    Engine::SceneObject& object = scene.CreateObject(name);
    // Takes the address of the canvas itself, not of the MenuCanvas, which may therefore be a
    // caller's local.
    object.AddComponent<CanvasOwner>().Canvas = &canvas.Canvas;
    if (faded)
        object.AddComponent<CanvasGroupController>().Bind(&canvas.Canvas, &canvas.Group);
    return object;
}

void Bind(Engine::SceneObject& object, Engine::Button& button, std::function<void()> action)
{
    object.AddComponent<ButtonAction>().Bind(&button, std::move(action));
}

Engine::Image& AddWindowPanel(const MenuCanvas& canvas, const std::string& title, glm::vec2 size)
{
    // Added before the panel, so that the panel is drawn over it.
    Engine::Image& backdrop = AddPanel(canvas.Group, "Backdrop", MenuPalette::Backdrop, 0.0f);
    Fill(backdrop);
    Engine::Image& panel = AddPanel(canvas.Group, "Panel", MenuPalette::Panel, 28.0f);
    panel.OutlineColor = {1.0f, 1.0f, 1.0f, 0.08f};
    panel.OutlineThickness = 2.0f;
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Engine::Text& heading = AddLabel(panel, "Title", title, 64.0f);
    heading.Color = MenuPalette::Accent;
    // Takes up 36 to 126 below the panel's top, so a window's own content has to start lower.
    Place(heading, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -36.0f}, {0.0f, 90.0f});
    return panel;
}

} // namespace Zelvorin::Vostremar
