#include "base/reactive/Stream.h"

namespace vallowyn {
namespace {

// A scope that owns itself until it ends, and that a Subscription can cancel.
class Connection final : public CancellableWork {
public:
    Scope Work;

private:
    void Release() override { Work.EndScope(); }
};

} // namespace

Subscription ConnectStream(const Scope& owner, const std::function<void(Scope&)>& connect) {
    auto connection = std::make_shared<Connection>();
    if (!connection->JoinScope(owner)) return {};

    owner.Adopt(connection->Work);
    connection->Work.AtScopeEnd([connection] {
        connection->Cancel();
        FrameLoop::Current().FreeAtEndOfFrame(connection);
    });
    connect(connection->Work);
    return Subscription(connection);
}

} // namespace vallowyn
