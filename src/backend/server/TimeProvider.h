#pragma once

#include "base/async/Scope.h"
#include "contracts/backend/ITimeProvider.h"

namespace vallowyn {

class IHttpDataSource;

// Corrects the game's clock when the device's is more than a minute off the server's.
class TimeProvider final : public Scope, public ITimeProvider {
public:
    explicit TimeProvider(IHttpDataSource& httpDataSource) : _httpDataSource(httpDataSource) {}

    Task<> UpdateTime() override;

private:
    IHttpDataSource& _httpDataSource;
};

} // namespace vallowyn
