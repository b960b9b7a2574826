/*
 * Drives the game frame by frame and swaps scenes. Each frame runs starts, physics, updates,
 * drawing and clean-up in a fixed order, and physics calls back into the scene for its fixed
 * steps. A requested load waits in `_pendingScene` until the frame's last step, so no component is
 * stepped while its scene is torn down.
 */
#include "engine/scene/Runtime.h"

#include "engine/log/Log.h"

#include <chrono>
#include <cmath>

namespace Engine {

Runtime::Runtime() : _scene(std::make_unique<Scene>(*this)) { MakePhysics(); }

void Runtime::MakePhysics()
{
    _physics.reset();
    _physics = std::make_unique<PhysicsScene>(*_scene);
    _physics->World().SetSubStepCallback([this](float) { _scene->RunFixedUpdate(); });
}

Runtime::~Runtime()
{
    // Goes first because OnDestroy handlers may still use physics; by default the later-declared
    // `_physics` would be destroyed before the scene.
    _scene.reset();
    _physics.reset();
}

void Runtime::RegisterScene(int index, SceneBuilder builder) { _builders[index] = std::move(builder); }

bool Runtime::LoadScene(int index)
{
    if (!HasScene(index)) {
        Engine::Log::Error("Scene {} does not exist", index);
        return false;
    }
    // A later request in the same frame replaces this one.
    _pendingScene = index;
    return true;
}

bool Runtime::LoadSceneNow(int index)
{
    if (!HasScene(index)) {
        Engine::Log::Error("Scene {} does not exist", index);
        return false;
    }
    CarryOutLoad(index);
    return true;
}

void Runtime::CarryOutLoad(int index)
{
    // Cleared before anything runs, so a load requested by a destroy handler or the builder
    // survives until a later frame end.
    _pendingScene = -1;
    _scene->DestroyAllButKept();
    MakePhysics();
    _activeScene = index;
    ++_loadCount;
    _builders.at(index)(*this);
    _scene->BirthPending();
}

namespace {
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
} // namespace

void Runtime::Frame(double rawSeconds)
{
    const double start = _measure ? Now() : 0.0;
    _time.BeginFrame(rawSeconds);
    if (BeforeFrame)
        BeforeFrame();
    _scene->RunStarts();

    const double physicsStart = _measure ? Now() : 0.0;
    const float delta = _time.DeltaTime();
    double transformsStart = physicsStart;
    if (delta > 0.0f) {
        // The world splits the frame into its sub-steps and runs the fixed-step work before each.
        _physics->World().Advance(delta);
        transformsStart = _measure ? Now() : 0.0;
        _physics->WriteTransforms();
    }

    const double updateStart = _measure ? Now() : 0.0;
    _scene->RunUpdate();
    _routines.ResumeFrameWaits();
    const double lateStart = _measure ? Now() : 0.0;
    _scene->RunLateUpdate();
    const double lateEnd = _measure ? Now() : 0.0;

    if (Draw)
        Draw();
    const double drawEnd = _measure ? Now() : 0.0;
    _routines.ResumeEndOfFrame();
    _scene->ProcessDestroys(_time.TimeSinceStartPrecise());
    if (_pendingScene >= 0)
        CarryOutLoad(_pendingScene);
    if (_measure) {
        const double end = Now();
        _timings.Physics = updateStart - physicsStart;
        // Already counted within Physics: starts at 1.000, 1.003 and 1.004 s give Physics 4 ms,
        // Transforms 1 ms. The other parts add up to Total without it.
        _timings.Transforms = delta > 0.0f ? updateStart - transformsStart : 0.0;
        _timings.Update = lateStart - updateStart;
        _timings.Late = lateEnd - lateStart;
        _timings.Starts = physicsStart - start;
        _timings.Draw = drawEnd - lateEnd;
        _timings.Finish = end - drawEnd;
        _timings.Total = end - start;
    }
}

} // namespace Engine
