// The story: chapters and their steps, as far as data alone shows. Rules that need the story's scenes and forms (that
// the chapters launch on "LoadedIntoGame", that every message type in use has a dialog template, that a highlight
// closes only on a tap) are checked with the templates that show them, once the pack has them.
#include <algorithm>

#include "base/text/Strings.h"
#include "contracts/narrative/NarrativeDefinitions.h"
#include "contracts/narrative/StoryDefinitions.h"
#include "core/rewards/RewardType.h"
#include "lint/Checks.h"

namespace vallowyn::lint {
namespace {

constexpr const char* FirstPlayTag = "ftue_complete";

// A key that names no action, or names it in other letters, is skipped without a word when the step runs; a value
// of the wrong kind stops the step there.
void CheckActionKeys(Report& report, const NarrativeStepChainDefinition& chain, std::size_t row,
                     const JsonObject& metadata) {
    for (const auto& [key, value] : metadata) {
        const auto action = ParseEnum<NarrativeAction>(key);
        if (!action || EnumName(*action) != key) {
            report.OnRow(chain, row, "MetadataRaw", fmt::format("\"{}\" is no action, and would be ignored", key));
            continue;
        }
        const bool wantsString =
            *action == NarrativeAction::HighlightId || *action == NarrativeAction::LoadMap ||
            *action == NarrativeAction::LoadScene || *action == NarrativeAction::RewardData ||
            *action == NarrativeAction::CreatePrefab || *action == NarrativeAction::MergeGridHint ||
            *action == NarrativeAction::TaskDragHint || *action == NarrativeAction::MapHighlightButton;
        if (wantsString && !value.IsString()) {
            report.OnRow(chain, row, "MetadataRaw", fmt::format("{} takes a string, or the step stops there", key));
        }
        if (*action == NarrativeAction::PauseGame && !value.IsBool()) {
            report.OnRow(chain, row, "MetadataRaw", "PauseGame takes true or false, or the step stops there");
        }
    }
}

// Pictures and templates that a step shows are keys of the pack: the step refuses any other path.
void CheckPackKeys(Report& report, const NarrativeStepChainDefinition& chain, std::size_t row,
                   const NarrativeStepDefinition& step) {
    for (const NarrativeAction action : {NarrativeAction::CreatePrefab, NarrativeAction::FullscreenImage}) {
        const auto value = step.GetActionText(action);
        if (!value) continue;
        const std::string key = Split(*value, ':').front();
        const auto parts = Split(key, '/');
        const bool isPlain = !key.empty() && key.find('\\') == std::string::npos &&
                             std::ranges::none_of(parts, [](const std::string& part) {
                                 return part.empty() || part == "." || part == "..";
                             });
        if (!isPlain) {
            report.OnRow(chain, row, "MetadataRaw",
                         fmt::format("{} names \"{}\", which is no key of the pack", EnumName(action), key));
        }
    }
}

void CheckMetadata(Report& report, const NarrativeStepChainDefinition& chain) {
    for (std::size_t i = 0; i < chain.Items.size(); ++i) {
        const NarrativeStepDefinition& step = *chain.Items[i];
        if (step.MetadataRaw.empty()) continue;
        std::optional<JsonValue> metadata;
        try {
            metadata = JsonValue::Parse(step.MetadataRaw, JsonSyntax::UnquotedNames);
        } catch (const JsonError&) {
        }
        if (!metadata || !metadata->IsObject()) {
            report.OnRow(chain, i, "MetadataRaw", "a step's metadata is one JSON object, or the step does nothing");
            continue;
        }
        CheckActionKeys(report, chain, i, metadata->AsObject());
        CheckPackKeys(report, chain, i, step);
    }
}

} // namespace

void CheckStory(Report& report) {
    const PackContext& context = report.Context();
    const auto chapters = context.Rows<NarrativeChapterDefinition>();
    const auto steps = context.Data->GetDefinitions<NarrativeStepChainDefinition>();
    const auto stories = context.Data->GetDefinitions<StoryChainDefinition>();
    if (!context.IsPlayable()) return;

    const auto firstPlay = std::ranges::find_if(chapters, [&](const auto& chapter) {
        return chapter->Enabled && HasTag(*chapter, FirstPlayTag) && steps.contains(chapter->Id) &&
               !steps.ValueOr(chapter->Id)->Items.empty();
    });
    // The story arrives as a whole; until the pack holds chapters there is none to tag.
    if (!chapters.empty() && firstPlay == chapters.end()) {
        report.OnSheet<NarrativeChapterDefinition>(
            "one enabled chapter with steps is tagged \"ftue_complete\": daily tasks, notifications and parts of "
            "the settings and the board wait for it");
    }
    for (const auto& chapter : chapters) {
        if (!steps.contains(chapter->Id)) {
            report.On(*chapter, "", "every chapter has a step chain of its id, or it can never be completed");
        }
        if (chapter->PermissionRewards.IsEmpty()) continue;
        for (const Reward& reward : chapter->PermissionRewards.ToList()) {
            if (reward.Type == RewardType::Feature) continue;
            report.On(*chapter, "PermissionRewards",
                      "permission rewards are granted on every load, so they hold features only");
            break;
        }
    }
    for (const auto& [id, chain] : steps) {
        if (chain->Items.empty()) {
            report.On(*chain, "", "a step chain is not empty: a chapter without steps stalls the story");
        }
        CheckMetadata(report, *chain);
        for (std::size_t i = 0; i < chain->Items.size(); ++i) {
            const std::string& message = chain->Items[i]->StoryMessageId;
            if (message.empty()) continue;
            const std::size_t colon = message.find(':');
            if (colon == std::string::npos) {
                report.OnRow(*chain, i, "StoryMessageId",
                             "a step names its story message as \"chain:message\", with \":\"");
                continue;
            }
            const auto story = stories.ValueOr(message.substr(0, colon));
            const std::string messageId = message.substr(colon + 1);
            if (!story ||
                std::ranges::none_of(story->Items, [&](const auto& row) { return row->MessageId == messageId; })) {
                report.OnRow(*chain, i, "StoryMessageId",
                             fmt::format("the story message \"{}\" does not exist", message));
            }
        }
    }
}

} // namespace vallowyn::lint
