#pragma once

#include "engine/routines/Routines.h"
#include "engine/scene/PhysicsScene.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Engine {

// Where the real time of the last frame went, in seconds (measured only when asked for).
struct FrameTimings {
    double Physics = 0.0;  // the physics sub-steps and the fixed-step work before them
    double Transforms = 0.0; // the part of Physics that moves bodies' transforms to their bodies
    double Update = 0.0;   // every per-frame step and the routines after them
    double Late = 0.0;     // every late step
    double Starts = 0.0;   // the frame hook and the start steps of objects born since last frame
    double Draw = 0.0;     // the drawing hook: effects, pose copies and the render
    double Finish = 0.0;   // end-of-frame routines, deferred destructions and a scene load
    double Total = 0.0;    // the whole frame, drawing and clean-up included
};

// What a scene builder is given: it creates the scene's objects (not yet born); the runtime
// births them all together once the builder returns.
using SceneBuilder = std::function<void(Runtime& runtime)>;

// The running game: clock, routines, scene objects, scene loading by index, and the frame
// order every component relies on (see Frame).
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    [[nodiscard]] Time& GetTime() { return _time; }
    [[nodiscard]] Routines& GetRoutines() { return _routines; }
    [[nodiscard]] Scene& GetScene() { return *_scene; }
    // The physics of the loaded scene (a fresh world for every load).
    [[nodiscard]] PhysicsScene& GetPhysics() { return *_physics; }

    void RegisterScene(int index, SceneBuilder builder);
    [[nodiscard]] bool HasScene(int index) const { return _builders.contains(index); }
    // Asks for a scene to be loaded at the end of the current frame. Unknown indices are refused.
    bool LoadScene(int index);
    // Loads a scene at once (outside the frame loop: at start-up and in tests).
    bool LoadSceneNow(int index);
    [[nodiscard]] int ActiveSceneIndex() const { return _activeScene; }
    [[nodiscard]] std::int64_t SceneLoadCount() const { return _loadCount; }

    // One frame of rawSeconds of real time:
    //  1. start notifications of objects created since the last frame;
    //  2. physics in equal sub-steps of at most 1/40 s of scaled time, each after the
    //     fixed-step work (none at time scale 0); the physics world owns the split
    //     (PhysicsWorld::Advance);
    //  3-4. per-frame steps (lowest execution order first), then routines waiting for the
    //     next frame or for time;
    //  5. late steps;
    //  6. drawing, routines waiting for the end of the frame, due destructions, and a
    //     requested scene load (old objects destroyed before the new ones are created).
    void Frame(double rawSeconds);

    // Measures where each frame's time goes (off by default: it reads the clock seven times).
    void SetMeasureFrames(bool measure) { _measure = measure; }
    [[nodiscard]] const FrameTimings& LastFrameTimings() const { return _timings; }

    // Hooks the engine modules attach to the frame.
    std::function<void()> Draw;
    std::function<void()> BeforeFrame;

    // Engine services registered by type (input, audio, renderer, ...), not owned.
    template <class T>
    void SetService(T* service)
    {
        _services[std::type_index(typeid(T))] = service;
    }
    template <class T>
    [[nodiscard]] T* GetService() const
    {
        const auto found = _services.find(std::type_index(typeid(T)));
        return found == _services.end() ? nullptr : static_cast<T*>(found->second);
    }

private:
    void CarryOutLoad(int index);
    // A fresh physics world for the loaded scene, its sub-steps running the fixed-step work.
    void MakePhysics();

    Time _time;
    Routines _routines {_time};
    std::unique_ptr<Scene> _scene; // destroyed before the routines it stops
    std::unique_ptr<PhysicsScene> _physics;
    std::map<int, SceneBuilder> _builders;
    std::unordered_map<std::type_index, void*> _services;
    int _activeScene = -1;
    int _pendingScene = -1;
    std::int64_t _loadCount = 0;
    bool _measure = false;
    FrameTimings _timings;
};

} // namespace Engine
