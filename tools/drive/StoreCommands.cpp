/*
 * Scenario commands that bring up the game's offers and settle how simulated ads and payments
 * answer. StoreCommands ties the words of a script to functions, which check any argument before
 * they touch the game. AnswerStandIns hands its choice to the Playthrough for what follows, so a
 * script gives it ahead of the purchase or ad that needs it.
 */
#include <charconv>

#include <fmt/format.h>

#include "contracts/economy/IAdWatchService.h"
#include "contracts/economy/StoreScreenMessages.h"
#include "contracts/ui/FormType.h"
#include "core/services/ServiceContainer.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "ui/shell/Forms.h"

namespace vallowyn::drive {
namespace {

// As a screen does for a player who is short of pawprints.
void OfferPawprints(Playthrough& game, Arguments arguments) {
    int needed = 0;
    const std::string& text = arguments[0];
    // Zero, a negative number, one too large for an int and a word that does not begin with a
    // number all fail here.
    if (std::from_chars(text.data(), text.data() + text.size(), needed).ec != std::errc() || needed <= 0)
        throw Failure(fmt::format("{} is no number of pawprints", text));
    game.Step();
    auto* forms = game.GetEngine().GetScene().FindComponent<Forms>();
    if (!forms) throw Failure("the scene has no UI root");
    forms->OpenWithPrevious(FormType::CreatureCoinTopUpForm, CreatureCoinTopUpState{.CreatureCoinsNeeded = needed});
}

// As the ad service does now and then, by chance, which a scenario cannot wait for.
void OfferAd(Playthrough& game, Arguments) {
    game.Step();
    Require<IAdWatchService>().GenerateAdHocAd();
    // Gives the game a step with the new offer before the next command runs.
    game.Step();
}

void AnswerStandIns(Playthrough& game, Arguments arguments) {
    // Checked first, because the comparison below would take a misspelled confirm for cancel.
    if (arguments[0] != "confirm" && arguments[0] != "cancel")
        throw Failure(fmt::format("{} is neither confirm nor cancel", arguments[0]));
    game.AnswerStandIns(arguments[0] == "confirm");
}

} // namespace

std::vector<Command> StoreCommands() {
    return {
        {"stand-ins", "ANSWER",
         "Answers the simulated ads and payments from now on, without their sheet: confirm or cancel.", AnswerStandIns},
        {"ad offer", "", "Makes an ad offer, whose bee then flies over the island.", OfferAd},
        {"topup pawprints", "COUNT", "Offers gems for that many missing pawprints, one gem each.", OfferPawprints},
    };
}

} // namespace vallowyn::drive
