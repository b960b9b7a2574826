// Walks the game through every screen in a real window and writes one PNG per screen: the
// start screen, settings (with its gameplay and controls windows), credits, weapon selection,
// the shop, a run, pause and the settings over it, the choice screen, the one-more-attempt
// offer and the lose screen, and the keyboard's focus ring on a few of them. Used by
// scripts/contact-sheet to look at the game at several window sizes; it is a tool, not a
// test, and not part of the game.
//
// It builds the game the way the binary does (content, engine services, scene registry, the
// bot for the run) and reaches screens by pressing their buttons through the UI, as a player's
// click would. Time advances by a fixed 1/60 s per frame so every sheet shows the same moment.
#include "app/BotPlayer.h"
#include "app/EngineServices.h"
#include "app/Options.h"
#include "engine/gameservices/GameServices.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Graphics.h"
#include "engine/scene/Random.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiPresenter.h"
#include "engine/ui/Widgets.h"
#include "foundation/Bridge/EcsWorlds.h"
#include "foundation/Content/ContentFile.h"
#include "foundation/Localization/LocalizationManager.h"
#include "game/assembly/GameContent.h"
#include "game/assembly/GameScenes.h"
#include "game/core/BaseWeapon.h"
#include "game/core/GameWeapons.h"
#include "game/core/PlayerComponents.h"
#include "game/items/ItemContent.h"
#include "game/items/SelectUpgradeScreen.h"
#include "game/menus/SelectWeaponScreen.h"
#include "game/player/PlayerController.h"
#include "game/core/FadingScreen.h"
#include "game/session/PauseScreen.h"
#include "support/FrameStep.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Zelvorin::Vostremar;
constexpr double Step = VostremarTest::FrameSeconds;

struct Sheet {
    Vostremar::App::EngineServices& Services;
    Engine::Runtime& Runtime;
    Engine::Window& Window;
    Engine::Renderer& Renderer;
    std::filesystem::path OutDir;
    int Failures = 0;

    bool Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (Window.PumpEvents())
                return false;
            Runtime.Frame(Step);
            Window.Swap();
        }
        return true;
    }

    // Draws one more frame and keeps it as <name>.png.
    void Shot(const std::string& name)
    {
        (void)Window.PumpEvents();
        Runtime.Frame(Step);
        const auto path = (OutDir / (name + ".png")).string();
        const auto saved = Renderer.SaveScreenshot(path);
        Window.Swap();
        if (!saved.Ok) {
            std::fprintf(stderr, "contact-sheet: %s: %s\n", path.c_str(), saved.Error.c_str());
            ++Failures;
            return;
        }
        std::printf("%s\n", path.c_str());
    }

    Engine::Widget* Find(const std::string& canvas, const std::string& name)
    {
        Engine::Canvas* found = Services.Ui().FindCanvas(canvas);
        if (!found || found->IsDestroyed())
            return nullptr;
        std::vector<Engine::Button*> all;
        found->Root().CollectInChildren(all);
        for (Engine::Button* widget : all)
            if (widget->Name == name && !widget->IsDestroyed())
                return widget;
        return nullptr;
    }

    // Clicks the centre of a button, then lets the screens fade for `settleFrames`.
    void Press(const std::string& canvas, const std::string& name, int settleFrames = 60)
    {
        Engine::Widget* widget = Find(canvas, name);
        if (!widget) {
            std::fprintf(stderr, "contact-sheet: no button %s on %s\n", name.c_str(), canvas.c_str());
            ++Failures;
            return;
        }
        const glm::vec2 point = widget->OwnerCanvas()->CanvasToScreen(widget->CanvasRect().Center());
        auto& ui = Services.Ui();
        ui.PointerDown(Engine::UiContext::MousePointerId, point);
        (void)ui.PointerUp(Engine::UiContext::MousePointerId, point);
        (void)Frames(settleFrames);
    }

    template <class T>
    T* FindFirst() { return Runtime.GetScene().FindFirst<T>(); }
};

// Every weapon on the selection pedestal, as a re-roll would show it.
void WeaponModels(Sheet& sheet)
{
    auto* screen = sheet.FindFirst<SelectWeaponScreen>();
    auto* weapons = sheet.FindFirst<GameWeapons>();
    if (!screen || !weapons)
        return;
    BaseWeapon* shown = screen->SelectedWeapon;
    for (std::size_t i = 0; i < weapons->AllWeapons.size(); ++i) {
        screen->SelectedWeapon = weapons->AllWeapons[i];
        (void)sheet.Frames(20);
        char name[32];
        std::snprintf(name, sizeof name, "weapon-%02zu", i + 1);
        sheet.Shot(name);
    }
    screen->SelectedWeapon = shown;
    (void)sheet.Frames(20);
}

