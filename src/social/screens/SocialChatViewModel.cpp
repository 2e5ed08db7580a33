/*
 * Feeds the community chat and runs its emote, writing and trade panels. Entries from the activity
 * log pass through one method, which drops those already shown, looks up the speaker's name and
 * publishes a chat item on the message broker. Lines and emotes that the player sends go to the
 * activity log and are not added to the chat here. The trade button is worked out separately, from
 * the player's permission and the time left until the next request.
 */
#include "social/screens/SocialChatViewModel.h"

#include <algorithm>
#include <vector>

#include "base/collections/Sorting.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Strings.h"
#include "contracts/progression/Feature.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/social/IActivityLogService.h"
#include "contracts/social/IGroupService.h"
#include "contracts/social/ITradeService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/ScreenMessages.h"
#include "core/lookup/ILocalizationService.h"
#include "core/time/TimeHelper.h"
#include "social/screens/ChatItems.h"
#include "social/screens/EmoteEvents.h"
#include "social/screens/SocialTradeRequestViewModel.h"
#include "ui/shell/ResourceLoader.h"

namespace vallowyn {

void SocialEmoteButtonViewModel::Describe(Fields<SocialEmoteButtonViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("EmoteIconPath", &SocialEmoteButtonViewModel::EmoteIconPath)
        .Property("ButtonReady", &SocialEmoteButtonViewModel::ButtonReady)
        .Command("ClickButton", &SocialEmoteButtonViewModel::ClickButton);
}

// Keeps a copy of the data for later clicks. Until this has run, the button holds no data and a
// click does nothing.
void SocialEmoteButtonViewModel::Set(const Data& data) {
    _data = data;
    EmoteIconPath.Set(data.EmoteImagePath);
    ButtonReady.Set(true);
}

void SocialEmoteButtonViewModel::ClickButton() {
    if (_data && _data->OnSelected) _data->OnSelected(_data->EmoteEventName);
}

void SocialChatViewModel::Describe(Fields<SocialChatViewModel>& fields) {
    using Self = SocialChatViewModel;
    fields.Base<UiViewModel>()
        .Property("Emotes", &Self::Emotes)
        .Property("MoveWriteDialog", &Self::MoveWriteDialog)
        .Property("ShowEmojiWindow", &Self::ShowEmojiWindow)
        .Property("ShowWriteDialog", &Self::ShowWriteDialog)
        .Property("WriteDialogText", &Self::WriteDialogText)
        .Property("AbleToTrade", &Self::AbleToTrade)
        .Property("DisableTradeFeature", &Self::DisableTradeFeature)
        .Property("TradeRequestTooltipTitle", &Self::TradeRequestTooltipTitle)
        .Property("TradeRequestTooltipDescription", &Self::TradeRequestTooltipDescription)
        .Command("OpenEmoji", &Self::OpenEmoji)
        .Command("OpenWriteDialog", &Self::OpenWriteDialog)
        .Command("SendWriteDialog", &Self::SendWriteDialog)
        .Command("SelectedInputField", &Self::SelectedInputField)
        .Command("DeselectInputField", &Self::DeselectInputField)
        .Command("OpenTrade", &Self::OpenTrade)
        .Command("HideChat", &Self::HideChat);
}

void SocialChatViewModel::Register(ServiceContainer& services) {
    _forms = &services.Require<IForms>();
    _activityLog = &services.Require<IActivityLogService>();
    _sharedPlayer = &services.Require<ISharedPlayerService>();
    _permissions = &services.Require<IPermissionService>();
    _localization = &services.Require<ILocalizationService>();
    _groups = &services.Require<IGroupService>();
    _trades = &services.Require<ITradeService>();
    // Resolved rather than required, and checked for null before the emotes are built; the
    // services above are used without a check.
    _loader = services.Resolve<ResourceLoader>();
}

// The services fetched in Register must be in place by now, as the emotes and the feed both use
// them.
void SocialChatViewModel::Initialize(const UserReadGuard&) {
    // Joining a group empties the list, and the new group's entries are then shown afresh.
    MessageBroker::Default().Subscribe<ClearChatLogEvent>(*this,
                                                          [this](const ClearChatLogEvent&) { _shownEntries.clear(); });
    BuildEmoteButtons();
    ShowFeed().Detach();
}

void SocialChatViewModel::BuildEmoteButtons() {
    if (!_loader) return;
    std::vector<SocialEmoteButtonData> buttons;
    // One callback serves all the buttons; each button hands over its own emote's name, which is
    // how the choice is told apart.
    const auto onSelected = Guard([this](const std::string& emoteName) { OnEmoteSelected(emoteName); });
    for (const NamedEmote& emote : LoadEmoteEvents(*_loader))
        buttons.push_back({.EmoteImagePath = emote.ImagePath, .OnSelected = onSelected, .EmoteEventName = emote.Name});
    Emotes.Set(buttons);
}

// The entries held are walked oldest first; the latest one comes again from the subscription, and is skipped then.
Task<> SocialChatViewModel::ShowFeed() {
    // The log is refreshed before it is read, so the walk below covers what the refresh brought
    // in. The rest of the method waits for it.
    co_await _activityLog->RefreshLog(EntriesShownOnOpening);
    const std::shared_ptr<ActivityLogModel> log = _activityLog->GetActivityLog();
    // The entries are sorted in a vector of their own, which leaves the order inside the log model
    // alone. With ids 300, 100 and 200 they are shown as 100, 200, 300.
    std::vector<std::shared_ptr<ActivityLogItemModel>> entries = log->LogItems.Items();
    StableSortBy(entries, [](const auto& entry) { return entry->Id; });
    for (const auto& entry : entries) ShowEntry(entry);
    ShowWriteDialog.Set(false);
    // Subscribing only after the walk keeps the order: a latest entry shown first would be marked
    // as shown and stand above the older ones.
    log->LatestLogItem.Subscribe(*this,
                                 [this](const std::shared_ptr<ActivityLogItemModel>& entry) { ShowEntry(entry); });
    co_await RefreshTradeButton();
}

void SocialChatViewModel::ShowEntry(const std::shared_ptr<ActivityLogItemModel>& entry) {
    // The insert is both test and record: it reports false for an id already in the set, so the
    // entry is published only the first time. It must stay ahead of the publishing below.
    if (!entry || !_shownEntries.insert(entry->Id).second) return;

    const std::string& localUserId = _sharedPlayer->GetPlayer()->UserId;
    // The raw player id is the fallback name, used when there is no group or the speaker is not
    // among its members, such as someone who has left since writing.
    std::string speaker = entry->PlayerId;
    if (const auto& group = _groups->GetGroup()) {
        const GroupMembers& members = group->Members.Value();
        if (const auto* member = members.Find(entry->PlayerId); member && *member) speaker = (*member)->Name;
    }
    // An entry without a player id never counts as the local player's, even if the local id were
    // empty too. The entry's id doubles as its time in milliseconds, so id 5000 gives second 5 for
    // the date text.
    MessageBroker::Default().Publish(
        CreateChatItemEvent{.logItem = entry,
                            .PlayerName = std::move(speaker),
                            .SpeakerIsPlayer = !entry->PlayerId.empty() && entry->PlayerId == localUserId,
                            .TimeSent = TimeHelper::FormatDateString(TimeHelper::MillisecondsToSeconds(entry->Id))});
}

// Runs once the feed is shown, and again through the callback given to the trade request form, as
// sending a request can change the wait.
Task<> SocialChatViewModel::RefreshTradeButton() {
    // Without trading the chat says when it opens, rather than leaving the player to wonder where the button went.
    if (!_permissions->HasPermission(Feature::SocialTrade)) {
        DisableTradeFeature.Set(true);
        // The level is optional: without one the tooltip text is left empty instead of naming a
        // level.
        const std::optional<int> level = _permissions->GetOpeningLevel(Feature::SocialTrade);
        TradeRequestTooltipDescription.Set(level ? _localization->Get("LOC_CHAT_TRADE_OPENS_AT", std::to_string(*level))
                                                 : std::string());
        co_return;
    }
    const std::int64_t secondsToWait = co_await _trades->GetRemainingTimeInSecondsTillNextTradeRequest();
    // A wait of zero or less means that a request may be sent now; 90 seconds left, for example,
    // turns the button off.
    AbleToTrade.Set(secondsToWait <= 0);
    TradeRequestTooltipTitle.Set("");
    TradeRequestTooltipDescription.Set("You can trade again in: <b>" +
                                       TimeHelper::GetTimeRemainingStringNoSeconds(secondsToWait, true) + "</b>");
}

// Opening either panel closes the other, so the emotes and the writing panel are not open
// together. A second press closes the panel again.
void SocialChatViewModel::OpenEmoji() {
    ShowEmojiWindow.Set(!ShowEmojiWindow.Value());
    ShowWriteDialog.Set(false);
}

void SocialChatViewModel::OpenWriteDialog() {
    // The text is emptied on closing as well as on opening, so an unsent draft does not survive a
    // toggle.
    WriteDialogText.Set("");
    ShowWriteDialog.Set(!ShowWriteDialog.Value());
    ShowEmojiWindow.Set(false);
}

void SocialChatViewModel::SendWriteDialog() {
    // A copy is taken because the property is emptied below. Trimming serves only the test: a line
    // of blanks is ignored and leaves the panel as it is, while " hi " is sent with its spaces.
    const std::string text = WriteDialogText.Value();
    if (Trim(text).empty()) return;
    // Not waited for, so the text is cleared and the panel switched without knowing how the
    // logging went.
    _activityLog->LogActivity(ActivityLogCategory::PlayerChat, _sharedPlayer->GetPlayer(), text).Detach();
    WriteDialogText.Set("");
    ShowWriteDialog.Set(!ShowWriteDialog.Value());
}

void SocialChatViewModel::OnEmoteSelected(const std::string& emoteName) {
    _activityLog->LogActivity(ActivityLogCategory::ChatEmote, _sharedPlayer->GetPlayer(), emoteName).Detach();
    ShowEmojiWindow.Set(false);
}

void SocialChatViewModel::OpenTrade() {
    // Goes by the answer of the last refresh; the wait is not asked for again here.
    if (!AbleToTrade.Value()) return;
    const auto refresh = Guard([this] { RefreshTradeButton().Detach(); });
    _forms->OpenWithPrevious(FormType::SocialTradeRequestForm,
                             SocialTradeRequestState{.OnTradeInitiatedCallback = refresh});
}

void SocialChatViewModel::HideChat() {
    _forms->CloseAll();
}

} // namespace vallowyn
