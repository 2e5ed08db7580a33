/*
 * Tests three services that screens share: a pool that lends animated effects, a loader for
 * resources in the content pack, and a mapper from keys to scene objects. The effect pool is built
 * from markup and then fetched through ServiceLocator, whereas the mapper is registered by its
 * test. Much of the checking concerns what happens at the end of a loan or of an object's life.
 */
#include "support/UiTest.h"
#include "ui/shell/AnimationPool.h"
#include "ui/shell/ResourceLoader.h"
#include "ui/shell/SceneObjectMapper.h"

namespace vallowyn {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class EffectPool : public UiTest {
protected:
    GameObject& Home = Build(R"(
        <Object><AnimationPool><Animations key="Reveal">
          <Object scale="2"><Animator>
            <State name="Rest"/>
            <State name="Grow"><Track scale="0: 0, 1: 5"/></State>
          </Animator></Object>
        </Animations></AnimationPool></Object>)");
    // Home must be declared first, because building it is what makes the pool available here.
    AnimationPool& Pool = ServiceLocator::Require<AnimationPool>();
    int Callbacks = 0;
};

TEST_F(EffectPool, LendsTheSameEffectAgainInItsFirstPose) {
    AnimationItem& effect = Pool.Rent("Reveal");
    effect.Object().SetParent(&TheScene().Create("Plant"));
    effect.Play(Owner, "Grow", [&] { ++Callbacks; });
    RunSeconds(0.9);
    EXPECT_EQ(Callbacks, 0);
    RunSeconds(0.2);
    EXPECT_EQ(Callbacks, 1);

    Pool.Return("Reveal", effect);
    // The second Return must be ignored. If the effect were put back twice, two later calls to
    // Rent would hand out the same object, which the EXPECT_NE below rules out.
    Pool.Return("Reveal", effect);
    EXPECT_FALSE(effect.Object().IsActive());
    EXPECT_EQ(effect.Object().Parent(), &Home);
    EXPECT_EQ(&Pool.Rent("Reveal"), &effect);
    // The Grow track had brought the scale up to 5, so 2 shows that the pose from the markup was
    // restored.
    EXPECT_EQ(effect.Object().LocalScale().x, 2);
    EXPECT_NE(&Pool.Rent("Reveal"), &effect);
    EXPECT_THROW(Pool.Rent("Other"), std::out_of_range);
}

TEST_F(EffectPool, AnEffectThatGoesWithItsSceneStillReports) {
    Pool.Rent("Reveal").Play(Owner, "Grow", [&] { ++Callbacks; });
    // The effect is destroyed long before its one second is over, and the callback must still
    // come, once.
    Home.Destroy();
    RunFrames(2);
    EXPECT_EQ(Callbacks, 1);
    EXPECT_FALSE(ServiceLocator::IsRegistered<AnimationPool>());
}

using Resources = UiTest;

TEST_F(Resources, AreFoundInsideThePackAndNowhereElse) {
    const ResourceLoader loader(TheEngine);
    EXPECT_TRUE(loader.GetSprite(ResourceLoader::DayIconPath));
    EXPECT_TRUE(loader.TryGetObject("Shell/Swipe"));
    // Besides empty and unknown names, the paths try to leave the pack, to go up and back within
    // it, and to start at the root; the loader refuses all of them.
    for (const char* path : {"", "Nothing", "../templates/Shell/Swipe", "UI/../UI/Shell/Plus", "/etc/passwd"}) {
        EXPECT_FALSE(loader.GetSprite(path)) << path;
        EXPECT_FALSE(loader.TryGetObject(path)) << path;
    }
}

TEST_F(Resources, TheFontColorsOfTheAssetReplaceTheDefaults) {
    Templates().Define("UI/FontColor", R"(<Object><FontColorScriptable fontColorPlayerXP="#123456"/></Object>)");
    const FontColorScriptable colors = ResourceLoader(TheEngine).GetFontColorScriptable();
    EXPECT_EQ(colors.FontColorPlayerXP, "#123456");
    EXPECT_EQ(colors.FontColorDefault, "#8B6E34");
    // The colors come from a template, but reading them must not leave an instance in the scene.
    EXPECT_TRUE(TheScene().Roots().empty());
}

struct Tile final : ViewModelBase {
    static void Describe(Fields<Tile>& fields) { fields.Property("Id", &Tile::Id); }
    StringProperty Id;
};

using SceneObjects = UiTest;

TEST_F(SceneObjects, AreFoundUnderEveryKeyTheyWereBoundToAndNeverDangle) {
    SceneObjectMapper mapper;
    ServiceLocator::Register<ISceneObjectMapper>(mapper);
    mapper.Register("Fox", TheScene().Create("Old"));
    const auto tile = MakeViewModel<Tile>();
    ShowBound(tile, R"(<Box name="Tile"><RegisterToSceneObjectMapperBinding path="Id"/></Box>)");
    tile->Id.Set("Fox");
    // The tile stays registered under its earlier key too, and has taken Fox over from the object
    // named Old.
    tile->Id.Set("Owl");
    EXPECT_EQ(&mapper.Get("Fox"), &Named("Tile"));
    EXPECT_EQ(&mapper.Get<RectTransform>("Owl"), Named("Tile").Rect());
    // The key is known but the object has no such component, which is a different error from a
    // missing key.
    EXPECT_THAT([&] { mapper.Get<Label>("Owl"); }, ThrowsMessage<std::logic_error>(HasSubstr("is not of type Label")));
    EXPECT_TRUE(mapper.Unregister("Fox"));
    EXPECT_FALSE(mapper.Unregister("Fox"));

    Named("Tile").Destroy();
    RunFrames();
    EXPECT_THAT([&] { mapper.Get(""); }, ThrowsMessage<std::invalid_argument>(HasSubstr("cannot be null or empty")));
    // The key was unregistered above, so it is unknown, while Owl on the next line is still a
    // known key whose object is gone. As std::out_of_range is itself a std::logic_error, the
    // message is what tells the two apart.
    EXPECT_THAT([&] { mapper.Get("Fox"); }, ThrowsMessage<std::out_of_range>(HasSubstr("a value for key Fox")));
    EXPECT_THAT([&] { mapper.Get("Owl"); }, ThrowsMessage<std::logic_error>(HasSubstr("is not of type")));
}

} // namespace
} // namespace vallowyn
