/*
 * Checks registration and lookup of services by type, in the ServiceLocator and in the
 * application's ServiceContainer. The two keep separate tables, so the same interface can be
 * registered in both, and Resolve and Require look it up for callers. The services live on the
 * test's stack and the registries only point to them.
 */
#include "core/services/ServiceLocator.h"

#include "core/services/ServiceInterfaces.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using testing::ThrowsMessage;
using Registries = LoopTest;

// Its interface is not its first base, so the two have different addresses.
struct Clock final : Scope, ITickable {
    void Tick(float deltaTime) override { Time += deltaTime; }
    float Time = 0;
};

TEST_F(Registries, AServiceIsFoundOnlyUnderItsKeyAndOnlyWhereItWasRegistered) {
    Clock clock;
    ITickable& tickable = ServiceLocator::Register<ITickable>(clock);
    EXPECT_EQ(ServiceLocator::Get<ITickable>(), &clock);
    // The key is the type named at registration, so the object's own class finds nothing.
    EXPECT_EQ(ServiceLocator::Get<Clock>(), nullptr);
    EXPECT_THAT([] { Require<ITickable>(); }, ThrowsMessage<std::logic_error>("No ITickable is registered."));

    ServiceLocator::Unregister<ITickable>();
    // Without a named type the key is the object's actual class, Clock, not the type of the
    // reference. The pointer must also be adjusted from the ITickable base to the start of the
    // Clock.
    ServiceLocator::Register(tickable);
    EXPECT_EQ(ServiceLocator::Get<Clock>(), &clock);
    EXPECT_FALSE(ServiceLocator::IsRegistered<ITickable>());
}

TEST_F(Registries, AKeyIsTakenUntilItIsClearedOrReplaced) {
    Clock first;
    Clock second;
    ServiceLocator::Register<ITickable>(first);
    ServiceContainer::Application().Register<ITickable>(first);
    EXPECT_THAT([&] { ServiceLocator::Register<ITickable>(second); },
                ThrowsMessage<std::logic_error>("Instance is already registered"));
    // The refused registration leaves the first service in place.
    EXPECT_EQ(ServiceLocator::Get<ITickable>(), &first);

    ServiceLocator::Clear();
    EXPECT_NO_THROW(ServiceLocator::Register<ITickable>(second));
    // The locator now holds second, yet Resolve answers with the application's first. Clearing the
    // locator did not touch the application container.
    EXPECT_EQ(Resolve<ITickable>(), &first);
    // Replace takes over a key that is in use, where Register would throw.
    ServiceContainer::Application().Replace<ITickable>(second);
    EXPECT_EQ(Resolve<ITickable>(), &second);
}

} // namespace
} // namespace vallowyn
