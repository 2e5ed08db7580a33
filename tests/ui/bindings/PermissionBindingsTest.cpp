/*
 * Checks bindings that switch a button or an object by whether a feature is permitted. The model's
 * list of ids serves as the signal to look again, while the answer comes from the registered
 * permission service.
 */
#include "ui/bindings/PermissionBindings.h"

#include <string>
#include <vector>

#include "support/UiTest.h"
#include "ui/FeatureSwitches.h"

namespace vallowyn {
namespace {

struct HeldPermissions final : ViewModelBase {
    static void Describe(Fields<HeldPermissions>& fields) { fields.Property("Permissions", &HeldPermissions::Ids); }

    ViewProperty<std::vector<std::string>> Ids;
};

class PermissionBindings : public UiTest {
protected:
    // Members are constructed before the constructor's body runs, so Switches already exists when
    // it is registered, and the service is in place before a test binds its page.
    PermissionBindings() { Services().Register<IPermissionService>(Switches); }

    FeatureSwitches Switches;
    std::shared_ptr<HeldPermissions> Model = MakeViewModel<HeldPermissions>();
};

TEST_F(PermissionBindings, FollowTheirFeatureAtEachUpdateOfTheHeldList) {
    ShowBound(Model, R"(<Column>
        <Button name="Shop"><ButtonInteractablePermissionBinding path="Permissions" feature="Store"/></Button>
        <Box name="Badge"/>
        <Box name="Hint"/>
        <SetActiveSceneObjectPermissionBinding path="Permissions" feature="Store" target="Badge"/>
        <SetActiveSceneObjectPermissionBinding path="Permissions" feature="Store" target="Hint" inverted="true"/>
    </Column>)");
    const auto shown = [this] {
        return std::tuple(Get<Button>("Shop").IsInteractable(), Named("Badge").IsActive(), Named("Hint").IsActive());
    };
    EXPECT_EQ(shown(), std::tuple(false, false, true));

    // The service is asked again only when the list changes.
    Switches.On.insert(Feature::Store);
    EXPECT_EQ(shown(), std::tuple(false, false, true));
    Model->Ids.Set({"P_Store"});
    EXPECT_EQ(shown(), std::tuple(true, true, false));

    Switches.On.clear();
    // The list still holds P_Store, yet the feature is off: the service decides, not the ids. The
    // second id makes this list differ from the last one.
    Model->Ids.Set({"P_Store", "P_Other"});
    EXPECT_EQ(shown(), std::tuple(false, false, true));
}

} // namespace
} // namespace vallowyn
