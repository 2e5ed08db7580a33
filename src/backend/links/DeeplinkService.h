#pragma once

#include "base/async/Scope.h"
#include "contracts/backend/IDeeplinkService.h"

namespace vallowyn {

class IDynamicLinkAPI;

// Takes the player where the active link leads. A link that started the game is followed once the first scene is up.
class DeeplinkService final : public Scope, public IDeeplinkService {
public:
    explicit DeeplinkService(IDynamicLinkAPI& links);

    ServiceResponse<bool> HasActiveDynamicLink() const override;
    ServiceResponse<bool> ClearActiveDynamicLink() override;
    ServiceResponse<bool> ExecuteActiveDynamicLink() override;

private:
    ServiceResponse<bool> OpenInvitation();

    IDynamicLinkAPI& _links;
    Scope _untilFirstScene{this};
};

} // namespace vallowyn
