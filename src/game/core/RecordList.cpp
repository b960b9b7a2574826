// The rows are widgets of their own, rebuilt whenever the list changes: the lists are short
// (at most the 50 kept runs) and change only when they are opened, so pooling rows would buy
// nothing. The fade follows the menu windows (a proportional step, then a small linear one).
#include "game/core/RecordList.h"

#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/Widgets.h"
#include "game/core/ScreenFit.h"

#include <algorithm>

namespace Zelvorin::Vostremar {

namespace {

constexpr Engine::UiColor Backdrop {0.03f, 0.04f, 0.06f, 0.82f};
constexpr Engine::UiColor PanelColor {0.09f, 0.11f, 0.15f, 0.96f};
constexpr Engine::UiColor RowColor {0.14f, 0.17f, 0.22f, 1.0f};
constexpr Engine::UiColor Accent {0.96f, 0.62f, 0.16f, 1.0f};
constexpr Engine::UiColor Dim {0.62f, 0.67f, 0.75f, 1.0f};
constexpr Engine::UiColor ButtonColor {0.24f, 0.30f, 0.40f, 1.0f};
constexpr Engine::UiColor RowButtonColor {0.22f, 0.68f, 0.32f, 1.0f};

constexpr float PanelWidth = 1500.0f;
constexpr float PanelHeight = 960.0f;
constexpr float ListWidth = 1400.0f;
constexpr float RowButtonWidth = 200.0f;
constexpr float VisibilityEpsilon = 0.0001f;

Engine::Text& AddText(Engine::Widget& parent, const std::string& name, std::string value, float fontSize,
                      Engine::TextAlignment alignment)
{
    auto& text = parent.AddChild<Engine::Text>(name);
    text.Value = std::move(value);
    text.FontSize = fontSize;
    text.Alignment = alignment;
    return text;
}

Engine::Button& AddButton(Engine::Widget& parent, const std::string& name, std::string caption, Engine::UiColor color,
                          float fontSize)
{
    auto& button = parent.AddChild<Engine::Button>(name);
    button.Color = color;
    button.CornerRadius = 20.0f;
    auto& text = AddText(button, "Caption", std::move(caption), fontSize, Engine::TextAlignment::Center);
    Fill(text);
    return button;
}

// Lays the cells of a row (or the headings) out from the left within `width` less a margin at
// each end, the columns sharing it in proportion to their widths.
void AddCells(Engine::Widget& row, float width, const std::vector<RecordList::Column>& columns,
              const std::vector<std::string>& cells, float fontSize, Engine::UiColor color)
{
    constexpr float Margin = 24.0f;
    float total = 0.0f;
    for (const RecordList::Column& column : columns)
        total += column.Width;
    // Columns of 200, 300 and 500 in a width of 1400 share 1352 units, so the scale is 1.352 and
    // they become 270.4, 405.6 and 676 wide, ending at 1376. Without columns, or with widths
    // summing to zero, the scale is 0 instead of a division by zero.
    const float scale = total > 0.0f ? (width - 2.0f * Margin) / total : 0.0f;
    float x = Margin;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // A row with fewer cells than columns gets blank texts for the rest; surplus cells are
        // ignored.
        auto& cell = AddText(row, "Cell" + std::to_string(i), i < cells.size() ? cells[i] : std::string(), fontSize,
                             columns[i].Alignment);
        cell.Color = color;
        const float cellWidth = columns[i].Width * scale;
        // Six units are left free on both sides of a cell, so neighbouring texts stay 12 apart.
        Place(cell, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {x + 6.0f, 0.0f}, {cellWidth - 12.0f, 0.0f});
        x += cellWidth;
    }
}

} // namespace

