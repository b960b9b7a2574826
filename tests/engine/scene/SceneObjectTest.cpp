/*
 * Checks scene objects through their names, their child and component lists, and the handles that
 * refer to them. Components that log their own destruction show when and in what order they go.
 * Destroy takes effect over the following frame, so the tests run one before they look at freed
 * names, slots or components. References to a destroyed object are not used after that frame;
 * handles may be.
 */
#include "engine/scene/Runtime.h"

#include "support/FrameStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Engine;
using Log = std::vector<std::string>;
constexpr double Step = VostremarTest::FrameSeconds;

// Writes its name to a shared log when it is destroyed.
class Tagged : public Component {
public:
    Tagged(std::string name, Log& log) : _name(std::move(name)), _log(&log) {}
    // A virtual destructor run, so OtherTagged logs its name once, through this base part.
    ~Tagged() override { _log->push_back(_name); }

private:
    std::string _name;
    // Not owned; the log has to outlive every component that points to it.
    Log* _log;
};
// A second type with the same behaviour, so lookups by type have something to tell apart.
class OtherTagged final : public Tagged {
    using Tagged::Tagged;
};

// Copies the child pointers into a vector, which can be compared whole, order included.
std::vector<SceneObject*> ChildrenOf(const SceneObject& object)
{
    return {object.Children().begin(), object.Children().end()};
}

TEST(SceneObject, NamesAreFoundAndChangedPerObject)
{
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& first = scene.CreateObject("Visual", &root);
    SceneObject& second = scene.CreateObject("Visual", &root);
    SceneObject& third = scene.CreateObject("a name longer than the short-string room", &root);
    EXPECT_EQ(root.FindChild("Visual"), &first) << "the first child with the name";
    EXPECT_EQ(root.FindChild("a name longer than the short-string room"), &third);
    // Only the full name matches, not a prefix; the empty text finds nothing until a child really
    // has an empty name, as happens further down.
    EXPECT_EQ(root.FindChild("Visua"), nullptr);
    EXPECT_EQ(root.FindChild(""), nullptr);

    first.SetName("Model");
    EXPECT_EQ(first.Name(), "Model");
    EXPECT_EQ(second.Name(), "Visual") << "renaming one object leaves the others with that name alone";
    EXPECT_EQ(root.FindChild("Visual"), &second);
    EXPECT_EQ(root.FindChild("Model"), &first);
    first.SetName("");
    EXPECT_EQ(first.Name(), "");
    EXPECT_EQ(root.FindChild(""), &first);
}

// Objects named with numbers in them, made and destroyed frame after frame.
TEST(SceneObject, NamesWithNumbersDoNotPileUpInTheScene)
{
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    SceneObject& keeper = scene.CreateObject("Keeper");
    scene.BirthPending();
    std::size_t largest = 0;
    for (int i = 0; i < 3000; ++i) {
        // Odd numbers go under the keeper and even ones at the top level, so both ways of leaving
        // the scene are used.
        SceneObject& made = scene.CreateObject("Sound #" + std::to_string(i), i % 2 ? &keeper : nullptr);
        scene.Destroy(made);
        runtime.Frame(Step);
        largest = std::max(largest, scene.Names().Size());
    }
    // The 3000 distinct names would all still be in the table if unused ones were never dropped.
    EXPECT_LE(largest, NameTable::KeptUnusedMinimum + 2);
    EXPECT_LE(scene.Names().InUse(), 2u) << "the keeper's, and the last freed object's kept for reuse";
    EXPECT_EQ(keeper.Name(), "Keeper");
}

