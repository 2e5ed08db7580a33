/*
 * Takes objects and components through their life in a running engine and checks the order of
 * hooks, searches, transforms and scene loading. Witness components write each hook into Journal
 * as "name hook", and TakeJournal empties it so that the next check sees only what came after.
 * RunFrames moves the engine on, and first runs and updates wait for it. Handles tell whether an
 * object or component is still alive.
 */
#include "engine/scene/Scene.h"

#include "engine/templates/SceneLoader.h"
#include "support/EngineTest.h"
#include "support/Near.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes each of its hooks into a journal, and lets a test act from inside them.
class Witness final : public Component {
public:
    explicit Witness(std::vector<std::string>& journal) : _journal(journal) {}

    // Keyed by the hook's text as it is noted, such as "first run"; a misspelt key would simply
    // not be called.
    std::map<std::string, std::function<void()>> During;

private:
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnFirstRun() override { Note("first run"); }
    void OnUpdate(float) override { Note("update"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }

    void Note(const std::string& hook) {
        // Written before the action runs, so a hook that throws or destroys its own object is
        // still recorded. The name is read anew each time, so a renamed object shows its new name.
        _journal.push_back(Object().Name() + " " + hook);
        // Asking first keeps operator[] from adding an empty function, whose call would throw.
        if (During.contains(hook)) During[hook]();
    }

    std::vector<std::string>& _journal;
};

// Components of a small hierarchy, one of them also of an interface that lies after its first base.
struct Shape : Component {};
// Not a Component, so a search for it has to return the address of this part of a Ball, which
// differs from the address of the Ball.
struct Rolls {
    virtual ~Rolls() = default;
    int Speed = 0;
};
struct Ball final : Shape, Rolls {};
struct Brick final : Shape {};

// The journal is a base so that it outlives the engine, which destroys the witnesses.
struct WithJournal {
    std::vector<std::string> Journal;
};

// WithJournal must stay ahead of EngineTest: bases are destroyed in reverse order.
class SceneTest : protected WithJournal, public EngineTest {
protected:
    Witness& Watch(std::string name, GameObject* parent = nullptr) {
        return TheScene().Create(std::move(name), parent).AddComponent<Witness>(Journal);
    }
    std::vector<std::string> TakeJournal() { return std::exchange(Journal, {}); }
};

TEST_F(SceneTest, CreatesAndEnablesInsideInstantiationAndRunsLater) {
    Templates().Define("Pair", R"(<Object><Object name="b"/><Object name="c" active="false"/></Object>)");
    GameObject& root = Templates().Get("Pair").Instantiate(nullptr, [&](GameObject& made) {
        // Inactive objects are included so that c has a witness too; its absence from the journal
        // then shows that hooks wait for an object to be active.
        for (GameObject* object : made.Subtree(Inactive::Include)) object->AddComponent<Witness>(Journal);
    });
    // All are created before one is enabled, parents ahead of children, so an enabled hook can
    // count on its neighbours.
    EXPECT_THAT(TakeJournal(), ElementsAre("Pair(Clone) created", "b created", "Pair(Clone) enabled", "b enabled"));

    root.SetName("a");
    RunFrames();
    EXPECT_THAT(TakeJournal(), ElementsAre("a first run", "b first run", "a update", "b update"));

    root.SetActive(false);
    RunFrames();
    // Coming back enables and updates again but repeats neither created nor first run.
    root.SetActive(true);
    RunFrames();
    EXPECT_THAT(TakeJournal(),
                ElementsAre("a disabled", "b disabled", "a enabled", "b enabled", "a update", "b update"));

    root.Destroy();
    RunFrames();
    EXPECT_THAT(TakeJournal(), ElementsAre("a disabled", "b disabled", "a destroyed", "b destroyed"));
}

TEST_F(SceneTest, KeepsTheFirstRunOfWhatWasHiddenBeforeIt) {
    Witness& witness = Watch("a");
    witness.SetEnabled(false);
    RunFrames(2);
    // Drops what was noted so far; two frames have passed without a first run.
    TakeJournal();

    // However often it is switched before a frame, the first run is still owed, and comes once,
    // ahead of the first update.
    witness.SetEnabled(true);
    witness.SetEnabled(false);
    witness.SetEnabled(true);
    RunFrames();
    EXPECT_THAT(TakeJournal(), ElementsAre("a enabled", "a disabled", "a enabled", "a first run", "a update"));
}

TEST_F(SceneTest, LetsEveryHookDestroyTheObjectAbove) {
    for (const char* hook : {"created", "enabled", "first run", "update", "disabled", "destroyed"}) {
        GameObject& parent = TheScene().Create("parent");
        // Held inactive so that no hook runs before During is set, not even created.
        parent.SetActive(false);
        Witness& witness = Watch("a", &parent);
        const Handle<Witness> sibling = Watch("b", &parent);
        const Handle<GameObject> child = witness.Object();
        witness.During[hook] = [&] { parent.Destroy(); };

        parent.SetActive(true);
        RunFrames();
        // The disabled and destroyed hooks have not run yet in their rounds, so this sets them
        // off. In the other rounds the child is already gone and its handle empty.
        if (child) child->Destroy();
        RunFrames();

        EXPECT_FALSE(sibling) << hook;
        EXPECT_THAT(TheScene().Roots(), IsEmpty()) << hook;
        for (const std::string name : {"a", "b"}) {
            // The journal is kept over all rounds, so the counts must balance each time: nothing
            // is destroyed without having been created, or left enabled.
            EXPECT_EQ(std::ranges::count(Journal, name + " created"), std::ranges::count(Journal, name + " destroyed"));
            EXPECT_EQ(std::ranges::count(Journal, name + " enabled"), std::ranges::count(Journal, name + " disabled"));
        }
    }
}

TEST_F(SceneTest, EndsTheWorkOfADestroyedComponentAtOnce) {
    const Handle<Witness> witness = Watch("a");
    const Handle<GameObject> object = witness->Object();
    Event<> event;
    // Tied to the witness, so destroying it must end the subscription before the next Raise, with
    // no frame in between.
    event.Subscribe(*witness, [] { ADD_FAILURE(); });

    witness->Destroy();
    event.Raise();

    EXPECT_EQ(object->GetComponent<Witness>(), nullptr);
    EXPECT_THROW(witness->SetEnabled(true), std::runtime_error);
}

// A handle first taken to what is already destroyed, as a neighbour's hook may take one, is empty from the start.
TEST_F(SceneTest, GivesAnEmptyHandleToWhatIsAlreadyDestroyed) {
    GameObject& object = TheScene().Create("gone");
    GameObject& child = object.CreateChild("child");
    Component& component = child.AddComponent<Witness>(Journal);
    const Handle<GameObject> early = object;
    object.Destroy();

    EXPECT_FALSE(early);
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_TRUE(component.IsDestroyed());
    // Made only after the destruction, so the handle has to look at the object's state when it is
    // made and cannot rely on being told later.
    EXPECT_FALSE(Handle<GameObject>(child));
    EXPECT_FALSE(Handle<Component>(component));
}

TEST_F(SceneTest, GoesOnAfterAComponentThrows) {
    Watch("a").During["update"] = [] { throw std::runtime_error("broken wing"); };
    Watch("b");
    RunFrames();
    // The exception from a's update is caught and logged for that component alone, and b still has
    // its turn in the same frame.
    EXPECT_EQ(Journal.back(), "b update");
    EXPECT_TRUE(Logged.Saw("broken wing"));
}

TEST_F(SceneTest, DestroysAtTheEndOfTheFrameOrAfterADelay) {
    const Handle<GameObject> soon = TheScene().Create("soon");
    const Handle<GameObject> later = TheScene().Create("later");
    soon->DestroyAtEndOfFrame();
    later->DestroyAfter(0.25f);
    // The destruction is only booked; the object stays usable until the frame ends.
    EXPECT_TRUE(soon);

    RunFrames();
    EXPECT_FALSE(soon);
    // Fifteen frames in all leave it alive and the sixteenth ends it. These counts hang on the
    // frame length that RunFrames uses.
    RunFrames(14);
    EXPECT_TRUE(later);
    RunFrames();
    EXPECT_FALSE(later);
}

TEST_F(SceneTest, FindsOnlyActiveObjectsByNamePathTagAndComponent) {
    // The hidden Rake comes first in the tree, so a search that overlooked its inactive parent
    // would return the wrong one.
    Build(R"(<Object><Object name="Shed" active="false"><Object name="Rake" tag="Tool"><BoxCollider/></Object></Object>
                     <Object name="Barn"><Object name="Rake" tag="Tool"><BoxCollider/></Object></Object></Object>)");
    GameObject* rake = Named("Barn").FindChild("Rake");

    EXPECT_EQ(TheScene().Find("Rake"), rake);
    // A path starts at the name of a root object.
    EXPECT_EQ(TheScene().Find("Test(Clone)/Barn/Rake"), rake);
    EXPECT_EQ(TheScene().Find("Test(Clone)/Shed/Rake"), nullptr);
    EXPECT_THAT(TheScene().FindAllWithTag("Tool"), ElementsAre(rake));
    EXPECT_EQ(&TheScene().FindComponent<Collider>()->Object(), rake);
    EXPECT_EQ(TheScene().FindComponents<Collider>(Inactive::Include).size(), 2u);
}

// Each search answers as a cast would, whichever objects and classes were asked before.
TEST_F(SceneTest, FindsComponentsByClassAndInterfaceAsACastWould) {
    GameObject& yard = TheScene().Create("Yard");
    // Added ahead of the Ball, so it is the first Shape that a search meets.
    Brick& brick = yard.AddComponent<Brick>();
    Ball& ball = yard.AddComponent<Ball>();
    GameObject& shed = TheScene().Create("Shed", &yard);
    Ball& other = shed.AddComponent<Ball>();
    // The second round repeats the questions after others were asked, so an answer wrongly
    // remembered from another class or object would show.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(yard.GetComponent<Shape>(), &brick);
        EXPECT_EQ(yard.GetComponent<Rolls>(), static_cast<Rolls*>(&ball));
        EXPECT_EQ(shed.GetComponent<Rolls>(), static_cast<Rolls*>(&other));
        EXPECT_EQ(shed.GetComponent<Brick>(), nullptr);
        EXPECT_THAT(yard.GetComponents<Shape>(), ElementsAre(&brick, &ball));
        EXPECT_THAT(yard.GetComponentsInChildren<Rolls>(), ElementsAre(&ball, &other));
        EXPECT_EQ(shed.GetComponentInParents<Brick>(), &brick);
    }
    // Written through a real cast and read through a search: the value only arrives if both point
    // at the same part of the Ball.
    static_cast<Rolls*>(&other)->Speed = 3;
    EXPECT_EQ(shed.GetComponent<Rolls>()->Speed, 3);
}