// Creates the widget tree once and keeps pointers to the parts that SetRows, SetMessage and Step
// change later. Call it before SetRows: rows set earlier are stored but get no widgets here. The
// button handlers capture this, so the list must stay at the same address for as long as its
// canvas lives.
void RecordList::Build(Engine::UiContext& ui, const std::string& name, int sortOrder, std::string title,
                       std::vector<Column> columns, std::string closeCaption, std::string rowButton)
{
    // Columns and button caption are stored before any layout, since CellsWidth depends on the
    // caption.
    _columns = std::move(columns);
    _rowButton = std::move(rowButton);
    _canvas = &ui.CreateCanvas(name, sortOrder);
    FitWholeReference(*_canvas);
    // Canvas and group both start disabled; Step enables them once the fade has made the list
    // visible.
    _canvas->Enabled = false;
    _group = &_canvas->Root().AddChild<Engine::CanvasGroup>(name + "Group");
    Fill(*_group);
    _group->SetAlpha(0.0f);
    _group->Enabled = false;

    auto& backdrop = _group->AddChild<Engine::Image>("Backdrop");
    backdrop.Color = Backdrop;
    backdrop.RaycastTarget = true; // presses stop here, not on the menu below
    Fill(backdrop);
    auto& panel = _group->AddChild<Engine::Image>("Panel");
    panel.Color = PanelColor;
    panel.CornerRadius = 28.0f;
    panel.Shadow = true;
    panel.RaycastTarget = true;
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {PanelWidth, PanelHeight});

    auto& heading = AddText(panel, "Title", std::move(title), 64.0f, Engine::TextAlignment::Center);
    heading.Color = Accent;
    Place(heading, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {0.0f, 90.0f});

    auto& headings = panel.AddChild<Engine::Widget>("Headings");
    Place(headings, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -128.0f}, {ListWidth, 50.0f});
    std::vector<std::string> captions;
    for (const Column& column : _columns)
        captions.push_back(column.Heading);
    // Uses the same width and columns as the rows, which keeps each heading above its cells.
    AddCells(headings, CellsWidth(), _columns, captions, 32.0f, Dim);

    _list = &panel.AddChild<Engine::ScrollView>("List");
    _list->Movement = Engine::ScrollMovement::Clamped;
    Place(*_list, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -184.0f}, {ListWidth, 600.0f});
    // With this spacing eight rows take 8 * 64 + 7 * 8 = 568 of the list's 600 units; longer lists
    // need scrolling.
    _list->Content().Spacing = 8.0f;

    _message = &AddText(panel, "Message", "", 36.0f, Engine::TextAlignment::Center);
    _message->Color = Accent;
    _message->WordWrap = true;
    // Anchored to both sides of the panel, so the width is relative: 1500 - 120 = 1380.
    Place(*_message, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 150.0f}, {-120.0f, 110.0f});

    auto& close = AddButton(panel, "CloseButton", std::move(closeCaption), ButtonColor, 46.0f);
    Place(close, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 36.0f}, {420.0f, 100.0f});
    (void)close.OnClick.AddListener([this] {
        // Hiding first lets OnClose find the list already closed, and a Show made in the callback
        // isn't undone.
        Hide();
        if (OnClose)
            OnClose();
    });
}

// Clears every widget pointer along with the canvas, so later calls to Step, SetRows or SetMessage
// skip the widgets and a second Destroy does nothing. The rows, the fade and the shown flag keep
// their values.
void RecordList::Destroy()
{
    if (_canvas)
        _canvas->Destroy();
    _canvas = nullptr;
    _group = nullptr;
    _list = nullptr;
    _message = nullptr;
    _rowWidgets.clear();
}

// Only sets the direction of the fade; the widgets change in the next Step.
void RecordList::Show() { _shown = true; }

void RecordList::Hide() { _shown = false; }

bool RecordList::IsVisible() const { return _alpha > VisibilityEpsilon; }

// Stores the new rows before building, because AddRowWidgets reads them from _rows by index. Old
// cards are destroyed and forgotten even when there is no list to fill.
void RecordList::SetRows(std::vector<Row> rows)
{
    _rows = std::move(rows);
    for (Engine::Widget* widget : _rowWidgets)
        widget->Destroy();
    _rowWidgets.clear();
    if (!_list)
        return;
    for (std::size_t i = 0; i < _rows.size(); ++i)
        AddRowWidgets(i);
    // The layout comes before the scroll position, which is a fraction of the content's height and
    // needs the new rows measured.
    _list->Content().ApplyLayout();
    _list->SetNormalizedPosition({0.0f, 1.0f});
}

