#pragma once

#include <string>

#include "base/async/Task.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IDialog;
class IGroupService;
class TelemetryAPI;

// What the founding form is opened with: the group that the player is in, and its name so far.
struct StartSocialCommunityState {
    std::string OriginalGroupName;
    std::string GroupId;
};

// Founds a community: the name typed here becomes the name of the player's current group.
class StartSocialCommunityViewModel final : public UiViewModelWith<StartSocialCommunityState> {
public:
    using State = StartSocialCommunityState;

    StartSocialCommunityViewModel();

    static constexpr int MinNameLength = 3;
    static constexpr int MaxNameLength = 20;

    static void Describe(Fields<StartSocialCommunityViewModel>& fields);

    // Lengths count UTF-16 units, as the server does.
    static bool IsValidCommunityName(const std::string& name);

    void StartCommunityConfirmButtonClick();

    StringProperty CommunityName;
    BoolProperty IsCommunityNameValid;

private:
    void Initialize(const UserReadGuard& user) override;

    Task<> SetGroupName(std::string name);
    void ReportNameChange(const std::string& name, const std::string& errorCode) const;

    IGroupService& _groups = Require<IGroupService>();
    TelemetryAPI& _telemetry = Require<TelemetryAPI>();
    IDialog& _dialog = Require<IDialog>();
    bool _isSaving = false;
};

} // namespace vallowyn
