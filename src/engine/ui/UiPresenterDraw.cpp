// The look: every shape is a rounded rectangle with an optional soft shadow (three widening
// translucent layers, cheaper than a blur and fine at phone sizes), buttons carry a darker rim
// so they read on any background, and text has a one-unit shadow for contrast over the scene.
// Text is drawn from the nearest larger atlas size so it is scaled down, never blown up.
#include "engine/ui/UiDraw.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Built once per canvas in DrawCanvases and passed unchanged down the widget walk. Target is
// borrowed, so it must not be kept past that call.
struct DrawState {
    const UiDrawTarget* Target;
    float Scale;  // pixels per canvas unit
};

// In ImGui points with the origin at the top left and y down, so Min.y is the upper edge, the
// reverse of UiRect.
struct ScreenBox {
    ImVec2 Min;
    ImVec2 Max;
    float UnitToPoints;  // points per canvas unit along y, for sizes and radii
};

// The colour is clamped before packing because tint products and values set by the game can leave
// 0..1. The group alpha then multiplies the colour's own alpha: 0.12 under a group at 0.5 gives
// 0.06.
ImU32 ToImColor(UiColor color, float alpha)
{
    const UiColor c = glm::clamp(color, UiColor(0.0f), UiColor(1.0f));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * std::clamp(alpha, 0.0f, 1.0f)));
}

// Goes from canvas units to pixels to points, then flips y. With Scale 2, two pixels per point and
// a screen 1000 pixels high, a rect at (10, 20) sized 100 by 50 becomes Min (10, 430), Max (110,
// 480): the rect's top edge at 70 units lands 430 points down from 500.
ScreenBox ToScreen(const DrawState& state, const UiRect& rect, const UiTransform& transform)
{
    const UiDrawTarget& target = *state.Target;
    const glm::vec2 low = rect.Min() * state.Scale / target.PixelsPerPoint;
    const glm::vec2 high = rect.Max() * state.Scale / target.PixelsPerPoint;
    const float top = target.ScreenHeightPixels / target.PixelsPerPoint.y;
    ScreenBox box;
    box.Min = ImVec2(low.x, top - high.y);
    box.Max = ImVec2(high.x, top - low.y);
    // The rect arrives with widget scales applied, but font sizes, radii and line widths do not,
    // so the accumulated scale has to be folded in here.
    box.UnitToPoints = state.Scale * transform.Scale.y / target.PixelsPerPoint.y;
    return box;
}

// Caps the radius at half the shorter side: 16 units at one point per unit on a 100 by 20 box
// gives 10. The inner max keeps the upper bound from going below zero, since std::clamp needs its
// bounds in order.
float Rounding(const ScreenBox& box, float radiusUnits)
{
    const float shorter = std::min(box.Max.x - box.Min.x, box.Max.y - box.Min.y);
    return std::clamp(radiusUnits * box.UnitToPoints, 0.0f, std::max(shorter * 0.5f, 0.0f));
}

// Must run before the face is drawn, or it would darken it. At one point per unit the spread is 6,
// so the layers grow by 6, 4 and 2 points, all shifted 3 down. They overlap most near the box,
// which makes the shadow fade outwards.
void DrawShadow(ImDrawList& list, const ScreenBox& box, float rounding, float alpha)
{
    const float spread = std::max(2.0f, 6.0f * box.UnitToPoints);
    for (int layer = 3; layer >= 1; --layer) {
        const float grow = spread * static_cast<float>(layer) / 3.0f;
        const ImVec2 offset(0.0f, spread * 0.5f);
        list.AddRectFilled(ImVec2(box.Min.x - grow + offset.x, box.Min.y - grow + offset.y),
                           ImVec2(box.Max.x + grow + offset.x, box.Max.y + grow + offset.y),
                           ToImColor({0.0f, 0.0f, 0.0f, 0.12f}, alpha), rounding + grow);
    }
}

