/*
 * Scenario commands for the UI shell: texts, forms, reward details, dialogs and the waits that go
 * with them. ShellCommands ties the words of a script to functions that drive the Playthrough and
 * throw Failure when something is not as it should be. The scenario's texts and the dialogs'
 * answers are fetched through Process::Get, so that one command can leave them for a later one:
 * ShowDialog's callback records an answer, and ExpectAnswer polls for it.
 */
#include <fmt/format.h>

#include "base/Process.h"
#include "base/collections/OrderedMap.h"
#include "base/text/Strings.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "ui/shell/Forms.h"
#include "ui/shell/PopUps.h"
#include "ui/shell/UIQueue.h"
#include "ui/widgets/RewardItemViewModel.h"

namespace vallowyn::drive {
namespace {

// The texts that a scenario gives its keys, where the game would read them from its static data.
struct ScenarioTexts final : ILocalizationService {
    void LoadStaticData(const StaticDataContext&) override {}
    void SetLanguagePreference(Language) override {}
    std::string LanguagePreference() const override { return EnumName(Language::en_US); }

    std::string Localize(std::string_view key, std::span<const FormatArgument> substitutions) const override {
        const std::string* text = Texts.Find(key);
        if (!text) return std::string(key);
        // Without substitutions the text is returned untouched, so whatever FormatList would take
        // for a placeholder stays in it.
        return substitutions.empty() ? *text : FormatList(*text, substitutions);
    }

