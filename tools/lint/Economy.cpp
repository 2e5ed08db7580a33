// The economy: currencies, rarities, reward boxes, the store and the timings that pay out.
#include <algorithm>
#include <map>
#include <set>

#include "contracts/animals/AnimalDefinitions.h"
#include "contracts/economy/AdWatchModel.h"
#include "contracts/economy/CostOverrideModel.h"
#include "contracts/economy/IAPDefinition.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/economy/StoreDefinitions.h"
#include "contracts/economy/VIPModel.h"
#include "contracts/island/GeneratorDefinitions.h"
#include "contracts/island/PlantableDefinitions.h"
#include "contracts/merge/MergeDefinitions.h"
#include "core/helpers/DataHelper.h"
#include "core/rewards/RewardLists.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/ConfigurationDefinition.h"
#include "lint/Checks.h"

namespace vallowyn::lint {
namespace {

// The ids that CheckRarities walks through. A pack may define further rarities, but the rules
// below are applied to these alone, so a new rarity that needs the same rows has to be added here.
constexpr std::string_view Rarities[] = {"RR_Common", "RR_Special"};
// Compared with the beginning of a theme's template path and also printed in the finding, so the
// rule and its message change together.
constexpr std::string_view ChestModels = "Prefabs/ChestModels/";

// A reward that the game reads as one entry.
template <class T>
void RequireOneEntry(Report& report, const T& definition, std::string_view member, const RewardString& reward) {
    // An empty reward has no entries and passes: "none" is a valid value here, and the callers
    // need no test of their own before calling.
    if (RewardLists::EntriesOf(reward).size() <= 1) return;
    report.On(definition, member, "this reward has one entry: the game reads only one, and drops the rest");
}

// Starts from the currency enum and not from the sheet, so a currency that the sheet lacks
// altogether is found too. The resource ids in the sheet must therefore equal the enum names.
void CheckCurrencies(Report& report) {
    const PackContext& context = report.Context();
    const auto resources = context.Data->GetDefinitions<ResourceDefinition>();
    for (const CurrencyType currency : EnumValues<CurrencyType>()) {
        const auto resource = resources.ValueOr(EnumName(currency));
        // A missing currency gives one finding about the sheet, as there is no row to point at.
        // The continue also keeps the lines below from dereferencing null.
        if (!resource) {
            report.OnSheet<ResourceDefinition>(fmt::format("the currency {} exists in every context", currency));
            continue;
        }
        // There is no continue here: a currency with a bad maximum still has its tags checked, so
        // one run reports both mistakes.
        if (resource->MaximumQty <= 0) {
            report.On(*resource, "maximum_qty", "a currency's maximum is above 0: 0 blocks every grant of it");
        }
        // This currency has a tag rule of its own, and the continue keeps it out of the general
        // rule below.
        if (currency == CurrencyType::R_TovrelPoints) {
            if (!HasTag(*resource, "Tovrel")) report.On(*resource, "Tags", "tree points carry the tag \"Tovrel\"");
            continue;
        }
        // Only these four need both tags. Any other currency in the enum has to exist with a
        // maximum above 0, and its tags are not looked at.
        const bool needsTags = currency == CurrencyType::R_IdleCurrency || currency == CurrencyType::R_MergeCurrency ||
                               currency == CurrencyType::R_AnimalCurrency || currency == CurrencyType::R_HardCurrency;
        // The second tag is the key of the context being checked, so the same currency needs a
        // different tag in each context, and a row copied from another context unchanged is
        // reported.
        if (needsTags && (!HasTag(*resource, "Currency") || !HasTag(*resource, context.Key))) {
            report.On(*resource, "Tags",
                      fmt::format("this currency carries \"Currency\" and the context key \"{}\", by which the top "
                                  "bar and the rewards find it",
                                  context.Key));
        }
    }
}

// Balances are kept across contexts, so a resource that one context lacks is dropped from the save.
void CheckResourcesEverywhere(Report& report, const Pack& pack) {
    // Runs once for each context's report and looks one way only: what the others have and this
    // one lacks. The opposite gap comes up when the other context has its turn. Contexts that are
    // not playable neither need the resources nor demand them.
    const PackContext& context = report.Context();
    if (!context.IsPlayable()) return;
    const auto own = context.Data->GetDefinitions<ResourceDefinition>();
    // The context itself is in this list too, which is harmless, since it holds all of its own
    // resources. A resource missing here but present in two other playable contexts gives two
    // findings, one naming each.
    for (const PackContext& other : pack.Contexts) {
        if (!other.IsPlayable()) continue;
        for (const auto& [id, resource] : other.Data->GetDefinitions<ResourceDefinition>()) {
            if (own.contains(id)) continue;
            report.OnSheet<ResourceDefinition>(
                fmt::format("every context defines every resource: \"{}\" of {} is missing here, and would be "
                            "dropped from the save",
                            id, other.Key));
        }
    }
}

// Joins three sheets by rarity id: the rarity's own row, its activation and its animal level
// table. The definitions are looked up once before the loop, and each id is then tested against
// all three.
void CheckRarities(Report& report) {
    const PackContext& context = report.Context();
    const auto rarities = context.Data->GetDefinitions<RarityDefinition>();
    const auto levels = context.Data->GetDefinitions<AnimalLevelDefinition>();
    const auto activations = context.Rows<PlantableActivationDefinition>();
    for (const std::string_view id : Rarities) {
        const auto rarity = rarities.ValueOr(id);
        // Without the rarity itself, findings about its activation and levels would only repeat
        // the same gap, so the id is left at one finding.
        if (!rarity) {
            report.OnSheet<RarityDefinition>(fmt::format("the rarity {} exists; the game falls back on it", id));
            continue;
        }
        if (rarity->DonationStackSize <= 0) {
            report.On(*rarity, "DonationStackSize", "a rarity has a donation stack size above 0");
        }
        // Just the first activation row is asked, so activations placed in a second row do not
        // satisfy this rule. The test for an empty sheet must come first, because front() on an
        // empty list is undefined.
        if (activations.empty() || !activations.front()->GetActivationByRarityId(id)) {
            report.OnSheet<PlantableActivationDefinition>(
                fmt::format("the rarity {} has an activation row, or its plantables never wake", id));
        }
        if (!levels.contains(id)) {
            report.OnSheet<AnimalLevelDefinition>(
                fmt::format("the rarity {} has an animal level table, or its animals cannot level", id));
        }
    }
}

// Boxes hold tables and pools that may hold boxes: a cycle opens for ever.
void CheckRewardBoxes(Report& report) {
    // Works in two passes. The first reports broken links and notes in holds which boxes and
    // tables can give other boxes or tables. The second walks that graph from every entry to see
    // whether it comes back to itself.
    const PackContext& context = report.Context();
    const auto boxes = context.Data->GetDefinitions<RewardBoxDefinition>();
    const auto items = context.Data->GetDefinitions<RewardBoxItemDefinition>();
    const auto themes = context.Data->GetDefinitions<RewardBoxThemeDefinition>();
    const auto tables = context.Data->GetDefinitions<LootTableDefinition>();
    if (boxes.empty()) report.OnSheet<RewardBoxDefinition>("there is at least one reward box");
    // The chest that drops for a box, and whose sounds play, is its theme's; the pictures are checked with the rest.
    for (const auto& [id, theme] : themes) {
        // A plain prefix test: it proves that the path lies in the chest folder, not that a
        // template exists there. An empty path fails it as well.
        if (theme->RewardBoxTemplatePath.starts_with(ChestModels)) continue;
        report.On(*theme, "reward_box_template_path",
                  fmt::format("a box theme names its chest, a template of {}: without one its boxes drop the "
                              "wooden chest and play its sounds",
                              ChestModels));
    }

    // What each box and table may hand out, as "kind:id".
    std::map<std::string, std::vector<std::string>> holds;
    // The key gets a "box:" prefix, and tables below get "table:", because a box and a table may
    // share an id and would otherwise be merged into one node of the graph.
    for (const auto& [id, box] : boxes) {
        if (!themes.contains(box->ThemeId)) {
            report.On(*box, "ThemeId", "every box has a theme, or opening it shows nothing");
        }
        // The item ids are one comma-separated string, so each is resolved by itself. An unknown
        // id is reported and adds no edge, and the remaining ids of the box are still followed.
        for (const std::string& itemId : DataHelper::ParseCommaSeparated(box->RewardBoxItemIds)) {
            const auto item = items.ValueOr(itemId);
            if (!item) {
                report.On(*box, "RewardBoxItemIds", fmt::format("the box item \"{}\" does not exist", itemId));
            } else if (item->RewardType == RewardType::RewardBox || item->RewardType == RewardType::LootTable) {
                // Other reward types open nothing further, so they are left out of the graph. The
                // edge is written with the type's formatted name, such as "RewardBox:b1", and the
                // key function below depends on that spelling.
                holds["box:" + id].push_back(fmt::format("{}:{}", item->RewardType, item->RewardId));
            }
        }
    }
    // Tables are added even if no box refers to them, so a cycle made of tables alone is found
    // too.
    for (const auto& [id, table] : tables) {
        for (const auto& row : table->Items) {
            if (row->RewardType == RewardType::RewardBox || row->RewardType == RewardType::LootTable) {
                holds["table:" + id].push_back(fmt::format("{}:{}", row->RewardType, row->RewardId));
            }
        }
    }
    // Turns an edge into the key of the node it leads to: "RewardBox:b1" becomes "box:b1" and
    // "LootTable:t1" becomes "table:t1". Both prefixes are 10 characters long with their colon,
    // and any reference that is not a box is taken for a table, so a third kind of edge would need
    // a branch here.
    const auto key = [](const std::string& reference) {
        return reference.starts_with("RewardBox:") ? "box:" + reference.substr(10) : "table:" + reference.substr(10);
    };
    // Suppose box b1 holds table t1, which holds b1. From "box:b1" the walk takes "LootTable:t1",
    // then "RewardBox:b1", whose key equals the start, and b1 is reported. Starting from
    // "table:t1" reports t1 as well, so every member of a cycle is named. A box that merely leads
    // into the cycle is not reported.
    for (const auto& [start, next] : holds) {
        std::set<std::string> seen{start};
        // A copy, because the walk uses it up as a stack while holds must stay intact for the
        // later starts.
        std::vector<std::string> open = next;
        while (!open.empty()) {
            const std::string at = key(open.back());
            open.pop_back();
            // This test has to come before the one on seen: the start is in seen from the outset,
            // so in the other order a return to it would be passed over as already visited.
            if (at == start) {
                // Cuts at the first colon, which belongs to the prefix, so an id that contains a
                // colon itself comes out whole.
                const std::string id = start.substr(start.find(':') + 1);
                if (start.starts_with("box:")) {
                    // The dereference relies on how holds was filled: its keys come from the loops
                    // over these same boxes and tables, so the lookup finds the definition. The
                    // empty member name places the finding on the definition as a whole.
                    report.On(*boxes.ValueOr(id), "", "boxes, tables and pools form no cycle: this box holds itself");
                } else {
                    report.On(*tables.ValueOr(id), "",
                              "boxes, tables and pools form no cycle: this table holds itself");
                }
                break;
            }
            // Each node is expanded once. Without this, a walk that enters a cycle not containing
            // its start would never end, and a table reached by many routes would be walked again
            // for each.
            if (!seen.insert(at).second) continue;
            // A reference to something that holds no boxes or tables, or that does not exist, has
            // no entry in holds. It gives null here, and that branch of the walk ends.
            if (const auto* more = [&]() -> const std::vector<std::string>* {
                    const auto found = holds.find(at);
                    return found == holds.end() ? nullptr : &found->second;
                }()) {
                open.insert(open.end(), more->begin(), more->end());
            }
        }
    }
}

// Gathers the reward fields to which the one-entry rule applies. CheckMarketPrices turns
// SellReward and PurchaseCost into a single Reward, so its sums mean something only for fields
// that keep this rule.
void CheckSingleEntries(Report& report) {
    const PackContext& context = report.Context();
    for (const auto& object : context.Rows<MergeObjectDefinition>()) {
        RequireOneEntry(report, *object, "SellReward", object->SellReward);
        RequireOneEntry(report, *object, "SplitCost", object->SplitCost);
        RequireOneEntry(report, *object, "PurchaseCost", object->PurchaseCost);
    }
    for (const auto& generator : context.Rows<GeneratorDefinition>()) {
        RequireOneEntry(report, *generator, "RewardString", generator->RewardString);
    }
    // The ad configuration is optional here: a context without one has nothing to check. The
    // milestone count sits inside the same test because it is read from that definition.
    if (const auto ads = context.Data->GetDefinition<AdWatchConfigurationDefinition>()) {
        RequireOneEntry(report, *ads, "ad_hoc_reward", ads->AdHocAdReward);
        RequireOneEntry(report, *ads, "ad_hoc_vip_reward", ads->AdHocAdVIPReward);
        if (ads->AdMilestoneCount <= 0) {
            report.On(*ads, "AdMilestoneCount", "the ad milestone count is above 0; the game divides by it");
        }
    }
}

// The market sells merge objects for its currency, and the board buys them back: no object sells for more than the
// market asks for it, nor the object that two bought ones make, under the pass as without it (the pass takes its
// discount off the price and raises the sale), or a player buys and sells for a gain without end.
void CheckMarketPrices(Report& report) {
    const PackContext& context = report.Context();
    double discount = 1;
    for (const auto& category : context.Rows<StoreCategoryDefinition>()) {
        if (category->ContentType == RewardType::MergeObject && category->VIPDiscountPercentage > 0)
            discount = std::min(discount, static_cast<double>(category->VIPDiscountPercentage));
    }
    const auto resources = context.Data->GetDefinitions<ResourceDefinition>();
    const auto objects = context.Data->GetDefinitions<MergeObjectDefinition>();
    // What the object sells for in this currency at most, under the pass.
    const auto saleIn = [&](const MergeObjectDefinition& object, const std::string& currency) {
        // A sale in another currency counts as 0, since it cannot be set against this price. That
        // 0 is never above a price of 0 or more, so such objects raise no finding.
        const Reward sale = object.SellReward.ToReward();
        if (sale.Type != RewardType::Resource || sale.Id != currency) return 0.0;
        const auto resource = resources.ValueOr(currency);
        // The raise never falls below 1, so a multiplier left at 0 does not make the sale look
        // worthless. A sale of 10 with a multiplier of 1.5 counts as 15, and with 0 it stays 10.
        const double raise = resource ? std::max(1.0, static_cast<double>(resource->VIPGrantMultiplierPercentage)) : 1;
        return sale.Quantity * raise;
    };
    for (const auto& object : context.Rows<MergeObjectDefinition>()) {
        // An object without a purchase cost is not sold by the market, and a cost that is not a
        // resource cannot be compared with a sale in one, so both are passed over.
        if (object->PurchaseCost.IsEmpty()) continue;
        const Reward price = object->PurchaseCost.ToReward();
        if (price.Type != RewardType::Resource) continue;
        const double paid = price.Quantity * discount;
        // Breaking even is allowed, as it gives no gain. With no discount and no raise, an object
        // bought for 10 may sell for 10, while a sale of 11 is reported.
        if (const double sale = saleIn(*object, price.Id); sale > paid) {
            report.On(*object, "PurchaseCost",
                      fmt::format("the market asks {:.4g} under the pass, and the object sells for {:.4g}: a purchase "
                                  "sold again gains",
                                  paid, sale));
        }
        // Looks one merge ahead. With no discount and no raise, two objects at 10 cost 20, so a
        // result that sells for 20 passes and one that sells for 25 is reported. An object that
        // becomes nothing, or names an unknown object, gives null and is skipped.
        const auto next = object->Becomes.empty() ? nullptr : objects.ValueOr(object->Becomes);
        if (next && saleIn(*next, price.Id) > 2 * paid) {
            report.On(
                *object, "PurchaseCost",
                fmt::format("two bought cost {:.4g} under the pass, and {} that they make sells for {:.4g}: a merge "
                            "of purchases sold again gains",
                            2 * paid, next->Id, saleIn(*next, price.Id)));
        }
    }
}

// Whether buying the item grants some of the resource.
bool Sells(const StoreItemDefinition& item, const std::string& resource) {
    // The action matters as well as the type: an entry that names the resource under another
    // action than Grant does not count, nor does a grant of 0. One fitting entry is enough,
    // whatever else the item holds.
    return std::ranges::any_of(item.Reward.ToList(), [&](const Reward& reward) {
        return reward.Action == RewardAction::Grant && reward.Type == RewardType::Resource && reward.Id == resource &&
               reward.Quantity > 0;
    });
}

void CheckTimings(Report& report) {
    const auto config = report.Context().Data->GetDefinition<ConfigurationDefinition>();
    if (!config) return;
    // Each value is tested by itself, so one run reports every timing that is 0 or below. The
    // reason passed in completes the message and should say what the game does with such a value.
    const auto require = [&](std::string_view member, double value, std::string_view why) {
        if (value <= 0) report.On(*config, member, fmt::format("this is above 0: {}", why));
    };
    require("TimeUntilMergeHintInSeconds", config->TimeUntilMergeHintInSeconds, "hints would show at once, always");
    require("DayNightCycleDurationInSeconds", config->DayNightCycleDurationInSeconds, "a day of no length never ends");
    require("MergeCloneDurationInSeconds", config->MergeCloneDurationInSeconds, "clones would come without pause");
}

// The pass's page shows the box that comes with a bought pass, and the purchase grants what the pass's item gives: the
// item gives that box, or the page promises what never comes.
void CheckVipInstantReward(Report& report) {
    const PackContext& context = report.Context();
    const auto vip = context.Data->GetDefinition<VIPConfigurationDefinition>();
    // With no pass configured, or no box promised, the page has nothing to break its word on.
    if (!vip || vip->InstantRewardBox.IsEmpty()) return;
    const auto lists = context.Data->GetDefinitions<StoreItemsDefinition>();
    for (const auto& category : context.Rows<StoreCategoryDefinition>()) {
        if (category->ContentType != RewardType::VIP) continue;
        const auto items = lists.ValueOr(category->Id);
        // Only the first category of this type and the first item in its list are taken for the
        // pass. This return and the one at the end of the loop body leave the function, so further
        // categories of the type are not compared.
        if (!items || items->Items.empty()) return;
        const std::vector<Reward> gives = RewardLists::EntriesOf(items->Items.front()->Reward);
        for (const Reward& promised : RewardLists::EntriesOf(vip->InstantRewardBox)) {
            // A single entry has to cover the whole promise, as quantities are not added up. If
            // the page promises 2 of a box, an entry of 3 passes, but two entries of 1 each are
            // reported.
            const bool given = std::ranges::any_of(gives, [&](const Reward& reward) {
                return reward.Type == promised.Type && reward.Id == promised.Id && reward.Quantity >= promised.Quantity;
            });
            if (given) continue;
            report.OnRow(*items, 0, "reward",
                         fmt::format("the pass's page promises {} at once with a bought pass, and the pass's item "
                                     "does not give it",
                                     RewardString::FromReward(promised).ToString()));
        }
        return;
    }
}

// The chests of the store are told apart by their cards alone, which show the name of the box and its theme's
// picture: two cards alike at two prices leave the player unable to tell which they buy.
void CheckChestCards(Report& report) {
    const PackContext& context = report.Context();
    const auto texts = Texts(context);
    const auto boxes = context.Data->GetDefinitions<RewardBoxDefinition>();
    const auto themes = context.Data->GetDefinitions<RewardBoxThemeDefinition>();
    const auto itemThemes = context.Data->GetDefinitions<StoreItemThemeDefinition>();
    for (const auto& items : context.Rows<StoreItemsDefinition>()) {
        // Items lists are keyed by category, so this id picks out the one list whose cards show
        // chests.
        if (items->Id != EnumName(StoreCategoryID::SC_Gacha)) continue;
        std::map<std::string, std::string> names;    // a card's title, and the first item that shows it
        std::map<std::string, std::string> pictures; // likewise its picture, closed and open
        for (std::size_t i = 0; i < items->Items.size(); ++i) {
            const StoreItemDefinition& item = *items->Items[i];
            const auto rewards = item.Reward.ToList();
            // The first box among the rewards stands for the card. Items that give no box, or one
            // that does not exist, have no card to compare and are skipped.
            const auto given = std::ranges::find(rewards, RewardType::RewardBox, &Reward::Type);
            if (given == rewards.end()) continue;
            const auto box = boxes.find(given->Id);
            if (box == boxes.end()) continue;
            // The box's name is a key into the texts. Comparing the resolved text catches two
            // different keys that read the same to the player. A key with no text is compared as
            // it stands.
            const auto text = texts.find(box->second->Name);
            const std::string name = text == texts.end() ? box->second->Name : text->second;
            std::string picture;
            if (const auto theme = themes.find(box->second->ThemeId); theme != themes.end()) {
                picture = theme->second->ClosedIconReward + " / " + theme->second->OpenIconReward;
            }
            // An override on the item's theme replaces the picture taken from the box's theme, so
            // it is applied after it. Two items that give the same box may thus still show
            // different pictures.
            if (const auto theme = itemThemes.find(item.StoreItemThemeId);
                theme != itemThemes.end() && !theme->second->StoreCardImageOverride.empty()) {
                picture = theme->second->StoreCardImageOverride;
            }
            // emplace leaves the first holder of a title in place, so a third chest with the same
            // title is also reported against the first.
            if (const auto [first, isNew] = names.emplace(name, item.Id); !isNew) {
                report.OnRow(*items, i, "reward",
                             fmt::format("its card is titled \"{}\", as {}'s is: a player cannot tell the two chests "
                                         "apart, so give each box a name of its own",
                                         name, first->second));
            }
            // With neither a box theme nor an override there is no picture to compare, and without
            // this test two such cards would be reported as alike.
            if (picture.empty()) continue;
            if (const auto [first, isNew] = pictures.emplace(picture, item.Id); !isNew) {
                report.OnRow(*items, i, "reward",
                             fmt::format("its card shows the picture {}, as {}'s does: a player cannot tell the two "
                                         "chests apart, so give each box a theme of its own",
                                         picture, first->second));
            }
        }
    }
}

// A box that the store sells shows the picture of its own theme, which is the box that the reward flow then opens. An
// item's theme may put another picture in its place (a bundle's picture for a reward, a chest card's own picture);
// one that is not among the box's own pictures shows one box and gives another.
void CheckPicturesOfBoxesSold(Report& report) {
    const PackContext& context = report.Context();
    const auto boxes = context.Data->GetDefinitions<RewardBoxDefinition>();
    const auto themes = context.Data->GetDefinitions<RewardBoxThemeDefinition>();
    const auto itemThemes = context.Data->GetDefinitions<StoreItemThemeDefinition>();
    // Accepts any of the six pictures of the box's theme, closed or open and in each size, because
    // different places in the store may show different ones.
    const auto isPictureOf = [&](const std::string& picture, const std::string& boxId) {
        const auto box = boxes.ValueOr(boxId);
        const auto theme = box ? themes.ValueOr(box->ThemeId) : nullptr;
        if (!theme) return true; // a box without a theme is refused on its own
        for (const std::string* own : {&theme->ClosedIconSmall, &theme->ClosedIconLarge, &theme->ClosedIconReward,
                                       &theme->OpenIconSmall, &theme->OpenIconLarge, &theme->OpenIconReward})
            if (*own == picture) return true;
        return false;
    };
    for (const auto& items : context.Rows<StoreItemsDefinition>()) {
        for (std::size_t i = 0; i < items->Items.size(); ++i) {
            const StoreItemDefinition& item = *items->Items[i];
            const auto theme = itemThemes.ValueOr(item.StoreItemThemeId);
            if (!theme) continue;
            const auto mapping = theme->GetRewardStoreImageMapping();
            const auto rewards = item.Reward.ToList();
            for (const Reward& reward : rewards) {
                if (reward.Type != RewardType::RewardBox) continue;
                // An item's theme may map a picture to each reward id. An empty result means that
                // nothing is put in the box's place, so there is nothing to compare.
                const std::string mapped = mapping.ValueOr(reward.Id);
                if (mapped.empty() || isPictureOf(mapped, reward.Id)) continue;
                report.OnRow(*items, i, "store_item_theme_id",
                             fmt::format("its theme shows {} for the box {}, which is none of that box's pictures: "
                                         "the item would show one box and give another",
                                         mapped, reward.Id));
            }
            // The override belongs to the card and not to one reward, so it is compared with the
            // first box alone, and only in the chest category. The test for end() comes before
            // chest->Id is read, and that order must stay.
            const auto chest = std::ranges::find(rewards, RewardType::RewardBox, &Reward::Type);
            if (items->Id != EnumName(StoreCategoryID::SC_Gacha) || chest == rewards.end() ||
                theme->StoreCardImageOverride.empty() || isPictureOf(theme->StoreCardImageOverride, chest->Id))
                continue;
            report.OnRow(*items, i, "store_item_theme_id",
                         fmt::format("its card shows {}, which is none of the pictures of the box {} that it gives: "
                                     "the card would show one box and give another",
                                     theme->StoreCardImageOverride, chest->Id));
        }
    }
}

} // namespace

// Each check reads the pack afresh and leaves its findings in the report, and none uses another's
// result, so their order affects only the order of findings. The whole pack is passed on to the
// one check that compares contexts.
void CheckEconomy(Report& report, const Pack& pack) {
    CheckCurrencies(report);
    CheckResourcesEverywhere(report, pack);
    CheckRarities(report);
    CheckRewardBoxes(report);
    CheckSingleEntries(report);
    CheckMarketPrices(report);
    CheckTimings(report);
}

// Goes from categories to items and then to the places that name items by id. The map of item ids
// is filled midway, and the checks of currencies and ad items after it need it complete.
void CheckStore(Report& report) {
    const PackContext& context = report.Context();
    const auto categories = context.Data->GetDefinitions<StoreCategoryDefinition>();
    const auto products = context.Data->GetDefinitions<IAPDefinition>();
    for (const StoreCategoryID id : EnumValues<StoreCategoryID>()) {
        // SC_Default is left out because no row is asked of it. Every other value of the enum
        // needs a category whose id is the enum name.
        if (id == StoreCategoryID::SC_Default || categories.contains(EnumName(id))) continue;
        report.OnSheet<StoreCategoryDefinition>(fmt::format("the store has the category {}, which screens open", id));
    }
    for (const auto& [id, category] : categories) {
        if (category->ContentStyle == StoreContentStyle::PlayerNeeds && category->IntervalInMinutes <= 0) {
            report.On(*category, "IntervalInMinutes", "a player-needs category has a refresh interval above 0");
        }
        if (category->VIPDiscountPercentage > 1) {
            report.On(*category, "VIPDiscountPercentage", "a percentage is a factor: 0.2 is a fifth off");
        }
    }

    // An ad claims a chest early only while its interval runs, and its card shows the ad in place of a price.
    const auto overrides = context.Data->GetDefinition<CostOverrideDefinition>();
    // Empty when the context has no cost overrides. Hence the last loop over these ids can
    // dereference overrides: it runs only if they came from there.
    const std::vector<std::string> adItems = overrides ? overrides->GetStoreItemIds() : std::vector<std::string>{};
    for (const auto& items : context.Rows<StoreItemsDefinition>()) {
        if (items->Id != EnumName(StoreCategoryID::SC_Gacha)) continue;
        for (std::size_t i = 0; i < items->Items.size(); ++i) {
            const StoreItemDefinition& item = *items->Items[i];
            if (std::ranges::find(adItems, item.Id) == adItems.end()) continue;
            // Either kind of wait will do, a number of hours or a reset with the day-night cycle,
            // so the finding comes only when both are absent.
            if (item.MinPurchaseIntervalInHours <= 0 && !item.ResetOnDayNightCycleChange) {
                report.OnRow(*items, i, "min_purchase_interval_in_hours",
                             "an ad claims a free chest before its interval ends; without one the ad never appears");
            }
            if (!item.BaseCost.IsEmpty()) {
                report.OnRow(*items, i, "cost",
                             "a chest that an ad may claim is free: its card shows the ad where a price would be, and "
                             "the ad's button would pay the price");
            }
        }
    }

    CheckChestCards(report);
    CheckPicturesOfBoxesSold(report);

    // Holds plain pointers into the item lists and owns nothing, so it is for use within this
    // call, while the context's data keeps those definitions alive.
    std::map<std::string, const StoreItemDefinition*> itemIds;
    for (const auto& items : context.Rows<StoreItemsDefinition>()) {
        for (std::size_t i = 0; i < items->Items.size(); ++i) {
            const StoreItemDefinition& item = *items->Items[i];
            // The first item with an id stays in the map and each later one is reported. The
            // currency check below then judges a repeated id by its first item.
            if (!itemIds.emplace(item.Id, &item).second) {
                report.OnRow(*items, i, "Id", "store item ids are unique across categories; a purchase finds one");
            }
            if (!item.BaseCost.IsEmpty()) {
                for (const Reward& cost : item.BaseCost.ToList()) {
                    // Real-money entries are exempt, because their price comes from the product
                    // and not from the quantity. They are held instead to the rule that follows,
                    // that the product exists.
                    if (cost.Quantity <= 0 && cost.Type != RewardType::IAP) {
                        report.OnRow(*items, i, "cost", "no price is 0; leave the cost empty for a free item");
                    }
                    if (cost.Type == RewardType::IAP && !products.contains(cost.Id)) {
                        report.OnRow(*items, i, "cost",
                                     fmt::format("a real-money cost has a product; \"{}\" has none", cost.Id));
                    }
                }
            }
            // Entries are counted, not quantities: one entry of 500 is one reward. In the bundle
            // category a count of 1 or 6 is reported, while 2 and 5 pass.
            const std::size_t rewards = RewardLists::EntriesOf(item.Reward).size();
            if (items->Id == EnumName(StoreCategoryID::SC_Bundles) && (rewards < 2 || rewards > 5)) {
                report.OnRow(*items, i, "Reward", "a bundle holds two to five rewards, as its card shows");
            }
        }
    }

    // A currency's chip and top-up offer the items that it names, and find them by id.
    for (const auto& resource : context.Rows<ResourceDefinition>()) {
        for (const std::string& id : resource->GetStoreItemIds()) {
            const auto item = itemIds.find(id);
            if (item == itemIds.end()) {
                report.On(*resource, "store_item_ids",
                          fmt::format("the store item \"{}\" does not exist, so this currency's chip and top-up never "
                                      "offer it",
                                      id));
            } else if (!Sells(*item->second, resource->Id)) {
                report.On(*resource, "store_item_ids",
                          fmt::format("the store item \"{}\" gives none of this currency, yet its chip and top-up "
                                      "offer it as the way to buy more",
                                      id));
            }
        }
    }
    // Searches the items of all categories, whereas the ad rules further up look at chests alone.
    // An ad id that names an item in another category is therefore accepted here.
    for (const std::string& id : adItems) {
        if (itemIds.contains(id)) continue;
        report.On(*overrides, "store_item_ids",
                  fmt::format("the store item \"{}\" does not exist, so no ad ever claims it", id));
    }
    CheckVipInstantReward(report);
}

} // namespace vallowyn::lint