// The colour multiplies the texture's texels, so white shows the picture unchanged and a lower
// alpha fades it.
void DrawSprite(ImDrawList& list, const ScreenBox& box, const Sprite& sprite, UiColor color, float alpha, float rounding)
{
    const auto texture = reinterpret_cast<ImTextureID>(sprite.Texture);
    list.AddImageRounded(texture, box.Min, box.Max, ImVec2(sprite.UvMin.x, sprite.UvMin.y),
                         ImVec2(sprite.UvMax.x, sprite.UvMax.y), ToImColor(color, alpha), rounding);
}

void DrawImage(ImDrawList& list, const Image& image, const ScreenBox& box, float alpha)
{
    // A circle takes its diameter from the shorter side and returns early, so Shadow, Picture and
    // CornerRadius have no effect on it.
    if (image.Circle) {
        const ImVec2 centre((box.Min.x + box.Max.x) * 0.5f, (box.Min.y + box.Max.y) * 0.5f);
        const float radius = std::min(box.Max.x - box.Min.x, box.Max.y - box.Min.y) * 0.5f;
        list.AddCircleFilled(centre, radius, ToImColor(image.Color, alpha), 32);
        if (image.OutlineThickness > 0.0f) {
            list.AddCircle(centre, radius, ToImColor(image.OutlineColor, alpha), 32, image.OutlineThickness * box.UnitToPoints);
        }
        return;
    }
    const float rounding = Rounding(box, image.CornerRadius);
    // Scaling by the image's own alpha gives a translucent image a fainter shadow.
    if (image.Shadow) {
        DrawShadow(list, box, rounding, alpha * image.Color.a);
    }
    if (image.Picture.HasTexture()) {
        DrawSprite(list, box, image.Picture, image.Color, alpha, rounding);
    } else {
        list.AddRectFilled(box.Min, box.Max, ToImColor(image.Color, alpha), rounding);
    }
    if (image.OutlineThickness > 0.0f) {
        list.AddRect(box.Min, box.Max, ToImColor(image.OutlineColor, alpha), rounding, 0,
                     image.OutlineThickness * box.UnitToPoints);
    }
}

// Returns the first loaded font that is large enough, so the sizes must be in ascending order to
// get the nearest one. With sizes 16, 32 and 64, a request for 20 gets 32 and a request for 100
// falls back to 64, the last slot. Null slots are skipped, and ImGui's current font stands in when
// the last one is null.
ImFont* PickFont(const UiDrawTarget& target, float pixelSize)
{
    for (std::size_t i = 0; i < target.Fonts.size(); ++i) {
        if (target.Fonts[i] != nullptr && target.FontPixelSizes[i] >= pixelSize) {
            return target.Fonts[i];
        }
    }
    return target.Fonts.back() != nullptr ? target.Fonts.back() : ImGui::GetFont();
}

void DrawText(ImDrawList& list, const UiDrawTarget& target, const Text& text, const ScreenBox& box, float alpha)
{
    const std::string& shown = target.HasIcons && !text.Icon.empty() ? text.Icon : text.Value;
    // Written as a negated comparison so that a NaN font size is rejected along with zero and
    // negative ones.
    if (shown.empty() || !(text.FontSize > 0.0f)) {
        return;
    }
    const float size = text.FontSize * box.UnitToPoints;
    // Atlas sizes are in pixels while the draw size is in points: 12 points at two pixels per
    // point asks for a 24 pixel font.
    ImFont* font = PickFont(target, size * target.PixelsPerPoint.y);
    // ImGui reads a wrap width of 0 as no wrapping, so a wrapped text in a collapsed box keeps at
    // least 1 point.
    const float wrap = text.WordWrap ? std::max(box.Max.x - box.Min.x, 1.0f) : 0.0f;
    const char* begin = shown.c_str();
    const char* end = begin + shown.size();
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
    // Relies on TextAlignment being declared row by row, three to a row. BottomRight is 8, giving
    // column 2 and row 2. Each step adds half the free space: with 40 points to spare, column 1
    // starts 20 in and column 2 starts 40 in. Reordering the enum would break this.
    const int column = static_cast<int>(text.Alignment) % 3;
    const int row = static_cast<int>(text.Alignment) / 3;
    const float x = box.Min.x + (box.Max.x - box.Min.x - extent.x) * 0.5f * static_cast<float>(column);
    const float y = box.Min.y + (box.Max.y - box.Min.y - extent.y) * 0.5f * static_cast<float>(row);
    if (text.Shadow) {
        const float drop = std::max(1.0f, 1.5f * box.UnitToPoints);
        list.AddText(font, size, ImVec2(x + drop, y + drop), ToImColor({0.0f, 0.0f, 0.0f, 0.55f * text.Color.a}, alpha),
                     begin, end, wrap);
    }
    if (text.Outline > 0.0f) {
        // Eight copies around the letters make the rim; cheap next to a signed-distance font.
        const float rim = std::max(1.0f, text.Outline * box.UnitToPoints);
        const ImU32 color = ToImColor(text.OutlineColor, alpha);
        // Steps round the circle by an eighth of a turn in radians. The copies go down before the
        // main text, which then covers their middle and leaves only the rim visible.
        for (int i = 0; i < 8; ++i) {
            const float angle = static_cast<float>(i) * 0.785398f;
            list.AddText(font, size, ImVec2(x + rim * std::cos(angle), y + rim * std::sin(angle)), color, begin, end,
                         wrap);
        }
    }
    list.AddText(font, size, ImVec2(x, y), ToImColor(text.Color, alpha), begin, end, wrap);
}

