/*
 * Builds small scenes in code, steps a Runtime by hand and compares what happened with the
 * expected sequence. Objects start out as mere descriptions: CreateObject and AddComponent set
 * them up, BirthPending wakes them, and a later Frame starts and steps them. Components report
 * through a log or a list owned by the test, so the order of calls can be compared entry by entry.
 * Destruction and scene loads are requested first and carried out by a later Frame, which is why
 * handles rather than references are used to ask whether an object still lives.
 */
#include "engine/scene/Runtime.h"

#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <array>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Engine;
using Log = std::vector<std::string>;

// Writes every notification it receives to a shared log.
class Probe : public Component {
public:
    // The log is borrowed, not owned, so it has to stay alive for as long as the probe can still
    // be called.
    Probe(std::string name, Log& log, int order = 0) : _name(std::move(name)), _log(&log), _order(order) {}
    int ExecutionOrder() const override { return _order; }

protected:
    void Awake() override { Write("awake"); }
    void OnEnable() override { Write("enable"); }
    void Start() override { Write("start"); }
    void FixedUpdate() override { Write("fixed"); }
    void Update() override { Write("update"); }
    void LateUpdate() override { Write("late"); }
    void OnDisable() override { Write("disable"); }
    void OnDestroy() override { Write("destroy"); }

private:
    // Entries read "name.step", for example "a.awake", so one log can hold the interleaved calls
    // of several probes.
    void Write(const char* what) { _log->push_back(_name + "." + what); }
    std::string _name;
    Log* _log;
    int _order;
};

constexpr double Step = VostremarTest::FrameSeconds;

// Two orders are told apart here. Awake, enable and start follow the order of creation, while the
// fixed, update and late steps follow ExecutionOrder, lowest first.
TEST(Scene, CreationOfABatchPrecedesAnyStartAndFrameStepsFollowTheOrder)
{
    Log log; // outlives the runtime, whose tear-down still writes to it
    Runtime runtime;
    runtime.Draw = [&] { log.push_back("draw"); };
    Scene& scene = runtime.GetScene();
    scene.CreateObject("a").AddComponent<Probe>("a", log);
    scene.CreateObject("b").AddComponent<Probe>("b", log, -10);
    EXPECT_TRUE(log.empty()) << "objects being authored are not yet alive";
    // Wakes and enables one object completely before turning to the next. Start is held back until
    // the next frame, so by then the whole batch has been awake once.
    scene.BirthPending();
    EXPECT_EQ(log, (Log {"a.awake", "a.enable", "b.awake", "b.enable"}));
    log.clear();
    runtime.Frame(Step);
    // b has order -10 and a has 0, so b leads in each of the three steps although a was created,
    // and is started, first.
    EXPECT_EQ(log, (Log {"a.start", "b.start", "b.fixed", "a.fixed", "b.update", "a.update", "b.late", "a.late",
                         "draw"}));
}

// Where a body moving at 1 unit/s along x is whenever the fixed-step and per-frame work run.
class BodyWatcher : public Component {
public:
    // Keeps the address of the caller's list, so the list must outlive every step this component
    // runs.
    BodyWatcher(BodyId body, std::vector<std::pair<std::string, float>>& seen) : _body(body), _seen(&seen) {}

protected:
    void FixedUpdate() override { Write("fixed"); }
    void Update() override { Write("update"); }

private:
    // Reads the position at the moment of the call, so the recorded x tells how much of the
    // physics has already run within the frame.
    void Write(const char* what) { _seen->emplace_back(what, GetRuntime().GetPhysics().World().GetPosition(_body).x); }
    BodyId _body;
    std::vector<std::pair<std::string, float>>* _seen;
};