    OrderedMap<std::string, std::string> Texts;
};

// The answers of the dialogs that the scenario showed, the latest last.
struct DialogAnswers {
    std::vector<DialogButtons> Answers;
};

// Steps the game before it looks, so a command sees the scene as that step left it. A missing
// component becomes a Failure, which lets callers use the reference unchecked.
template <class Layer>
Layer& Find(Playthrough& game) {
    game.Step();
    auto* layer = game.GetEngine().GetScene().FindComponent<Layer>();
    if (!layer) throw Failure("the scene has no UI root");
    return *layer;
}

void Translate(Playthrough& game, Arguments arguments) {
    game.Step();
    auto& texts = Process::Get<ScenarioTexts>();
    // A key given again takes its later text. Once the service is replaced, a key that no
    // translate gave shows as itself.
    texts.Texts.insert_or_assign(arguments[0], arguments[1]);
    ServiceContainer::Application().Replace<ILocalizationService>(texts);
}

void OpenForm(Playthrough& game, Arguments arguments) {
    // The name is parsed before Find steps the game, so a misspelled form fails without moving the
    // game on.
    const std::optional<FormType> form = ParseEnum<FormType>(arguments[0]);
    if (!form) throw Failure(fmt::format("there is no form {}", arguments[0]));
    Forms& forms = Find<Forms>(game);
    if (arguments.size() > 1) {
        forms.OpenWithPrevious(*form);
    } else {
        forms.Open(*form);
    }
}

// As a tap on a reward's tile does, wherever a screen lists what something gives.
void ShowRewardDetails(Playthrough& game, Arguments arguments) {
    game.Step();
    if (!Resolve<IForms>()) throw Failure("the game has no forms yet");
    const auto tiles =
        RewardsContainerUtil::ToRewardItemViewModelData(RewardString(arguments[0]), arguments.size() > 1);
    if (tiles.empty()) throw Failure(fmt::format("{} gives no reward that a tile shows", arguments[0]));
    // Only the first tile is made, even when the string gives several rewards. It belongs to no
    // screen, so it is disposed of here.
    const auto tile = MakeViewModelFrom<RewardItemViewModel>(tiles.front());
    tile->DisplayRewardInfo();
    tile->Dispose();
}

// Starts from None and adds each named button, so Ok|Cancel ends as both flags together. One
// unknown name fails the whole list.
DialogButtons ParseButtons(std::string_view text) {
    DialogButtons buttons = DialogButtons::None;
    for (const std::string& name : Split(text, '|')) {
        const std::optional<DialogButtons> button = ParseEnum<DialogButtons>(name);
        if (!button) throw Failure(fmt::format("there is no button {}", name));
        buttons |= *button;
    }
    return buttons;
}

void ShowDialog(Playthrough& game, Arguments arguments) {
    const DialogButtons buttons = ParseButtons(arguments[2]);
    GenericDialog dialog(Find<PopUps>(game));
    // The callback captures nothing, because the answer can come from a tap long after this call
    // and its arguments are gone.
    dialog.Show(
        arguments[0], arguments[1], buttons,
        [](DialogButtons answer) { Process::Get<DialogAnswers>().Answers.push_back(answer); }, arguments.size() > 3);
}

void ExpectAnswer(Playthrough& game, Arguments arguments) {
    // The function given to Await returns nothing once the condition holds, and until then the
    // reason why it does not.
    game.Await([&]() -> std::optional<std::string> {
        const std::vector<DialogButtons>& answers = Process::Get<DialogAnswers>().Answers;
        if (answers.empty()) return "no dialog has answered";
        // Only the latest answer counts, and reading does not use it up, so the same answer can be
        // expected twice.
        if (EnumName(answers.back()) == arguments[0]) return std::nullopt;
        return fmt::format("the last dialog answered {}", EnumName(answers.back()));
    });
}

// A turn of the UI queue that never ends leaves the island deaf to every tap, so a scenario can wait for the last one.
void ExpectQueueClear(Playthrough& game, Arguments) {
    game.Await([&]() -> std::optional<std::string> {
        const auto* queue = game.GetEngine().GetScene().FindComponent<UIQueue>();
        // A scene without a queue counts as clear.
        if (!queue || !queue->IsQueueInProgress()) return std::nullopt;
        return "a turn of the UI queue is still under way";
    });
}

// A first opening that shows more rows than its lists have ready builds the rest in its own frame, the cost that
// building them ahead is there to spare.
void ExpectRowsReady(Playthrough& game, Arguments) {
    // Looked up afresh on each poll, since the forms may not exist yet when the wait begins.
    const auto forms = [&] { return game.GetEngine().GetScene().FindComponent<Forms>(); };
    game.Await([&]() -> std::optional<std::string> {
        if (forms() && forms()->HasBuiltRowsAhead()) return std::nullopt;
        return "the forms have not built their rows ahead";
    });
    // From here on forms() is used unchecked, which relies on Await returning only after the
    // condition held. Every list that fell short is collected first, so that one failure names
    // them all.
    std::vector<std::string> notReady;
    for (const Forms::RowsPastAhead& rows : forms()->RowsBuiltPastAhead())
        notReady.push_back(fmt::format("{} built {} past the {} ready", rows.Row, rows.BuiltPast, rows.Ahead));
    if (!notReady.empty()) throw Failure(fmt::format("rows were not ready: {}", Join(notReady, "; ")));
}

} // namespace

// The functions index their arguments without checking how many there are, so they rely on the
// caller to hold a line against the usage text in the second column, where brackets mark what may
// be left out.
std::vector<Command> ShellCommands() {
    return {
        {"translate", "KEY TEXT", "Gives a text key the text that the game's data would.", Translate},
        {"open", "FORM [previous]", "Opens a form on the stack; with previous, the one below stays in view.", OpenForm},
        {"details", "REWARDS [claimable]", "Taps the tile of the first reward of a string, which opens its details.",
         ShowRewardDetails},
        {"dialog", "TITLE CONTENT BUTTONS [closable]", "Shows the dialog with buttons such as Ok|Cancel, or None.",
         ShowDialog},
        {"expect answer", "BUTTON", "Waits until the last dialog has answered with this button.", ExpectAnswer},
        {"expect queue clear", "", "Waits until no turn of the UI queue is under way.", ExpectQueueClear},
        {"expect rows ready", "",
         "Waits until the forms have built the rows that their lists ask to have ready, and fails if a list has built "
         "a row of such a template itself since.",
         ExpectRowsReady},
    };
}

} // namespace vallowyn::drive
