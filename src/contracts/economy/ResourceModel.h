#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/reactive/Property.h"
#include "core/staticdata/StaticDataDefinition.h"
#include "core/tags/Tags.h"

namespace vallowyn {

// A currency or a counter.
struct ResourceDefinition : StaticDataDefinition, ITaggable {
    std::string Name;
    double StartingQty = 0;
    double MaximumQty = 0;
    float VIPGrantMultiplierPercentage = 0; // a factor; 0 or less is none
    std::string Description;
    std::string Icon;
    std::string Tags;
    std::string Context;
    std::string TopUpTitle;
    std::string TopUpDescription;
    std::string RewardBundleIcon;
    std::string RewardBundleTemplate;
    std::string PrimaryColor;
    std::string StoreItemIds; // what its top-up screen offers

    // Its own tags, then "Resource", its name and its context.
    std::vector<std::string> GetTags() const override;
    std::vector<std::string> GetStoreItemIds() const;

    static void Describe(Fields<ResourceDefinition>& fields);
};

// The player's balance of one resource. Only the resource service sets it, and each load makes new models.
struct ResourceModel : ITaggable {
    std::string Id;
    ModelProperty<double> Balance;

    std::shared_ptr<ResourceDefinition> Definition;

    std::vector<std::string> GetTags() const override { return Definition->GetTags(); }

    static void Describe(Fields<ResourceModel>& fields);
};

} // namespace vallowyn
