// CPU cost of the headless UI per frame: layout, scroll physics and hit-testing of a shop-sized
// screen (a scrolling list of cards, each with an icon, texts, level marks and a buy button).
#include "engine/ui/UiContext.h"

#include <benchmark/benchmark.h>

namespace {

void BuildShop(Engine::UiContext& ui, int cards)
{
    Engine::Canvas& canvas = ui.CreateCanvas("shop");
    auto& list = canvas.Root().AddChild<Engine::ScrollView>("list");
    list.SizeDelta = {900, 900};
    for (int i = 0; i < cards; ++i) {
        auto& card = list.Content().AddChild<Engine::Image>("card");
        card.SizeDelta.y = 180;
        card.AddChild<Engine::Image>("icon");
        card.AddChild<Engine::Text>("name").Value = "Upgrade";
        card.AddChild<Engine::Text>("description").Value = "Makes things better";
        auto& marks = card.AddChild<Engine::LayoutGroup>("marks", Engine::UiAxis::Horizontal);
        for (int m = 0; m < 5; ++m) {
            marks.AddChild<Engine::Toggle>("mark");
        }
        card.AddChild<Engine::Button>("buy").AddChild<Engine::Text>("price").Value = "100$";
    }
}

void UiUpdate(benchmark::State& state)
{
    Engine::UiContext ui;
    ui.SetScreenSize(1920, 1080);
    BuildShop(ui, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ui.Update(1.0f / 60.0f);
    }
}
BENCHMARK(UiUpdate)->Arg(10)->Arg(100);

void UiRaycast(benchmark::State& state)
{
    Engine::UiContext ui;
    ui.SetScreenSize(1920, 1080);
    BuildShop(ui, static_cast<int>(state.range(0)));
    ui.Update(0.0f);
    float x = 600.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui.FindInteractableAt({x, 540.0f}));
        x = x > 1300.0f ? 600.0f : x + 7.0f;
    }
}
BENCHMARK(UiRaycast)->Arg(10)->Arg(100);

} // namespace

BENCHMARK_MAIN();