void MenuScreens(Sheet& sheet, bool withWeapons)
{
    (void)sheet.Runtime.LoadSceneNow(0);
    (void)sheet.Frames(90);
    sheet.Shot("01-start");
    sheet.Press("StartScreen", "SettingsButton");
    sheet.Shot("02-settings");
    sheet.Press("SettingsWindow", "GameplayButton");
    sheet.Shot("02-settings-gameplay");
    sheet.Press("GameplayWindow", "CloseButton");
    sheet.Press("SettingsWindow", "ControlsButton");
    sheet.Shot("02-settings-controls");
    sheet.Press("ControlsWindow", "FireBinding0", 2);
    sheet.Shot("02-settings-controls-choosing");
    sheet.Press("ControlsWindow", "CloseControlsButton");
    sheet.Press("SettingsWindow", "CloseButton");
    sheet.Press("StartScreen", "CreditsButton");
    sheet.Shot("03-credits");
    sheet.Press("MusicCreditsWindow", "CloseButton");
    sheet.Press("StartScreen", "PlayButton");
    sheet.Shot("04-weapon-selection");
    if (withWeapons)
        WeaponModels(sheet);
    (void)sheet.Runtime.LoadSceneNow(2);
    (void)sheet.Frames(90);
    sheet.Shot("05-shop");
}

// The keyboard's focus ring, reached by keys as a player would: on the start screen, in the
// settings and in the shop. The ring is hidden again at the end, so the later sheets show the
// screens as a mouse player sees them.
void FocusScreens(Sheet& sheet, Engine::ScriptedInputSource& keys)
{
    const auto tap = [&](Engine::Key key, int frames = 2) {
        keys.Tap(key);
        (void)sheet.Frames(frames);
    };
    (void)sheet.Runtime.LoadSceneNow(0);
    (void)sheet.Frames(90);
    tap(Engine::Key::Down); // shows the ring on Play
    tap(Engine::Key::Down);
    sheet.Shot("20-focus-start");
    tap(Engine::Key::Down);
    tap(Engine::Key::Enter, 60); // the settings open on their first slider
    tap(Engine::Key::Down);
    tap(Engine::Key::Down);
    sheet.Shot("21-focus-settings");
    tap(Engine::Key::Escape, 60);
    (void)sheet.Runtime.LoadSceneNow(2);
    (void)sheet.Frames(90);
    tap(Engine::Key::Down);
    tap(Engine::Key::Right); // the second card's buy button
    sheet.Shot("22-focus-shop");
    sheet.Services.Ui().HideFocus();
}

// The player's health, to end the run on cue.
void KillPlayer(Sheet& sheet)
{
    auto* controller = sheet.FindFirst<PlayerController>();
    Engine::Ecs::Entity player;
    if (!controller || !controller->PlayerEntity(player)) {
        std::fprintf(stderr, "contact-sheet: no live player to end the run with\n");
        ++sheet.Failures;
        return;
    }
    Zelvorin::EcsWorlds::Game().GetPool<Health>().Get(player).Current = 0.0f;
}

void RunScreens(Sheet& sheet, Engine::IInputSource& bot, Engine::ScriptedInputSource& idle)
{
    (void)sheet.Runtime.LoadSceneNow(1);
    sheet.Services.SetInputSource(&bot);
    (void)sheet.Frames(60 * 12);
    sheet.Services.SetInputSource(&idle);
    (void)sheet.Frames(2);
    sheet.Shot("06-run");
    if (auto* pause = sheet.FindFirst<PauseScreen>()) {
        pause->Show();
        (void)sheet.Frames(60);
        sheet.Shot("07-pause");
        idle.Tap(Engine::Key::Down); // the keys' ring on Resume
        (void)sheet.Frames(2);
        sheet.Shot("07-pause-focus");
        sheet.Services.Ui().HideFocus();
        sheet.Press("PauseScreen", "Settings");
        sheet.Shot("07-pause-settings");
        sheet.Press("SettingsWindow", "CloseButton");
        pause->Hide();
        (void)sheet.Frames(60);
    }
    if (auto* choice = sheet.FindFirst<SelectUpgradeScreen>()) {
        choice->Show(0.0f);
        (void)sheet.Frames(60);
        sheet.Shot("08-choice");
        choice->Select(1);
        choice->ApplySelection();
        (void)sheet.Frames(60);
    }
    KillPlayer(sheet);
    (void)sheet.Frames(60 * 3);
    sheet.Shot("09-offer");
    sheet.Press("OneMoreAttemptScreen", "Exit", 60 * 4);
    sheet.Shot("10-lose");
}

