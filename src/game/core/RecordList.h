#pragma once

#include "engine/ui/UiTypes.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Canvas;
class CanvasGroup;
class InputState;
class ScrollView;
class Text;
class UiContext;
class Widget;
} // namespace Engine

namespace Zelvorin::Vostremar {

// A list of past play over the menu: a centred panel with a title, column headings, a list of
// rows that scrolls (drag, wheel, or the arrow keys), a message line and a Close button. It fades
// in and out on real time like the menu windows and closes on the back key. Used by the
// services' leaderboards and achievements views, the run history and the saved replays.
// A plain helper owned by a component, which calls Step every frame and Destroy when it goes.
class RecordList {
public:
    struct Column {
        std::string Heading;
        float Width = 200.0f; // canvas units
        Engine::TextAlignment Alignment = Engine::TextAlignment::Left;
    };
    // One row: a text per column and, when the list has a row button, whether it is offered.
    struct Row {
        std::vector<std::string> Cells;
        bool Button = false;
    };

    // Builds the canvas (hidden). rowButton: the caption of a button at the end of each row
    // that offers one (empty: no buttons); pressing it calls OnRowButton with the row's index.
    void Build(Engine::UiContext& ui, const std::string& name, int sortOrder, std::string title,
               std::vector<Column> columns, std::string closeCaption, std::string rowButton = {});
    void Destroy();

    void Show();
    void Hide();
    [[nodiscard]] bool IsShown() const { return _shown; }
    // True while any of it can be seen (through the fade out).
    [[nodiscard]] bool IsVisible() const;

    // Replaces the rows; the list scrolls back to its top.
    void SetRows(std::vector<Row> rows);
    [[nodiscard]] const std::vector<Row>& Rows() const { return _rows; }
    // A line under the list (an empty list's note, a failure); empty hides it.
    void SetMessage(std::string message);
    [[nodiscard]] const std::string& Message() const;

    // The fade, then the back key (closes; returns true that frame) and the arrow keys (scroll).
    bool Step(float unscaledDeltaSeconds, const Engine::InputState* input);

    std::function<void(std::size_t row)> OnRowButton;
    std::function<void()> OnClose; // the Close button or the back key

    static constexpr float RowHeight = 64.0f;
    [[nodiscard]] Engine::ScrollView* List() const { return _list; }

private:
    void AddRowWidgets(std::size_t index);
    // The room for the cells: the row less its button, when the list has row buttons.
    [[nodiscard]] float CellsWidth() const;

    Engine::Canvas* _canvas = nullptr;
    Engine::CanvasGroup* _group = nullptr;
    Engine::ScrollView* _list = nullptr;
    Engine::Text* _message = nullptr;
    std::vector<Column> _columns;
    std::string _rowButton;
    std::vector<Row> _rows;
    std::vector<Engine::Widget*> _rowWidgets;
    float _alpha = 0.0f;
    bool _shown = false;
};

} // namespace Zelvorin::Vostremar
