/*
 * Carries out rewards that concern animals by turning a reward's id and whole quantity into calls
 * on the animal service. What the quantity means depends on the kind: a number of cards, the
 * number of an enum value, or a home level. The card kind can also be paid as a cost and has a
 * look, details and a flight; the others here only grant. No kind keeps state, so all they work
 * with arrives as arguments.
 */
#include "contracts/economy/kinds/AnimalKinds.h"

#include "contracts/animals/AnimalFormStates.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/economy/RewardTargets.h"
#include "contracts/ui/AnimalCardIcon.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/ScreenItemType.h"

namespace vallowyn {

// An animal never gives up its last card.
bool AnimalCardKind::CanPay(const Reward& cost, const RewardOwners& owners) const {
    // The comparison is strict to keep that last card: with 5 cards, a cost of 4 can be paid and a
    // cost of 5 cannot. An id without an animal cannot pay at all.
    const auto animal = owners.Animals.GetAnimal(cost.Id).Response;
    return animal && animal->XP.Value() > cost.WholeQuantity();
}

// Does not test here that a card is left; that rule is in CanPay, which has to be asked first.
void AnimalCardKind::Revoke(const Reward& cost, RewardContext context, const RewardOwners& owners) const {
    owners.Animals.RevokeXP(cost.Id, cost.WholeQuantity(), context);
}

ServiceResponse<bool> AnimalCardKind::Grant(const Reward& reward, RewardContext context, const RewardOptions&,
                                            const RewardOwners& owners) const {
    owners.Animals.GrantXP(reward.Id, reward.WholeQuantity(), context);
    return Ok(true);
}

// A card raises one animal; a rarity stands for no animal, and a pool of the rarity's cards draws one.
std::optional<std::string> AnimalCardKind::Missing(const Reward& reward, const RewardTargets& targets) const {
    // Tested before the general check, which would call the id missing without telling that it is
    // a rarity.
    if (targets.Rarities.contains(reward.Id)) {
        return fmt::format("the animal \"{}\" (which is a rarity, and no animal; a pool of that rarity's cards "
                           "draws one)",
                           reward.Id);
    }
    return RewardKind::Missing(reward, targets);
}

// The id may be that of an animal or of a rarity. An animal answers with its own rarity, and only
// an id without an animal is looked up among the rarities. The index is raised by one for the
// path, so index 0 asks for icon 1.
std::string AnimalCardKind::Icon(const std::string& id, const RewardLooks& looks) const {
    const auto animal = looks.Owners.Animals.GetAnimal(id).Response;
    const auto rarity = animal ? animal->Rarity : looks.Rarities.ValueOr(id);
    return rarity ? AnimalCardIconPath(rarity->Index + 1) : "";
}

void AnimalCardKind::FillTile(const Reward& reward, RewardTile& tile, const RewardTileSources& sources) const {
    const auto animal = sources.Animals.GetAnimal(reward.Id);
    // Leaves before anything is set, so the tile keeps its whole look when the animal or its
    // definition is not found.
    if (animal.HasError() || !animal.Response || !animal.Response->Definition) return;
    tile.Icon = animal.Response->Definition->CardIcon;
    // Without a rarity, the colour and index stay unset and the tile keeps those it had.
    if (animal.Response->Rarity) {
        tile.RarityIndex = animal.Response->Rarity->Index;
        tile.FontColor = animal.Response->Rarity->PrimaryColour;
    }
    // Set on purpose, not left out: an unset field would let the tile keep the tooltip texts of
    // what it showed before.
    tile.TooltipTitle = "";
    tile.TooltipDescription = "";
}

// A card of no animal has no details, and an empty form would only hide the one under it.
void AnimalCardKind::OpenDetails(const Reward& reward, const std::optional<RewardContentsState>&, IForms& forms,
                                 IAnimalService& animals) const {
    if (const auto animal = animals.GetAnimal(reward.Id).Response) {
        forms.OpenWithPrevious(FormType::AnimalCardDetailsForm, AnimalCardDetailsState{animal});
    }
}

// The same button whatever is in focus and whichever animal the card is of.
std::optional<ScreenItemType> AnimalCardKind::FlightTarget(const Reward&, FocusTarget,
                                                           const ISharedContextUtil&) const {
    return ScreenItemType::AnimalsButton;
}

// The quantity is the number of an AnimalAvailability value, cast without a range test, so content
// must hold a number that the enum defines.
ServiceResponse<bool> AnimalStatusKind::Grant(const Reward& reward, RewardContext context, const RewardOptions&,
                                              const RewardOwners& owners) const {
    owners.Animals.SetAnimalStatus(reward.Id, static_cast<AnimalAvailability>(reward.WholeQuantity()), context);
    return Ok(true);
}

// Reads the quantity as the number of an AnimalForceDisplay value in the same way. The context is
// not handed on here, unlike in the other grants.
ServiceResponse<bool> AnimalForceDisplayKind::Grant(const Reward& reward, RewardContext, const RewardOptions&,
                                                    const RewardOwners& owners) const {
    owners.Animals.SetAnimalForceDisplay(reward.Id, static_cast<AnimalForceDisplay>(reward.WholeQuantity()));
    return Ok(true);
}

// The quantity is handed over as the level itself, not as steps to add: 3 asks for level 3,
// whatever the level was.
ServiceResponse<bool> AnimalHomeKind::Grant(const Reward& reward, RewardContext context, const RewardOptions&,
                                            const RewardOwners& owners) const {
    owners.Animals.SetAnimalHomeLevel(reward.Id, reward.WholeQuantity(), context);
    return Ok(true);
}

} // namespace vallowyn