// With row buttons the cells get 1400 - 200 - 10 = 1190 units; the 10 is the gap right of the
// button.
float RecordList::CellsWidth() const { return _rowButton.empty() ? ListWidth : ListWidth - RowButtonWidth - 10.0f; }

void RecordList::AddRowWidgets(std::size_t index)
{
    const Row& row = _rows[index];
    auto& card = _list->Content().AddChild<Engine::Image>("Row" + std::to_string(index));
    card.Color = RowColor;
    card.CornerRadius = 16.0f;
    card.SizeDelta = {ListWidth, RowHeight};
    // The cells keep the narrower width even in a row that offers no button, so columns line up
    // down the whole list.
    AddCells(card, CellsWidth(), _columns, row.Cells, 36.0f, {0.94f, 0.95f, 0.97f, 1.0f});
    if (row.Button && !_rowButton.empty()) {
        auto& button = AddButton(card, "RowButton", _rowButton, RowButtonColor, 34.0f);
        // Spans 1190 to 1390 of the card's 1400 units, starting just where the cells' room ends.
        Place(button, {1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-10.0f, 0.0f}, {RowButtonWidth, RowHeight - 14.0f});
        (void)button.OnClick.AddListener([this, index] {
            // The handler holds the row's index, not the row itself; it matches _rows because
            // SetRows rebuilds all buttons with the rows.
            if (OnRowButton)
                OnRowButton(index);
        });
    }
    _rowWidgets.push_back(&card);
}

void RecordList::SetMessage(std::string message)
{
    if (_message)
        _message->Value = std::move(message);
}

const std::string& RecordList::Message() const
{
    // Gives the returned reference something lasting to refer to while no message widget exists.
    static const std::string none;
    return _message ? _message->Value : none;
}

// Updates the fade and the widgets first, so a list that is closing, or that gets no input, still
// fades. Only a back press returns true, telling the caller that the key has been used.
bool RecordList::Step(float unscaledDeltaSeconds, const Engine::InputState* input)
{
    const float target = _shown ? 1.0f : 0.0f;
    // Covers a share of the remaining distance: from 0 with a step of 0.016 s, alpha becomes 0.16,
    // and the linear part below makes it 0.16016. The clamp stops a step longer than 0.1 s from
    // overshooting.
    _alpha += std::clamp(10.0f * unscaledDeltaSeconds, 0.0f, 1.0f) * (target - _alpha);
    // The proportional step alone would only creep towards its target; this small constant one
    // lets alpha arrive at exactly 0 or 1.
    _alpha = std::clamp(_alpha + 0.01f * unscaledDeltaSeconds * (_shown ? 1.0f : -1.0f), 0.0f, 1.0f);
    const bool visible = IsVisible();
    if (_group) {
        _group->SetAlpha(_alpha);
        _group->Enabled = visible;
    }
    if (_canvas)
        _canvas->Enabled = visible;
    // A list that is fading out no longer takes keys, although it can still be seen.
    if (!_shown || !input)
        return false;
    if (input->BackPressed()) {
        Hide();
        if (OnClose)
            OnClose();
        return true;
    }
    // The keys and the d-pad reach here when they moved no focus (a list of rows without buttons).
    if (_list && (input->KeyDown(Engine::Key::Up) || input->PadButtonDown(Engine::GamepadButton::DPadUp)))
        _list->Scroll({0.0f, 1.0f});
    if (_list && (input->KeyDown(Engine::Key::Down) || input->PadButtonDown(Engine::GamepadButton::DPadDown)))
        _list->Scroll({0.0f, -1.0f});
    return false;
}

} // namespace Zelvorin::Vostremar
