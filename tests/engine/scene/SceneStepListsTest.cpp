/*
 * Runs a scene through random creation and destruction and compares each frame's step calls with a
 * simple model. The model is a list of made components with their order and steps; the real
 * components write each call to a shared log. Every round makes and destroys some, runs one frame,
 * rebuilds the expected log, compares, and only then removes the destroyed ones from the model.
 * The random numbers come from a fixed seed, so every run follows the same churn.
 */
#include "engine/scene/Runtime.h"

#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using Log = std::vector<std::string>;
constexpr double Step = VostremarTest::FrameSeconds;

// Components that override every mix of frame steps, each writing "name.step" to a shared log.
class Logged : public Component {
public:
    Logged(std::string name, Log& log, int order) : _name(std::move(name)), _log(&log), _order(order) {}
    // Lower values are called first; the test mixes -5, 0 and 5.
    int ExecutionOrder() const override { return _order; }

protected:
    void Write(const char* step) { _log->push_back(_name + "." + step); }

private:
    std::string _name;
    Log* _log;
    int _order;
};
// Overrides no step, so it must never appear in the log or in the scene's step counts.
class NoStep final : public Logged {
    using Logged::Logged;
};
class UpdateOnly final : public Logged {
    using Logged::Logged;
    void Update() override { Write("update"); }
};
class FixedAndLate final : public Logged {
    using Logged::Logged;
    void FixedUpdate() override { Write("fixed"); }
    void LateUpdate() override { Write("late"); }
};
class EveryStep final : public Logged {
    using Logged::Logged;
    void FixedUpdate() override { Write("fixed"); }
    void Update() override { Write("update"); }
    void LateUpdate() override { Write("late"); }
};

// One bit for each step, so a component's steps combine into a mask: FixedAndLate is 1 | 4 = 5 and
// EveryStep is 7.
constexpr unsigned FixedBit = 1, UpdateBit = 2, LateBit = 4;

struct Made {
    std::string Name;
    int Order = 0;
    unsigned Steps = 0;
    // A handle and not a pointer, so it can still be asked whether the object lives after a frame.
    ObjectHandle Handle;
    bool Leaving = false; // destroyed at the end of the next frame
};

// What a frame should call: every live component that has the step, by order, then in the
// order they were made.
Log Expected(std::vector<Made> alive, unsigned step, const char* suffix)
{
    // Sorts its own copy, so the caller's list stays in creation order. The sort must be stable:
    // c0, c1, c2 with orders 5, 0, 0 give c1, c2, c0, and an unstable one could swap c1 and c2.
    std::stable_sort(alive.begin(), alive.end(), [](const Made& a, const Made& b) { return a.Order < b.Order; });
    Log calls;
    for (const Made& made : alive)
        if (made.Steps & step)
            calls.push_back(made.Name + suffix);
    return calls;
}

// Components made, dropped from some step lists and destroyed (some before their first frame)
// in a seeded churn: every frame calls exactly the live components with each step, in order.
TEST(SceneStepLists, ChurnOfMadeAndDestroyedComponentsKeepsEveryStepCallRight)
{
    Log log;
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    std::vector<Made> alive;
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t below) {
        // Unsigned arithmetic wraps, which the generator relies on. The low 8 bits are shifted out
        // because they repeat after short cycles; below must not be 0.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    int serial = 0;
    auto make = [&] {
        Made made;
        made.Name = "c" + std::to_string(serial++);
        made.Order = static_cast<int>(next(3)) * 5 - 5;
        SceneObject& object = scene.CreateObject(made.Name);
        switch (next(4)) {
        case 0: object.AddComponent<NoStep>(made.Name, log, made.Order); break;
        case 1: object.AddComponent<UpdateOnly>(made.Name, log, made.Order), made.Steps = UpdateBit; break;
        case 2: object.AddComponent<FixedAndLate>(made.Name, log, made.Order), made.Steps = FixedBit | LateBit; break;
        default: object.AddComponent<EveryStep>(made.Name, log, made.Order), made.Steps = 7; break;
        }
        made.Handle = object.Handle();
        return made;
    };
    // Made, awoken and destroyed within one frame: listed, and gone before their first step.
    runtime.Draw = [&] {
        for (std::uint32_t k = next(3); k-- > 0;) {
            // Never added to alive, so one call from such a component in a later frame makes the
            // log comparison fail.
            const Made made = make();
            // Brings the object to life before it is destroyed, so that it really has to be taken
            // out of the step lists again.
            scene.BirthPending();
            scene.Destroy(made.Handle);
        }
    };
    for (int frame = 0; frame < 80; ++frame) {
        SCOPED_TRACE(frame);
        for (std::uint32_t k = next(5); k-- > 0;)
            alive.push_back(make());
        scene.BirthPending();
        // The empty check also keeps next from dividing by zero. The same entry can be picked
        // twice, so Destroy may be called again on an object already leaving.
        for (std::uint32_t k = next(4); k-- > 0 && !alive.empty();) {
            Made& leaving = alive[next(static_cast<std::uint32_t>(alive.size()))];
            scene.Destroy(leaving.Handle);
            // Only marked here: a leaving component still gets its steps in the coming frame, so
            // the model has to keep it until then.
            leaving.Leaving = true;
        }

        log.clear();
        runtime.Frame(Step);
        const Log fixed = Expected(alive, FixedBit, ".fixed");
        const Log update = Expected(alive, UpdateBit, ".update");
        const Log late = Expected(alive, LateBit, ".late");
        const auto fixedCalls = std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.ends_with(".fixed"); });
        // How many fixed passes ran is read from the log: 6 fixed calls with 3 such components are
        // 2 passes. A stray seventh call still gives 2, and the comparison below then fails. With
        // no such components the division is skipped.
        const std::size_t passes = fixed.empty() ? 0 : static_cast<std::size_t>(fixedCalls) / fixed.size();
        Log expected;
        // Each pass calls the whole fixed list before the next begins, and all passes come before
        // the first update.
        for (std::size_t pass = 0; pass < passes; ++pass)
            expected.insert(expected.end(), fixed.begin(), fixed.end());
        expected.insert(expected.end(), update.begin(), update.end());
        expected.insert(expected.end(), late.begin(), late.end());
        ASSERT_EQ(log, expected);

        std::erase_if(alive, [](const Made& made) { return made.Leaving; });
        for (const Made& made : alive)
            ASSERT_TRUE(made.Handle.IsAlive()) << made.Name;
        // Only the sizes are used, hence the empty suffix. The counts match only if the leaving
        // components, and those made while drawing, are already out of the scene's lists.
        const std::array<std::size_t, 3> stepped {Expected(alive, FixedBit, "").size(), Expected(alive, UpdateBit, "").size(),
                                                  Expected(alive, LateBit, "").size()};
        ASSERT_EQ(scene.SteppedComponentCounts(), stepped) << "fixed, update, late";
    }
}

} // namespace