// A fixed step comes before the physics sub-step it belongs to. The first one therefore still sees
// the body where the frame began, and Update sees it after the last sub-step.
TEST(Scene, PhysicsRunsInEqualSubStepsAfterEachFixedStepAndNotAtTimeScaleZero)
{
    struct Case {
        double FrameSeconds;
        float TimeScale;
        std::vector<std::pair<std::string, float>> Seen; // relative to the body's x at the frame start
    };
    // A frame of 0.1 s is split into four sub-steps of 0.025 s, giving x = 0, 0.025, 0.05 and
    // 0.075 before Update reads 0.1. A frame of 0.05 s at scale 0.5 is 0.025 s of game time and
    // fits into one. At scale 0 no fixed step runs at all, yet Update still does.
    const Case cases[] = {
        {0.1, 1.0f, {{"fixed", 0.0f}, {"fixed", 0.025f}, {"fixed", 0.05f}, {"fixed", 0.075f}, {"update", 0.1f}}},
        {1.0 / 60.0, 1.0f, {{"fixed", 0.0f}, {"update", 1.0f / 60.0f}}},
        {0.05, 0.5f, {{"fixed", 0.0f}, {"update", 0.025f}}},
        {0.1, 0.0f, {{"update", 0.0f}}},
    };
    for (const Case& c : cases) {
        Runtime runtime;
        BodyDef def;
        // At 1 unit per second the distance travelled equals the simulated seconds, so the
        // expected positions can be read as times.
        def.LinearVelocity = {1.0f, 0.0f, 0.0f};
        const BodyId body = runtime.GetPhysics().World().CreateBody(def);
        std::vector<std::pair<std::string, float>> seen;
        runtime.GetScene().CreateObject("watcher").AddComponent<BodyWatcher>(body, seen);
        runtime.GetScene().BirthPending();
        runtime.GetTime().SetTimeScale(c.TimeScale);
        runtime.Frame(c.FrameSeconds);
        // Stops the test on a mismatch, because the loop below uses the length of seen to index
        // c.Seen as well.
        ASSERT_EQ(seen.size(), c.Seen.size()) << "frame " << c.FrameSeconds << " at time scale " << c.TimeScale;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].first, c.Seen[i].first) << i;
            EXPECT_NEAR(seen[i].second, c.Seen[i].second, 1e-5f) << seen[i].first << " " << i << " of frame "
                                                                 << c.FrameSeconds << " at scale " << c.TimeScale;
        }
    }
}

