#include "game/menus/MenuLook.h"

#include "engine/ui/UiContext.h"

#include <array>
#include <utility>

namespace Zelvorin::Vostremar {

MenuCanvas MakeMenuCanvas(Engine::UiContext& ui, std::string name, int sortOrder)
{
    Engine::Canvas& canvas = ui.CreateCanvas(name, sortOrder);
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

void Place(Engine::Widget& widget, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
           glm::vec2 size)
{
    widget.AnchorMin = anchorMin;
    widget.AnchorMax = anchorMax;
    widget.Pivot = pivot;
    widget.AnchoredPosition = position;
    widget.SizeDelta = size;
}

void Fill(Engine::Widget& widget, float margin)
{
    Place(widget, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {-2.0f * margin, -2.0f * margin});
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

Engine::UiColor IconColor(std::string_view icon)
{
    constexpr std::array<std::pair<std::string_view, Engine::UiColor>, 10> known = {{
        {"upgrade_health", {0.90f, 0.30f, 0.32f, 1.0f}},
        {"upgrade_speed", {0.30f, 0.75f, 0.95f, 1.0f}},
        {"upgrade_damage", {0.98f, 0.55f, 0.18f, 1.0f}},
        {"upgrade_magnet", {0.70f, 0.40f, 0.95f, 1.0f}},
        {"upgrade_shield", {0.35f, 0.55f, 1.00f, 1.0f}},
        {"upgrade_penetration", {0.85f, 0.85f, 0.90f, 1.0f}},
        {"upgrade_experience", {0.40f, 0.90f, 0.50f, 1.0f}},
        {"upgrade_greed", {1.00f, 0.82f, 0.22f, 1.0f}},
        {"upgrade_projectile_size", {0.95f, 0.45f, 0.75f, 1.0f}},
        {"upgrade_projectile_speed", {0.30f, 0.85f, 0.80f, 1.0f}},
    }};
    for (const auto& [name, color] : known)
        if (name == icon)
            return color;
    // FNV-1a: stable across runs and platforms, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    for (const char c : icon)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return known[hash % known.size()].second;
}

} // namespace Zelvorin::Vostremar