// The lose screen's saved replay, then the lists of past play from the start screen: the lost
// run's scores, the achievements, the run history and the saved replay.
void RecordScreens(Sheet& sheet)
{
    sheet.Press("LoseScreen", "SaveReplay", 60);
    sheet.Shot("12-replay-saved");
    sheet.Press("LoseScreen", "MainMenu", 90);
    for (const auto& [button, canvas, name] : {std::tuple {"LeaderboardsButton", "LeaderboardsView", "13-leaderboards"},
                                               std::tuple {"AchievementsButton", "AchievementsView", "14-achievements"},
                                               std::tuple {"HistoryButton", "HistoryWindow", "15-history"},
                                               std::tuple {"ReplaysButton", "ReplaysWindow", "16-replays"}}) {
        if (auto* services = sheet.Runtime.GetService<Engine::GameServices>())
            services->WaitForIdle();
        (void)sheet.Frames(2);
        sheet.Press("StartScreen", button, 2);
        if (auto* services = sheet.Runtime.GetService<Engine::GameServices>())
            services->WaitForIdle();
        (void)sheet.Frames(60);
        sheet.Shot(name);
        sheet.Press(canvas, "CloseButton");
    }
}

// Pick-ups at the game's normal zoom: the level's own spawner, told to place its items close
// and often, around a character that stands and fires to the right (its kills drop gems and
// coins). Only this tool changes the content; the game never does.
void PickUps(Sheet& sheet, GameContent& content, Engine::ScriptedInputSource& idle)
{
    const ItemContent authored = content.Items;
    content.Items.SpawnRange = {3.0f, 5.5f};
    content.Items.SpawnTimeout = {0.3f, 0.5f};
    (void)sheet.Runtime.LoadSceneNow(1);
    idle.MoveMouse({1100.0f, 360.0f});
    idle.PressMouse(Engine::MouseButton::Left);
    (void)sheet.Frames(60 * 7);
    sheet.Shot("11-pickups");
    idle.ReleaseMouse(Engine::MouseButton::Left);
    content.Items = authored;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 && !(argc == 6 && std::string(argv[5]) == "menus")) {
        std::fprintf(stderr, "usage: %s OUT_DIR WIDTH HEIGHT CONTENT_DIR [menus]\n", argv[0]);
        return 2;
    }
    const bool menusOnly = argc == 6;
    const std::filesystem::path outDir = argv[1];
    std::filesystem::create_directories(outDir);
    Engine::Random::Game().Seed(7);

    Vostremar::App::Options options;
    options.DataDir = (outDir / "data").string();
    options.Ads = "reward";
    std::filesystem::remove_all(options.DataDir);
    auto content = LoadGameContent(argv[4]);

    Vostremar::App::EngineServices services(options);
    Zelvorin::LocalizationManager::UsePlatform(&services.GetPlatform());
    Engine::WindowDesc desc;
    desc.Width = std::atoi(argv[2]);
    desc.Height = std::atoi(argv[3]);
    desc.VSync = false;
    auto opened = Engine::Window::Open(desc);
    if (!opened.Opened) {
        std::fprintf(stderr, "contact-sheet: %s\n", opened.Error.c_str());
        return 1;
    }
    std::string error;
    auto renderer = Engine::CreateGlRenderer(*opened.Opened, error);
    if (!renderer) {
        std::fprintf(stderr, "contact-sheet: %s\n", error.c_str());
        return 1;
    }
    Engine::Graphics graphics(*renderer);
    auto presenter = Engine::UiPresenter::Create(services.Ui(), {opened.Opened->NativeWindow(), opened.Opened->NativeGlContext()});
    Engine::ScriptedInputSource idle;
    services.SetInputSource(&idle);
    {
        Engine::Runtime runtime;
        services.Attach(runtime);
        runtime.SetService(&graphics);
        runtime.Draw = [&] {
            graphics.SetViewport(opened.Opened->DrawableSize());
            graphics.Draw(runtime.GetTime().DeltaTime());
            presenter->Render();
        };
        Vostremar::App::BotPlayer bot(graphics, services.Ui(), {});
        RegisterGameScenes(runtime, content);
        Sheet sheet {services, runtime, *opened.Opened, *renderer, outDir};
        services.StartRecording(options); // so that the lose screen offers "Save replay"
        MenuScreens(sheet, !menusOnly);
        FocusScreens(sheet, idle);
        if (!menusOnly) {
            RunScreens(sheet, bot, idle);
            RecordScreens(sheet);
            PickUps(sheet, content, idle);
        }
        std::filesystem::remove_all(options.DataDir);
        if (sheet.Failures > 0)
            return 1;
    }
    return 0;
}