// A request made while drawing is the latest point a frame offers to the test, and the object must
// still go in that same frame rather than in the next.
TEST(Scene, DestructionWaitsForTheEndOfTheFrame)
{
    Log log; // outlives the runtime, whose tear-down still writes to it
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    SceneObject& parent = scene.CreateObject("p");
    parent.AddComponent<Probe>("p", log);
    scene.CreateObject("c", &parent).AddComponent<Probe>("c", log);
    scene.BirthPending();
    // Uses up the start calls, so the second frame logs nothing but steps and tear-down.
    runtime.Frame(Step);
    // Handles are taken while both objects live. After the frame the references must not be used
    // any more, but a handle can still be asked.
    const ObjectHandle parentHandle = parent.Handle();
    const ObjectHandle childHandle = parent.Child(0)->Handle();
    log.clear();
    // Set only after the first frame, since the callback itself requests the destruction.
    runtime.Draw = [&] {
        scene.Destroy(parentHandle);
        log.push_back("draw");
        EXPECT_TRUE(parentHandle.IsAlive()) << "still alive within the frame of the request";
    };
    runtime.Frame(Step);
    // Only the parent was named, and the child goes with it. The parent is disabled and destroyed
    // completely before the child's turn comes.
    EXPECT_EQ(log, (Log {"p.fixed", "c.fixed", "p.update", "c.update", "p.late", "c.late", "draw", "p.disable", "p.destroy", "c.disable",
                         "c.destroy"}));
    EXPECT_FALSE(parentHandle.IsAlive());
    EXPECT_FALSE(childHandle.IsAlive());
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// Gives an object a long name, a child, a moved and scaled transform and an inactive state, frees
// it, and then checks that new objects show none of these leftovers.
TEST(Scene, AnObjectMadeFromAFreedOneStartsFreshAndTheOldHandlesStayDead)
{
    Log log;
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    SceneObject& old = scene.CreateObject("a name longer than the short-string room");
    old.AddComponent<Probe>("old", log);
    SceneObject& oldChild = scene.CreateObject("child", &old);
    old.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    old.GetTransform().SetLocalScale(glm::vec3(4.0f));
    // Switched off before birth, so a reset that forgets the active flag would show up in the new
    // objects below.
    old.SetActive(false);
    scene.BirthPending();
    const ObjectHandle oldHandle = old.Handle();
    const ObjectHandle oldChildHandle = oldChild.Handle();
    // Only files the request. The frame that follows carries it out and takes the child along.
    scene.Destroy(old);
    runtime.Frame(Step);
    ASSERT_FALSE(oldHandle.IsAlive());

    log.clear();
    // Two objects were freed and two are made, again as parent and child, so leftovers of either
    // old one can show in either new one.
    SceneObject& parent = scene.CreateObject("parent");
    SceneObject& made = scene.CreateObject("new", &parent);
    for (SceneObject* fresh : {&parent, &made}) {
        EXPECT_TRUE(fresh->ActiveSelf());
        EXPECT_TRUE(fresh->ActiveInHierarchy());
        EXPECT_FALSE(fresh->IsBorn());
        EXPECT_FALSE(fresh->IsDestroyRequested());
        EXPECT_TRUE(fresh->Components().empty());
        EXPECT_EQ(fresh->GetTransform().LocalPosition(), glm::vec3(0.0f));
        EXPECT_EQ(fresh->GetTransform().LocalScale(), glm::vec3(1.0f));
    }
    EXPECT_EQ(parent.Name(), "parent");
    EXPECT_EQ(made.Name(), "new");
    // Compares the whole list and not just its first entry, so a child left over from the old
    // object would be noticed.
    EXPECT_EQ(std::vector<SceneObject*>(parent.Children().begin(), parent.Children().end()),
              (std::vector<SceneObject*> {&made}));
    EXPECT_EQ(made.Parent(), &parent);
    EXPECT_FALSE(oldHandle.IsAlive()) << "a reused slot does not bring an old handle back";
    EXPECT_FALSE(oldChildHandle.IsAlive());
    EXPECT_EQ(scene.ObjectCount(), 2u);
    made.AddComponent<Probe>("new", log);
    scene.BirthPending();
    runtime.Frame(Step);
    // Nothing is assigned to Draw in this test, hence no "draw" entry. The frame runs without it.
    EXPECT_EQ(log, (Log {"new.awake", "new.enable", "new.start", "new.fixed", "new.update", "new.late"}))
        << "the old object's component is gone and the new one lives a whole life";
}

// The delay runs on game time: frames at time scale 0 do not bring the end closer, however many
// pass.
TEST(Scene, DelayedDestructionCountsScaledTime)
{
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    SceneObject& object = scene.CreateObject("x");
    scene.BirthPending();
    const ObjectHandle handle = object.Handle();
    // The delay is in seconds of scaled time, counted from this call.
    scene.Destroy(handle, 0.5f);
    runtime.GetTime().SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i)
        runtime.Frame(Step);
    EXPECT_TRUE(handle.IsAlive());
    runtime.GetTime().SetTimeScale(1.0f);
    // After 29 running frames the object must still be there, and two more must have removed it.
    // Whether the 30th or the 31st does so is left open, since the sum of the frame times may land
    // on either side of 0.5.
    for (int i = 0; i < 29; ++i)
        runtime.Frame(Step);
    EXPECT_TRUE(handle.IsAlive());
    runtime.Frame(Step);
    runtime.Frame(Step);
    EXPECT_FALSE(handle.IsAlive());
}

// An object that is inactive at birth gets no calls until it is switched on, and then goes through
// the usual sequence from the beginning.
TEST(Scene, InactiveObjectsWakeOnFirstActivationAndStartThen)
{
    Log log; // outlives the runtime, whose tear-down still writes to it
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    SceneObject& object = scene.CreateObject("x");
    // Has to come before BirthPending, which would otherwise wake the object right away.
    object.SetActive(false);
    object.AddComponent<Probe>("x", log);
    scene.BirthPending();
    runtime.Frame(Step);
    EXPECT_TRUE(log.empty());
    // Awake and enable happen inside this call, before any frame runs, while start still waits for
    // the next frame.
    object.SetActive(true);
    EXPECT_EQ(log, (Log {"x.awake", "x.enable"}));
    runtime.Frame(Step);
    object.SetActive(false);
    // The log was never cleared, so this covers the whole life: one awake, one start, and a
    // disable that came directly from SetActive.
    EXPECT_EQ(log, (Log {"x.awake", "x.enable", "x.start", "x.fixed", "x.update", "x.late", "x.disable"}));
}