void DrawButton(ImDrawList& list, const Button& button, const ScreenBox& box, float alpha)
{
    const UiColor tint = button.CurrentTint();
    const UiColor fill = button.Color * tint;
    const float rounding = Rounding(box, button.CornerRadius);
    // Dropping the shadow while pressed makes the button look pushed down onto the background.
    if (button.Shadow && !button.IsPressed()) {
        DrawShadow(list, box, rounding, alpha * fill.a);
    }
    // A picture replaces the whole face, so the lighter half and the rim below apply to flat
    // buttons only.
    if (button.Picture.HasTexture()) {
        DrawSprite(list, box, button.Picture, fill, alpha, rounding);
        return;
    }
    list.AddRectFilled(box.Min, box.Max, ToImColor(fill, alpha), rounding);
    // A lighter upper half gives the face some depth.
    const float middle = (box.Min.y + box.Max.y) * 0.5f;
    list.AddRectFilled(box.Min, ImVec2(box.Max.x, middle), ToImColor({1.0f, 1.0f, 1.0f, 0.08f * fill.a}, alpha), rounding,
                       ImDrawFlags_RoundCornersTop);
    // Derived from the tinted fill, so the rim follows the button's state: a channel at 0.5 gives
    // a rim at 0.3. Alpha is kept as it is.
    const UiColor rim{fill.r * 0.6f, fill.g * 0.6f, fill.b * 0.6f, fill.a};
    list.AddRect(box.Min, box.Max, ToImColor(rim, alpha), rounding, 0, std::max(1.0f, 2.0f * box.UnitToPoints));
}

// A switch: a rounded track, lit in the check colour when on, with a round knob at the right
// end when on and at the left end when off.
void DrawToggle(ImDrawList& list, const Toggle& toggle, const ScreenBox& box, float alpha)
{
    const UiColor tint = toggle.CurrentTint();
    const float rounding = Rounding(box, toggle.CornerRadius);
    const UiColor track = toggle.IsOn() ? toggle.CheckColor : toggle.BackgroundColor;
    list.AddRectFilled(box.Min, box.Max, ToImColor(track * tint, alpha), rounding);
    list.AddRect(box.Min, box.Max, ToImColor({1.0f, 1.0f, 1.0f, 0.25f}, alpha), rounding, 0, std::max(1.0f, 2.0f * box.UnitToPoints));
    const float height = box.Max.y - box.Min.y;
    // The margin is a tenth of the height, at least 2 points. An 80 by 40 track gives 20 - 4 = 16,
    // and the knob's centre sits 20 from the end, leaving 4 points around it. A track 4 points
    // high or less has no room and shows no knob.
    const float radius = std::min(box.Max.x - box.Min.x, height) * 0.5f - std::max(2.0f, height * 0.1f);
    if (radius <= 0.0f) {
        return;
    }
    const float middle = (box.Min.y + box.Max.y) * 0.5f;
    const float inset = height * 0.5f;
    const ImVec2 knob(toggle.IsOn() ? box.Max.x - inset : box.Min.x + inset, middle);
    list.AddCircleFilled(knob, radius, ToImColor(UiColor{0.96f, 0.96f, 0.98f, 1.0f} * tint, alpha), 32);
}

