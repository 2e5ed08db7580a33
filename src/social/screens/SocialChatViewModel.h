#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "base/async/Task.h"
#include "contracts/backend/ActivityLogItemModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IActivityLogService;
class IForms;
class IGroupService;
class ILocalizationService;
class IPermissionService;
class ISharedPlayerService;
class ITradeService;
class ResourceLoader;

// One emote of the panel: its picture, its name, and what choosing it does.
struct SocialEmoteButtonData {
    std::string EmoteImagePath;
    std::function<void(const std::string&)> OnSelected; // handed the emote's name
    std::string EmoteEventName;
};

// One emote of the chat's emote panel.
class SocialEmoteButtonViewModel final : public ViewModelBase {
public:
    using Data = SocialEmoteButtonData;

    static void Describe(Fields<SocialEmoteButtonViewModel>& fields);

    void Set(const Data& data);
    void ClickButton();

    StringProperty EmoteIconPath;
    BoolProperty ButtonReady;

private:
    std::optional<Data> _data;
};

// The community chat: the group's feed, oldest first, and the panels for writing a line, sending an emote and asking
// for a trade. The form is only hidden when it closes, so the feed keeps arriving while it is out of sight.
//
// Every entry is passed to the list once, whether it comes from the opening walk, the feed's latest entry (which is
// replayed at once) or the replay after joining a group.
class SocialChatViewModel final : public UiViewModel {
public:
    static constexpr int EntriesShownOnOpening = 20;

    static void Describe(Fields<SocialChatViewModel>& fields);

    void OpenEmoji();
    void OpenWriteDialog();
    void SendWriteDialog();
    void SelectedInputField() { MoveWriteDialog.Set(true); }
    void DeselectInputField() { MoveWriteDialog.Set(false); }
    void OpenTrade();
    void HideChat();

    ViewModelList<SocialEmoteButtonViewModel> Emotes;
    BoolProperty MoveWriteDialog;
    BoolProperty ShowEmojiWindow;
    BoolProperty ShowWriteDialog;
    StringProperty WriteDialogText;
    BoolProperty AbleToTrade;
    BoolProperty DisableTradeFeature;
    StringProperty TradeRequestTooltipTitle;
    StringProperty TradeRequestTooltipDescription;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    void BuildEmoteButtons();
    Task<> ShowFeed();
    void ShowEntry(const std::shared_ptr<ActivityLogItemModel>& entry);
    Task<> RefreshTradeButton();
    void OnEmoteSelected(const std::string& emoteName);

    IForms* _forms = nullptr;
    IActivityLogService* _activityLog = nullptr;
    ISharedPlayerService* _sharedPlayer = nullptr;
    IPermissionService* _permissions = nullptr;
    ILocalizationService* _localization = nullptr;
    IGroupService* _groups = nullptr;
    ITradeService* _trades = nullptr;
    const ResourceLoader* _loader = nullptr; // the emotes are pictures of the content

    // The ids of the entries in the list, until a change of group empties it.
    std::set<std::int64_t> _shownEntries;
};

} // namespace vallowyn
