/*
 * Turns a currency type into a resource model, either by a tag search within the current context
 * or by the enum name as id.
 */
#include "economy/resources/SharedContextUtil.h"

#include "contracts/backend/IGameContextManager.h"
#include "contracts/economy/IResourceService.h"

namespace vallowyn {

std::shared_ptr<ResourceModel> SharedContextUtil::GetCurrency(CurrencyType currencyType) const {
    switch (currencyType) {
    case CurrencyType::R_IdleCurrency: return FindByRole("Idle");
    case CurrencyType::R_MergeCurrency: return FindByRole("Merge");
    case CurrencyType::R_AnimalCurrency: return FindByRole("Animal");
    case CurrencyType::R_HardCurrency: return FindByRole("Hard");
    default: return _resources.GetResource(EnumName(currencyType));
    }
}

std::shared_ptr<ResourceModel> SharedContextUtil::FindByRole(const std::string& roleTag) const {
    const auto matches = _resources.GetResourceByTagExpression(roleTag + "&Currency&" + _contexts.CurrentContext());
    // The first match is taken if several resources carry the tags; none gives null, which callers
    // must expect.
    return matches.empty() ? nullptr : matches.front();
}

} // namespace vallowyn
