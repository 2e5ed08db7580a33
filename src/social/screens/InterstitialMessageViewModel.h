#pragma once

#include <deque>
#include <memory>

#include "base/async/Task.h"
#include "contracts/ui/OfflineFormStates.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IExternalImageLoader;
class IInboxService;
struct InboxItemModel;

// The inbox messages that show themselves, one after the other: title, message, a picture from the message's address,
// its rewards as cards, and one button that claims, follows the message's link or moves on. It is one turn of the UI
// queue, which it ends however it goes.
class InterstitialMessageViewModel final : public UiViewModelWith<InterstitialMessageState> {
public:
    using State = InterstitialMessageState;

    InterstitialMessageViewModel();

    static void Describe(Fields<InterstitialMessageViewModel>& fields);

    void HandleAction();
    void HandleClose();

    StringProperty ButtonText;
    StringProperty Message;
    TextureProperty CustomImage;
    BoolProperty HasReward;
    BoolProperty HasCustomImage;
    ViewModelList<ViewModelBase> Rewards;

private:
    void Initialize(const UserReadGuard& user) override;
    void OnDispose() override;
    void ShowHead();
    void MoveForward();
    void EndTurn();
    Task<> LoadImage(std::string address);

    IInboxService& _inboxService;
    IExternalImageLoader* _images; // the game's own, which is not among the screens' services

    std::deque<std::shared_ptr<InboxItemModel>> _inboxQueue;
    std::shared_ptr<InboxItemModel> _currentInboxItem;
    bool _hasEndedTurn = false;
};

} // namespace vallowyn
