#pragma once

#include <memory>
#include <string>

#include "base/async/Scope.h"
#include "contracts/economy/ISharedContextUtil.h"

namespace vallowyn {

class IGameContextManager;
class IResourceService;

// Finds currencies: those that each context has its own of by their tags, and the others by their id.
class SharedContextUtil final : public Scope, public ISharedContextUtil {
public:
    SharedContextUtil(IResourceService& resources, IGameContextManager& contexts)
        : _resources(resources), _contexts(contexts) {}

    std::shared_ptr<ResourceModel> GetCurrency(CurrencyType currencyType) const override;

private:
    std::shared_ptr<ResourceModel> FindByRole(const std::string& roleTag) const;

    IResourceService& _resources;
    IGameContextManager& _contexts;
};

} // namespace vallowyn
