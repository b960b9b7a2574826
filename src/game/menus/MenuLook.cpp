#include "game/menus/MenuLook.h"

#include "engine/ui/UiContext.h"
#include "game/core/ScreenFit.h"

#include <utility>

namespace Zelvorin::Vostremar {

MenuCanvas MakeMenuCanvas(Engine::UiContext& ui, std::string name, int sortOrder)
{
    Engine::Canvas& canvas = ui.CreateCanvas(name, sortOrder);
    FitWholeReference(canvas);
    auto& group = canvas.Root().AddChild<Engine::CanvasGroup>(name + "Group");
    Fill(group);
    return {canvas, group};
}

void CanvasOwner::OnDestroy()
{
    if (Canvas)
        Canvas->Destroy();
    Canvas = nullptr;
}

Engine::Image& AddPanel(Engine::Widget& parent, std::string name, Engine::UiColor color, float cornerRadius)
{
    auto& panel = parent.AddChild<Engine::Image>(std::move(name));
    panel.Color = color;
    panel.CornerRadius = cornerRadius;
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
    Fill(AddLabel(button, "Caption", std::move(caption), fontSize));
    return button;
}

Engine::Text* CaptionOf(Engine::Button& button)
{
    Engine::Widget* caption = button.FindChild("Caption");
    return caption ? dynamic_cast<Engine::Text*>(caption) : nullptr;
}

} // namespace Zelvorin::Vostremar