void DrawSlider(ImDrawList& list, const Slider& slider, const ScreenBox& box, float alpha)
{
    const float rounding = Rounding(box, slider.CornerRadius);
    list.AddRectFilled(box.Min, box.Max, ToImColor(slider.BackgroundColor, alpha), rounding);
    const float t = slider.NormalizedValue();
    ImVec2 low = box.Min;
    ImVec2 high = box.Max;
    const float width = box.Max.x - box.Min.x;
    const float height = box.Max.y - box.Min.y;
    // Each direction moves one edge of the full box and leaves the other three. At t = 0.25 on a
    // 200 point track, LeftToRight ends 50 points from the left and RightToLeft starts 50 points
    // from the right. The vertical cases look swapped because y grows downwards here.
    switch (slider.Direction) {
    case SliderDirection::LeftToRight: high.x = box.Min.x + width * t; break;
    case SliderDirection::RightToLeft: low.x = box.Max.x - width * t; break;
    case SliderDirection::BottomToTop: low.y = box.Max.y - height * t; break;
    case SliderDirection::TopToBottom: high.y = box.Min.y + height * t; break;
    }
    if (t > 0.0f) {
        // A nearly empty fill can be narrower than the track's corners: 6 points wide with a
        // rounding of 10 is held to 3.
        const float fillRounding = std::min(rounding, std::min(high.x - low.x, high.y - low.y) * 0.5f);
        const UiColor fill = slider.FillColor * (slider.Interactable ? slider.CurrentTint() : UiColor(1.0f));
        list.AddRectFilled(low, high, ToImColor(fill, alpha), fillRounding);
        const ImVec2 shineHigh(high.x, low.y + (high.y - low.y) * 0.4f);
        list.AddRectFilled(low, shineHigh, ToImColor({1.0f, 1.0f, 1.0f, 0.12f}, alpha), fillRounding, ImDrawFlags_RoundCornersTop);
    }
    // Without Interactable the slider reads as a plain progress bar, with no knob and an untinted
    // fill.
    if (slider.Interactable) {
        const bool horizontal = slider.Direction == SliderDirection::LeftToRight || slider.Direction == SliderDirection::RightToLeft;
        // The knob is centred on the edge that the switch above moved, so it marks the end of the
        // fill. Its radius is 0.75 of the shorter side: a track 20 points high gets a knob 30
        // across, standing out 5 on both sides.
        const float along = slider.Direction == SliderDirection::LeftToRight ? high.x : low.x;
        const float vertical = slider.Direction == SliderDirection::BottomToTop ? low.y : high.y;
        const ImVec2 knob = horizontal ? ImVec2(along, (box.Min.y + box.Max.y) * 0.5f) : ImVec2((box.Min.x + box.Max.x) * 0.5f, vertical);
        list.AddCircleFilled(knob, std::min(width, height) * 0.75f, ToImColor({0.95f, 0.95f, 0.97f, 1.0f}, alpha), 24);
    }
}

// The focus ring: a bright line just outside the widget over a wider soft halo, so it reads on
// light and dark faces alike, and a faint wash over the face itself.
void DrawFocus(ImDrawList& list, const ScreenBox& box, float alpha)
{
    const float grow = std::max(3.0f, 8.0f * box.UnitToPoints);
    const float line = std::max(2.0f, 5.0f * box.UnitToPoints);
    const ImVec2 low(box.Min.x - grow, box.Min.y - grow);
    const ImVec2 high(box.Max.x + grow, box.Max.y + grow);
    // Adding the growth to the radius keeps the ring's corners parallel to the widget's. At one
    // point per unit the ring sits 8 points out, with a line of 5 over a halo of 13.
    const float rounding = Rounding(box, 16.0f) + grow;
    list.AddRectFilled(box.Min, box.Max, ToImColor({1.0f, 0.95f, 0.70f, 0.10f}, alpha), Rounding(box, 16.0f));
    list.AddRect(low, high, ToImColor({0.0f, 0.0f, 0.0f, 0.45f}, alpha), rounding, 0, line * 2.6f);
    list.AddRect(low, high, ToImColor({1.0f, 0.86f, 0.30f, 1.0f}, alpha), rounding, 0, line);
}