TEST_F(SceneTest, ComposesTransformsAndCanKeepAWorldPlacement) {
    Build(
        R"(<Object><Object name="Arm" at="10 0 0" rotation="0 90 0" scale="2"><Object name="Hand" at="0 1 3"/></Object>
                     <Object name="Flat" at="0 5 0" scale="2 2 0"/></Object>)");
    GameObject& hand = Named("Hand");
    // Scale, then rotation, then offset: (0, 1, 3) doubles to (0, 2, 6), a quarter turn about y
    // makes it (6, 2, 0), and the arm's 10 gives (16, 2, 0).
    EXPECT_THAT(hand.Position(), IsNear(glm::vec3(16, 2, 0)));
    // Moving the parent must show in the child's world position at once, without a frame.
    Named("Arm").SetLocalPosition({0, 0, 0});
    EXPECT_THAT(hand.Position(), IsNear(glm::vec3(6, 2, 0)));

    // Without a parent local equals world, so the hand takes over the arm's turn and scale as its
    // own.
    hand.SetParent(nullptr, Keep::WorldPlacement);
    EXPECT_THAT(hand.LocalPosition(), IsNear(glm::vec3(6, 2, 0)));
    EXPECT_THAT(hand.LocalEulerAngles(), IsNear(glm::vec3(0, 90, 0)));
    EXPECT_THAT(hand.LocalScale(), IsNear(glm::vec3(2)));

    // (4 / 2, (7 - 5) / 2) gives (2, 1). A scale of 0 has no inverse, and z must come out as 0,
    // not as infinity.
    EXPECT_THAT(Named("Flat").InverseTransformPoint({4, 7, 9}), IsNear(glm::vec3(2, 1, 0)));
    EXPECT_THAT(EulerFromRotation(RotationFromEuler({30, -50, 70})), IsNear(glm::vec3(30, -50, 70)));
    // Arm lies below Test(Clone), so this would close a circle in the hierarchy.
    EXPECT_THROW(Named("Test(Clone)").SetParent(&Named("Arm")), std::logic_error);
}