// A list keeps one item in place and moves to the heap past that; it comes back in place
// when emptied. Children and components keep their order all the way.
TEST(SceneObject, ChildAndComponentListsSpillAndComeBackInPlace)
{
    // Declared before the runtime and so destroyed after it: the component still alive at the end
    // writes here from its destructor.
    Log destroyed;
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    SceneObject& parent = scene.CreateObject("parent");
    std::vector<SceneObject*> made;
    for (const char* name : {"a", "b", "c"})
        made.push_back(&scene.CreateObject(name, &parent));
    EXPECT_EQ(ChildrenOf(parent), made);
    // Taking out the middle child closes the gap without reordering the rest.
    made[1]->SetParent(nullptr);
    EXPECT_EQ(ChildrenOf(parent), (std::vector<SceneObject*> {made[0], made[2]}));
    // These two moves empty the parent's list, which must then give no child at index 0 and accept
    // a new one afterwards.
    made[0]->SetParent(made[1]);
    made[2]->SetParent(made[1]);
    EXPECT_TRUE(parent.Children().empty());
    EXPECT_EQ(parent.Child(0), nullptr);
    EXPECT_EQ(ChildrenOf(*made[1]), (std::vector<SceneObject*> {made[0], made[2]}));
    made[2]->SetParent(&parent);
    EXPECT_EQ(ChildrenOf(parent), (std::vector<SceneObject*> {made[2]}));
    EXPECT_EQ(&made[2]->GetTransform().Parent()->Object(), &parent);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1u);

    auto& one = parent.AddComponent<Tagged>("one", destroyed);
    EXPECT_EQ(parent.GetComponent<Tagged>(), &one);
    // Asking for the derived type must not return a plain Tagged.
    EXPECT_EQ(parent.GetComponent<OtherTagged>(), nullptr);
    auto& two = parent.AddComponent<OtherTagged>("two", destroyed);
    parent.AddComponent<Tagged>("three", destroyed);
    EXPECT_EQ(parent.Components().size(), 3u);
    // The list has grown from one item to three, yet the first component is still at its old
    // address and is still the first match.
    EXPECT_EQ(parent.GetComponent<Tagged>(), &one);
    EXPECT_EQ(parent.GetComponent<OtherTagged>(), &two);
    EXPECT_EQ(&parent.Components()[1]->Object(), &parent);

    scene.BirthPending();
    scene.Destroy(parent);
    runtime.Frame(Step);
    EXPECT_EQ(destroyed, (Log {"one", "two", "three"})) << "components go in attachment order";

    // Made again from the freed objects: one child and one component, in place.
    SceneObject& again = scene.CreateObject("again");
    SceneObject& child = scene.CreateObject("child", &again);
    auto& single = again.AddComponent<Tagged>("single", destroyed);
    EXPECT_EQ(ChildrenOf(again), (std::vector<SceneObject*> {&child}));
    EXPECT_EQ(again.GetComponent<Tagged>(), &single);
    EXPECT_EQ(again.Components().size(), 1u);
    EXPECT_EQ(&child.GetTransform().Object(), &child);
}

TEST(SceneObject, AHandleMadeAfterItsSlotIsReusedNamesTheNewObject)
{
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    SceneObject& old = scene.CreateObject("old");
    // Copied out while the object lives, because the reference must not be used once the frame has
    // destroyed it.
    const ObjectHandle oldHandle = old.Handle();
    scene.BirthPending();
    scene.Destroy(old);
    runtime.Frame(Step);

    SceneObject& made = scene.CreateObject("new");
    const ObjectHandle handle = made.Handle();
    // The rest depends on this: only with the same slot index do the checks below show that a
    // stale handle is refused for more than its index.
    ASSERT_EQ(handle.Slot.Index, oldHandle.Slot.Index) << "the freed slot is reused first";
    EXPECT_NE(handle, oldHandle);
    EXPECT_EQ(handle.Owner, &scene);
    EXPECT_EQ(handle.Get(), &made);
    // The packed form is resolved by the scene it came from and must lead back to the same object.
    EXPECT_EQ(scene.FromPacked(handle.Packed()), &made);
    EXPECT_EQ(oldHandle.Get(), nullptr);
    EXPECT_EQ(made.Handle(), handle) << "asked again, the same handle";

    Runtime other;
    // Refused although the handle is still alive in its own scene.
    EXPECT_EQ(other.GetScene().Get(handle), nullptr) << "a handle belongs to its own scene";
}

} // namespace
