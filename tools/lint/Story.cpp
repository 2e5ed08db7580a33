// The story: chapters and their steps, as far as data alone shows. Rules that need the story's scenes and forms (that
// the chapters launch on "LoadedIntoGame", that every message type in use has a dialog template, that a highlight
// closes only on a tap) are checked with the templates that show them, once the pack has them.
#include <algorithm>

#include "contracts/narrative/NarrativeDefinitions.h"
#include "contracts/narrative/StoryDefinitions.h"
#include "lint/Checks.h"

namespace vallowyn::lint {
namespace {

constexpr const char* FirstPlayTag = "ftue_complete";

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
