#pragma once

#include <functional>
#include <string>

#include "base/async/Task.h"
#include "contracts/ui/IDialog.h"
#include "contracts/ui/ScreenMessages.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IDeeplinkService;
class IForms;
class IGroupService;
class ILocalizationService;
class ISceneFlow;

// Offers to join the community of an invite link, and explains why it could not be joined.
class JoinCommunityViewModel final : public UiViewModelWith<JoinCommunityState> {
public:
    using State = JoinCommunityState;

    JoinCommunityViewModel();

    static constexpr const char* NewGroupName = "New Group";

    static void Describe(Fields<JoinCommunityViewModel>& fields);

    void JoinGroupAction();

    BoolProperty PlayerInSoloGroup;
    StringProperty CommunityNameToJoin;
    StringProperty ActiveCommunityName;

private:
    void Initialize(const UserReadGuard& user) override;
    void IsClosing() override;

    Task<> JoinGroup();
    void ShowRefusal(const std::string& errorCode);
    std::function<void(DialogButtons)> RefusalAnswer() const;

    IDeeplinkService& _links = Require<IDeeplinkService>();
    IGroupService& _groups = Require<IGroupService>();
    IDialog& _dialog = Require<IDialog>();
    ISceneFlow& _sceneFlow = Require<ISceneFlow>();
    IForms& _forms = Require<IForms>();
    ILocalizationService& _localization = Require<ILocalizationService>();

    // The group is one model that a join fills anew, so what the form needs of the old one is copied on opening.
    std::string _activeGroupId;
    std::string _activeGroupName;
    bool _isJoining = false;
};

} // namespace vallowyn
