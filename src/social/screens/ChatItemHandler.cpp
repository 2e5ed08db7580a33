/*
 * Fills the chat list from events: each CreateChatItemEvent becomes one instantiated template
 * under the anchor, and ClearChatLogEvent empties the list. The category of the log entry decides
 * two things that have to fit together, namely which template is used and which type of state its
 * view receives. Entries whose category has no template, and all entries when the anchor is
 * missing, are logged as errors and not shown. After adding an item, the list is scrolled a few
 * frames later.
 */
#include "social/screens/ChatItemHandler.h"

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/ui/ScreenMessages.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceContainer.h"
#include "engine/controls/ScrollView.h"
#include "engine/scene/GameObject.h"
#include "social/screens/ChatTradeRequestViewModel.h"
#include "social/screens/EmoteEvents.h"
#include "ui/mvvm/View.h"
#include "ui/shell/ResourceLoader.h"

namespace vallowyn {
namespace {

constexpr Logger ChatItemHandlerLog("ChatItemHandler");

// The items are laid out before the list can know its new height.
constexpr int FramesBeforeScrolling = 2;

// A value that the trade service wrote; whatever is missing shows as nothing.
int IntParameter(const JsonValue& parameters, std::string_view name) {
    // Parameters that are not an object at all are treated like an object without the name, so an
    // entry with no parameters still gives a row.
    const JsonValue* value = parameters.IsObject() ? parameters.Find(name) : nullptr;
    // A number written as text is not converted: the text "5" gives 0, just like a missing value.
    return value && value->IsNumber() ? static_cast<int>(value->AsInt64()) : 0;
}

std::string TextParameter(const JsonValue& parameters, std::string_view name) {
    const JsonValue* value = parameters.IsObject() ? parameters.Find(name) : nullptr;
    // The same rule for texts: a number under this name gives an empty string.
    return value && value->IsString() ? value->AsString() : std::string();
}

// Used by chat messages and emotes, whose states hold the speaker as a part; trade requests carry
// the same three values directly.
ChatSpeakerData SpeakerOf(const CreateChatItemEvent& message) {
    return {.SpeakerIsPlayer = message.SpeakerIsPlayer,
            .MessageSpeaker = message.PlayerName,
            .TimeSinceSent = message.TimeSent};
}

} // namespace

void ChatItemReferenceTemplate::Describe(Fields<ChatItemReferenceTemplate>& fields) {
    // The field is called template outside, but the member needs the underscore because template
    // is a C++ keyword.
    fields.Field("logCategory", &ChatItemReferenceTemplate::logCategory)
        .Field("template", &ChatItemReferenceTemplate::template_);
}

void ChatItemHandler::Describe(Fields<ChatItemHandler>& fields) {
    fields.Field("chatScrollRect", &ChatItemHandler::chatScrollRect)
        .Field("chatMessageAnchor", &ChatItemHandler::chatMessageAnchor)
        .Field("chatItemTemplates", &ChatItemHandler::chatItemTemplates);
}

void ChatItemHandler::OnCreated() {
    MessageBroker& broker = MessageBroker::Default();
    // The subscriptions are tied to this object, since their callbacks use it.
    broker.Subscribe<CreateChatItemEvent>(*this, [this](const CreateChatItemEvent& message) { AddItem(message); });
    broker.Subscribe<ClearChatLogEvent>(*this, [this](const ClearChatLogEvent&) { Clear(); });
    // If a name occurs twice, the later path replaces the earlier one.
    for (const NamedEmote& emote : LoadEmoteEvents(ResourceLoader(GetEngine())))
        EmoteNameToImagePath[emote.Name] = emote.ImagePath;
}

void ChatItemHandler::AddItem(const CreateChatItemEvent& message) {
    // Relies on the event carrying a log entry, as logItem is dereferenced without a test.
    const ActivityLogCategory category = message.logItem->Category;
    const ChatItemReferenceTemplate* row = nullptr;
    // The first template with the category wins, so a second one for the same category is never
    // used.
    for (const ChatItemReferenceTemplate& candidate : chatItemTemplates) {
        if (candidate.logCategory == category) {
            row = &candidate;
            break;
        }
    }
    if (!row || !row->template_)
        return ChatItemHandlerLog.Error("The chat has no template for entries of category {}", EnumName(category));
    GameObject* anchor = chatMessageAnchor.Get();
    if (!anchor) return ChatItemHandlerLog.Error("The chat has no anchor for its items");

    GameObject& item = row->template_.Instantiate(anchor);
    // A template without a view is still added to the list, showing whatever it was built with.
    if (auto* view = item.GetComponent<ViewBase>()) {
        // The state goes in before the notification, so that the view reads the new values when it
        // is told to refresh.
        view->SetRawState(ItemStateOf(message));
        view->NotifyAboutChanges();
    }
    AfterFrames(*this, FramesBeforeScrolling, [this] {
        // The scroll view is fetched when the callback runs, not when it is scheduled, and may be
        // missing by then.
        if (ScrollView* scroll = chatScrollRect.Get()) scroll->SetNormalizedPosition({0, 0});
    });
}

// The type inside the any differs by category, so the view of each template must be one that
// accepts the type returned here. A new state type for a category needs its template's view
// changed along with it.
std::any ChatItemHandler::ItemStateOf(const CreateChatItemEvent& message) const {
    const ActivityLogItemModel& entry = *message.logItem;
    switch (entry.Category) {
    case ActivityLogCategory::PlayerChat:
        return ChatMessageData{.Speaker = SpeakerOf(message), .MessageContents = entry.Content};
    // The braces give the reference below its own scope; without them the later case labels would
    // jump over its initialisation, which C++ forbids.
    case ActivityLogCategory::TradeRequest: {
        const JsonValue& parameters = entry.Params;
        return ChatTradeRequestData{.SpeakerIsPlayer = message.SpeakerIsPlayer,
                                    .MessageSpeaker = message.PlayerName,
                                    .TimeSinceSent = message.TimeSent,
                                    .TotalQuantityRequested = IntParameter(parameters, "TotalQuantityRequested"),
                                    .DonationRewardQuantity = IntParameter(parameters, "DonationRewardQuantity"),
                                    .ItemQuantityPerDonation = IntParameter(parameters, "ItemQuantityPerDonation"),
                                    .RequestedMergeObjectIcon = TextParameter(parameters, "RequestedMergeObjectIcon"),
                                    .RequestedMergeObjectLevel = IntParameter(parameters, "RequestedMergeObjectLevel"),
                                    .RequestedMergeObjectDefinitionId =
                                        TextParameter(parameters, "RequestedMergeObjectDefinitionId"),
                                    .TradeId = TextParameter(parameters, "TradeId")};
    }
    case ActivityLogCategory::PlayerJoined:
        return ChatStatusData{.MessageContents = message.PlayerName + " has joined the group!",
                              .TimeSinceSent = message.TimeSent};
    case ActivityLogCategory::PlayerLeft:
        return ChatStatusData{.MessageContents = message.PlayerName + " has left the group",
                              .TimeSinceSent = message.TimeSent};
    case ActivityLogCategory::PlayerRemoved:
        return ChatStatusData{.MessageContents = message.PlayerName + " was kicked from the group",
                              .TimeSinceSent = message.TimeSent};
    case ActivityLogCategory::ChatEmote: {
        // An emote name that was not loaded falls back to the default image, so the message still
        // gets a row.
        const auto emote = EmoteNameToImagePath.find(entry.Content);
        return ChatEmoteData{.Speaker = SpeakerOf(message),
                             .EmotePath = emote == EmoteNameToImagePath.end() ? DefaultEmoteImagePath : emote->second};
    }
    // These categories have no state type of their own; they leave the switch and get the raw log
    // entry.
    case ActivityLogCategory::TradeFulfilment:
    case ActivityLogCategory::TreePurchased:
    case ActivityLogCategory::PlayerRoleChanged: break;
    }
    // Returns a copy of the entry, so the view's state does not depend on how long the event or
    // its log item lives.
    return ActivityLogItemModel(entry);
}

// From the last to the first, as destroying one never disturbs the places of those before it.
void ChatItemHandler::Clear() {
    GameObject* anchor = chatMessageAnchor.Get();
    // Without an anchor AddItem has added nothing either, so a missing one is passed over without
    // an error.
    if (!anchor) return;
    const auto children = anchor->Children();
    // Destroys every child of the anchor, whether or not AddItem created it, so nothing permanent
    // should be placed under it.
    for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->Destroy();
}

} // namespace vallowyn