// Draws the widget, then its children in order, so later siblings land on top. An early return
// drops the whole subtree, not just this widget.
void DrawWidget(const DrawState& state, const Widget& widget, const UiRect& parentRect, const UiTransform& transform,
                float parentAlpha)
{
    if (!widget.ActiveSelf() || widget.IsDestroyed()) {
        return;
    }
    float alpha = parentAlpha;
    if (widget.Kind() == WidgetKind::CanvasGroup) {
        const auto& group = static_cast<const CanvasGroup&>(widget);
        // A disabled group counts as opaque, and its children are still drawn with the alpha from
        // above.
        alpha *= group.Enabled ? group.Alpha() : 1.0f;
    }
    if (alpha <= 0.0f) {
        return;
    }
    const UiRect local = widget.LocalRect(parentRect);
    const UiTransform childTransform = widget.ChildTransform(transform, local);
    const UiRect rect = childTransform.Apply(local);
    // Non-finite or negative sizes, for example from a negative LocalScale on one axis, stop here
    // before they reach ImGui's geometry.
    if (!std::isfinite(rect.Position.x) || !std::isfinite(rect.Position.y) || !std::isfinite(rect.Size.x) ||
        !std::isfinite(rect.Size.y) || rect.Size.x < 0.0f || rect.Size.y < 0.0f) {
        return;
    }
    ImDrawList& list = *state.Target->DrawList;
    const ScreenBox box = ToScreen(state, rect, childTransform);
    switch (widget.Kind()) {
    case WidgetKind::Image: DrawImage(list, static_cast<const Image&>(widget), box, alpha); break;
    case WidgetKind::Text: DrawText(list, *state.Target, static_cast<const Text&>(widget), box, alpha); break;
    case WidgetKind::Button: DrawButton(list, static_cast<const Button&>(widget), box, alpha); break;
    case WidgetKind::Toggle: DrawToggle(list, static_cast<const Toggle&>(widget), box, alpha); break;
    case WidgetKind::Slider: DrawSlider(list, static_cast<const Slider&>(widget), box, alpha); break;
    default: break;
    }
    const bool clips = widget.Kind() == WidgetKind::ScrollView;
    if (clips) {
        // Passing true intersects with the clip already in force, so a scroll view inside another
        // cannot draw outside the outer one.
        list.PushClipRect(box.Min, box.Max, true);
    }
    for (std::size_t i = 0; i < widget.ChildCount(); ++i) {
        // Children are laid out against the unscaled local rect and get the scale through
        // childTransform. Passing the scaled rect would apply the scale twice.
        DrawWidget(state, widget.Child(i), local, childTransform, alpha);
    }
    if (clips) {
        list.PopClipRect();
    }
    // Drawn after the children and after the clip is popped, so the ring covers the content and a
    // scroll view does not cut off its own ring. Clips of outer scroll views still apply.
    if (&widget == state.Target->Focused) {
        DrawFocus(list, box, alpha);
    }
}

} // namespace

// Canvases are drawn in the order the context lists them, so a later one covers an earlier one.
// Each walk starts from a rect of the canvas size at the origin, an identity transform and full
// alpha.
void DrawCanvases(const UiContext& ui, const UiDrawTarget& target)
{
    for (const auto& canvas : ui.Canvases()) {
        if (!canvas->Enabled || canvas->IsDestroyed()) {
            continue;
        }
        const DrawState state{&target, canvas->ScaleFactor()};
        DrawWidget(state, canvas->Root(), {{0.0f, 0.0f}, canvas->Size()}, UiTransform{}, 1.0f);
    }
}

} // namespace Engine