// Loads scene 0 at once, then asks for scene 1 and lets a frame carry out the change.
TEST(Scene, SceneLoadDestroysOldObjectsBeforeBuildingAndKeepsMarkedOnes)
{
    Log log; // outlives the runtime, whose tear-down still writes to it
    Runtime runtime;
    // Builders write to the log too, which places the moment of building among the calls of the
    // old and new objects.
    runtime.RegisterScene(0, [&](Runtime& rt) {
        log.push_back("build 0");
        rt.GetScene().CreateObject("old").AddComponent<Probe>("old", log);
    });
    runtime.RegisterScene(1, [&](Runtime& rt) {
        log.push_back("build 1");
        rt.GetScene().CreateObject("new").AddComponent<Probe>("new", log);
    });
    ASSERT_TRUE(runtime.LoadSceneNow(0));
    SceneObject& kept = runtime.GetScene().CreateObject("kept");
    kept.AddComponent<Probe>("kept", log);
    // The mark is what separates this object from "old": both are alive when scene 1 is loaded,
    // but only the unmarked one is destroyed.
    runtime.GetScene().KeepAcrossLoads(kept);
    runtime.GetScene().BirthPending();
    log.clear();
    // No builder is registered under 7, so the request is refused. The valid request after it is
    // accepted and waits for the frame.
    EXPECT_FALSE(runtime.LoadScene(7));
    EXPECT_TRUE(runtime.LoadScene(1));
    runtime.Frame(Step);
    EXPECT_EQ(runtime.ActiveSceneIndex(), 1);
    // Only the last five entries matter, since the frame's ordinary steps are logged before them.
    // The log must hold at least five for this range to be valid.
    const Log tail(log.end() - 5, log.end());
    EXPECT_EQ(tail, (Log {"old.disable", "old.destroy", "build 1", "new.awake", "new.enable"}));
    EXPECT_TRUE(kept.Handle().IsAlive());
    // The two are "kept" and "new".
    EXPECT_EQ(runtime.GetScene().ObjectCount(), 2u);
}

TEST(Scene, InstantiateUnderAParentAndWorldPoses)
{
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    SceneObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    scene.BirthPending();
    // A recipe creates its object under the parent it is handed and returns the root. The position
    // it sets is local to that parent.
    const Template recipe {"thing", [](Scene& s, SceneObject* p) -> SceneObject& {
                               SceneObject& root = s.CreateObject("thing", p);
                               root.GetTransform().SetLocalPosition({0, 0, 1});
                               return root;
                           }};
    // Unlike CreateObject, this hands back an object that is already born, with no BirthPending in
    // between.
    SceneObject& child = scene.Instantiate(recipe, &parent);
    EXPECT_TRUE(child.IsBorn());
    EXPECT_EQ(parent.Child(0), &child);
    const glm::vec3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 11.0f, 1e-5f) << "local +Z of a parent turned 90 degrees points to world +X";
    EXPECT_NEAR(world.z, 0.0f, 1e-5f);
    // Seen from the parent at (10, 0, 0) the target lies at (0, 0, -2). Undoing the quarter turn
    // about Y makes that local (2, 0, 0), hence the x of 2 below.
    child.GetTransform().SetPosition({10, 0, -2});
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 2.0f, 1e-5f);
}

// A component with no frame step of its own, one with only a per-frame step, and one that
// inherits its per-frame step from a parent class.
class Quiet : public Component {};

class Walker : public Component {
public:
    Walker(std::string name, Log& log, int order = 0) : _name(std::move(name)), _log(&log), _order(order) {}
    int ExecutionOrder() const override { return _order; }

protected:
    void Update() override { _log->push_back(_name + ".update"); }

private:
    std::string _name;
    Log* _log;
    int _order;
};

// Declares no Update of its own, so a check that looked only at the most derived class would
// wrongly drop it from the update list.
class InheritedWalker final : public Walker {
public:
    using Walker::Walker;
};

