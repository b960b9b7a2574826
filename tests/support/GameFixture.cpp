/*
 * Starts a whole game for a test, steps it frame by frame and drives its UI the way a player
 * would. The constructor settles the data folder, assembles the game, picks a window or headless
 * drawing with scripted input, and only then loads the scene. Buttons and texts are gathered
 * afresh from the UI's canvases on each call, and a press goes through the pointer calls followed
 * by one frame. Teardown runs in the order game, ECS worlds, folder.
 */
#include "support/GameFixture.h"

#include "app/WindowLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/Widgets.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "game/player/PlayerController.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace VostremarTest {

namespace {

std::filesystem::path MakePrivateFolder()
{
    // mkdtemp creates the folder and overwrites the six X's in place, so the string must be
    // writable and afterwards holds the real path, for example one ending in
    // vostremar-game-a1B2c3.
    std::string pattern = (std::filesystem::temp_directory_path() / "vostremar-game-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr) << "cannot create a private data folder";
    return pattern;
}

Vostremar::App::Options OptionsOf(const GameStart& start, const std::filesystem::path& dataDir)
{
    Vostremar::App::Options options;
    options.Headless = !start.Window;
    options.Scene = start.Scene;
    options.Seed = start.Seed;
    options.Mobile = start.Mobile;
    options.Dev = start.Dev;
    options.Ads = start.Ads;
    options.DataDir = dataDir.string();
    options.ContentDir = VOSTREMAR_SOURCE_DIR "/content";
    return options;
}

// A widget without a canvas counts as not active.
bool OnActiveCanvas(const Engine::Widget& widget)
{
    const Engine::Canvas* canvas = widget.OwnerCanvas();
    return canvas && canvas->Enabled && !canvas->IsDestroyed() && widget.ActiveInHierarchy();
}

} // namespace

// Ownership is decided from the caller's path, not from _dataDir, which is filled in either case.
// A folder the caller named is therefore left on disk.
GameFixture::GameFixture(const GameStart& start)
    : _dataDir(start.DataDir.empty() ? MakePrivateFolder() : start.DataDir), _ownsDataDir(start.DataDir.empty())
{
    std::string error;
    _game = Vostremar::App::GameAssembly::Create(OptionsOf(start, _dataDir), error);
    if (!_game) {
        ADD_FAILURE() << "the game could not be assembled: " << error;
        // The other methods dereference _game without a check, so the test program stops here once
        // the reason is recorded.
        std::abort();
    }
    // OpenWindow is tried only when a window was asked for. If it opens, _input is not attached
    // and scripted input does not reach the game.
    if (!start.Window || !_game->OpenWindow()) {
        _game->UseHeadlessDrawing();
        _game->SetInputSource(&_input);
    }
    EXPECT_TRUE(_game->LoadScene(start.Scene));
}

GameFixture::~GameFixture()
{
    // Reset by hand because members are destroyed only after this body, when the worlds and the
    // folder would already be gone.
    _game.reset();
    Zelvorin::EcsWorlds::Destroy();
    if (_ownsDataDir) {
        // With an error code remove_all reports a failure instead of throwing, which would end the
        // program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }
}

void GameFixture::Step(int frames)
{
    for (int i = 0; i < frames; ++i) {
        // The window's step is given the runtime and takes the place of the direct Frame call, so
        // a frame is not run twice.
        if (auto* window = _game->Window())
            EXPECT_TRUE(window->Step(Runtime(), FrameSeconds)) << "the window closed";
        else
            Runtime().Frame(FrameSeconds);
    }
}

bool GameFixture::StepUntil(const std::function<bool()>& condition, int maximumFrames)
{
    for (int i = 0; i < maximumFrames; ++i) {
        if (condition())
            return true;
        Step();
    }
    // One last check, so that a condition met by the final frame counts: a limit of 3 allows 3
    // frames and up to 4 checks, a limit of 0 a single check.
    return condition();
}

std::optional<Engine::Ecs::Entity> GameFixture::Player() const
{
    auto* controller = Find<Zelvorin::Vostremar::PlayerController>();
    Engine::Ecs::Entity player = Engine::Ecs::NullEntity;
    // A missing controller and a controller without a live entity both give nullopt.
    if (!controller || !controller->PlayerEntity(player))
        return std::nullopt;
    return player;
}

Engine::UiContext& GameFixture::Ui() const { return _game->Services().Ui(); }

Engine::Ecs::World& GameFixture::World() { return Zelvorin::EcsWorlds::Game(); }

std::vector<Engine::Button*> GameFixture::ClickableButtons() const
{
    std::vector<Engine::Button*> clickable;
    for (const auto& canvas : Ui().Canvases()) {
        if (!canvas->Enabled || canvas->IsDestroyed())
            continue;
        std::vector<Engine::Button*> all;
        canvas->Root().CollectInChildren(all);
        for (Engine::Button* button : all)
            if (button->IsClickable() && !button->IsDestroyed())
                clickable.push_back(button);
    }
    return clickable;
}

// Name and label are compared button by button, so an earlier button's label wins over a later
// button's name. Both must match exactly, including case.
Engine::Button* GameFixture::FindButton(const std::string& nameOrLabel) const
{
    for (Engine::Button* button : ClickableButtons())
        if (button->Name == nameOrLabel || Label(*button) == nameOrLabel)
            return button;
    return nullptr;
}

bool GameFixture::Press(const Engine::Button& button)
{
    const Engine::Canvas* canvas = button.OwnerCanvas();
    if (!canvas)
        return false;
    // The rectangle is in canvas units while the pointer calls take screen positions.
    const glm::vec2 point = canvas->CanvasToScreen(button.CanvasRect().Center());
    Ui().PointerDown(Engine::UiContext::MousePointerId, point);
    const bool clicked = Ui().PointerUp(Engine::UiContext::MousePointerId, point);
    // The result is taken before this frame, and the button is not touched after it, since the
    // click may have removed it.
    Step();
    return clicked;
}

bool GameFixture::Press(const std::string& nameOrLabel)
{
    Engine::Button* button = FindButton(nameOrLabel);
    // Without a match nothing is clicked and no frame runs.
    return button && Press(*button);
}

std::string GameFixture::Label(const Engine::Button& button)
{
    const Engine::Text* text = const_cast<Engine::Button&>(button).FindInChildren<Engine::Text>();
    return text ? text->Value : std::string();
}

std::vector<std::string> GameFixture::VisibleTexts() const
{
    std::vector<std::string> texts;
    for (const auto& canvas : Ui().Canvases()) {
        std::vector<Engine::Text*> all;
        canvas->Root().CollectInChildren(all);
        // Canvases are not filtered above, so each text is checked here. A text in a fully faded
        // group is left out, while any alpha above 0 counts as visible.
        for (const Engine::Text* text : all)
            if (OnActiveCanvas(*text) && !text->Value.empty() && text->Icon.empty() && text->GroupAlpha() > 0.0f)
                texts.push_back(text->Value);
    }
    return texts;
}

// Compares whole texts: "Play" is not found in "Play again".
bool GameFixture::Shows(const std::string& text) const
{
    for (const std::string& shown : VisibleTexts())
        if (shown == text)
            return true;
    return false;
}

} // namespace VostremarTest