TEST_F(SceneTest, HoldsBackALoadedSceneAndKeepsWhatIsMarked) {
    Templates().Define("Scenes/Shore", R"(<Object><Object name="Boat"><Object name="Oar"/></Object></Object>)");
    Templates().Define("Scenes/Hill", "<Object/>");
    SceneLoader& loader = TheEngine.GetSceneLoader();
    loader.Loaded.Subscribe(Owner, [&](const std::string& name) { Journal.push_back(name); });
    loader.Load("Shore");
    RunFrames();
    // Marks the boat together with its child, as the search for Boat/Oar shows at the end.
    Named("Boat").KeepAcrossSceneLoads();

    const auto load = loader.Load("Hill", SceneActivation::HeldBack);
    RunFrames(5);
    // Held back, the load stops at ReadyProgress however many frames pass, and the old scene stays
    // active.
    EXPECT_EQ(load->Progress(), SceneLoad::ReadyProgress);
    EXPECT_EQ(loader.ActiveSceneName(), "Shore");

    load->AllowActivation();
    RunFrames(2);
    EXPECT_TRUE(load->IsDone());
    EXPECT_THAT(Journal, ElementsAre("Shore", "Hill"));
    EXPECT_EQ(TheScene().Find("Shore"), nullptr);
    // The boat has outlived its scene's root, so its path now starts with its own name.
    EXPECT_NE(TheScene().Find("Boat/Oar"), nullptr);
    // An unknown scene fails in the call itself, not in a later frame.
    EXPECT_THROW(loader.Load("Nowhere"), TemplateError);
}

} // namespace
} // namespace vallowyn