// The first frame finds out which steps a component really has. The later parts check that the
// shortened lists keep the order and follow disabling, birth and destruction.
TEST(Scene, FrameStepsCallOnlyComponentsThatHaveThemInTheSameOrder)
{
    Log log; // outlives the runtime, whose tear-down still writes to it
    Runtime runtime;
    runtime.Draw = [&] { log.push_back("draw"); };
    Scene& scene = runtime.GetScene();
    SceneObject& a = scene.CreateObject("a");
    a.AddComponent<Quiet>();
    a.AddComponent<Walker>("a", log);
    scene.CreateObject("b").AddComponent<Quiet>();
    SceneObject& c = scene.CreateObject("c");
    // The two components of c have orders 5 and -5, so the steps of one object are split around
    // those of other objects.
    c.AddComponent<Probe>("c", log, 5);
    c.AddComponent<InheritedWalker>("c-inherited", log, -5);
    scene.CreateObject("d").AddComponent<Walker>("d", log);
    scene.BirthPending();
    runtime.Frame(Step);
    // Every step is tried once; then each list holds only the components that override it.
    const std::array<std::size_t, 3> stepped {1u, 4u, 1u};
    // The fixed and late lists hold just the probe. The update list holds the two walkers on a and
    // d, the inherited one and the probe, and the Quiet components are in none.
    EXPECT_EQ(scene.SteppedComponentCounts(), stepped) << "fixed, update, late";

    log.clear();
    runtime.Frame(Step);
    // Order -5 comes first, then a and d, which share order 0 and keep their order of creation,
    // then the probe with 5.
    EXPECT_EQ(log, (Log {"c.fixed", "c-inherited.update", "a.update", "d.update", "c.update", "c.late", "draw"}));

    // Dropped steps stay dropped through disabling and enabling; kept ones come back.
    log.clear();
    a.SetActive(false);
    runtime.Frame(Step);
    a.SetActive(true);
    runtime.Frame(Step);
    // In the first of the two frames a is missing. In the second it is back in its old place ahead
    // of d, not at the end of the list.
    EXPECT_EQ(log, (Log {"c.fixed", "c-inherited.update", "d.update", "c.update", "c.late", "draw", "c.fixed",
                         "c-inherited.update", "a.update", "d.update", "c.update", "c.late", "draw"}));
    EXPECT_EQ(scene.SteppedComponentCounts(), stepped);

    // A component added to a live object joins the lists; a destroyed one leaves them.
    scene.CreateObject("e").AddComponent<Walker>("e", log);
    scene.BirthPending();
    // Takes effect at the end of the next frame, so c still steps once more beside the newly born
    // e.
    scene.Destroy(c);
    log.clear();
    runtime.Frame(Step);
    runtime.Frame(Step);
    EXPECT_EQ(log, (Log {"c.fixed", "c-inherited.update", "a.update", "d.update", "e.update", "c.update", "c.late",
                         "draw", "c.disable", "c.destroy", "a.update", "d.update", "e.update", "draw"}));
    // What remains are the update steps of a, d and e.
    const std::array<std::size_t, 3> afterwards {0u, 3u, 0u};
    EXPECT_EQ(scene.SteppedComponentCounts(), afterwards);
}

// Never ends by itself, so only the end of its owner can stop it. The coroutine keeps a reference
// to the counter, which must therefore live as long as the routine does.
Routine CountFrames(int& frames)
{
    for (;;) {
        ++frames;
        co_await NextFrame {};
    }
}

class Spinner : public Component {
public:
    int Frames = 0;

protected:
    // The counter belongs to the component that starts the routine, so both end together.
    void Start() override { StartRoutine(CountFrames(Frames)); }
};

TEST(Scene, RoutinesStopWithTheirOwner)
{
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    SceneObject& object = scene.CreateObject("x");
    object.AddComponent<Spinner>();
    scene.BirthPending();
    for (int i = 0; i < 3; ++i)
        runtime.Frame(Step);
    // Still one after three frames: start runs once, and the same routine is resumed each time.
    EXPECT_EQ(runtime.GetRoutines().Count(), 1u);
    scene.Destroy(object);
    runtime.Frame(Step);
    EXPECT_EQ(runtime.GetRoutines().Count(), 0u);
}

} // namespace
