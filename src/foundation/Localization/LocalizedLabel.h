#pragma once

#include "foundation/Bridge/MonoProvider.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Zelvorin {

// A text label that fills itself from the table once, when it starts: every key of
// LocalizationKeys is localized in order and the texts are set into StringFormat as {0}, {1},
// ... ("{0}" when StringFormat is empty). It does not follow later changes.
class LocalizedLabel : public AuthoredComponent {
public:
    Engine::Text* Label = nullptr; // the label it fills; authored with the label's widget
    std::vector<std::string> LocalizationKeys {std::string()};
    std::string StringFormat = "{0}";

    // Authoring: nothing to find (the label is handed over with the widget); subclasses may
    // wire more.
    void OnAuthoring() override {}
    // Sets the label's text now. A format that does not fit the keys (a {2} with two keys) shows
    // the format itself, so the fault is visible on screen.
    virtual void Localize();
    // The text Localize sets, without a label.
    [[nodiscard]] std::string FormattedText() const;

protected:
    void Start() override;
};

} // namespace Zelvorin
