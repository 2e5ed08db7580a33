/*
 * Declares the service behind the inbox: a shared model that screens can read, operations on its
 * items, and the hooks that let it take part in loading and starting. Reads of the mirror answer
 * immediately, while requests to the server are tasks. Although it implements the persistence
 * interface, it has no save data of its own to offer, and Initialize is what connects the model to
 * the database.
 */
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/backend/IPersistableService.h"
#include "contracts/social/IInboxService.h"

namespace vallowyn {

class IAddressOpener;
class IDeeplinkService;
class IDynamicLinkAPI;
class IGameContextManager;
class IHttpDataSource;
class IRealtimeDatabaseAPI;
class IRewardService;
class ISharedPlayerService;
class IUserDataCache;
class TelemetryAPI;

// Mirrors the player's inbox from the realtime database, and changes it only by asking the game server.
class InboxService final : public Scope, public IInboxService, public IPersistableService, public IInitializable {
public:
    InboxService(IGameContextManager& contexts, IDynamicLinkAPI& links, TelemetryAPI& telemetry,
                 ISharedPlayerService& player, IRealtimeDatabaseAPI& database, IHttpDataSource& server,
                 IRewardService& rewards, IDeeplinkService& deeplinks, IUserDataCache& saves,
                 IAddressOpener& addressOpener);

    // Hands out the current model. LoadUserData puts a new one in its place, so a caller that
    // keeps the pointer across a load goes on looking at the old one.
    ServiceResponse<std::shared_ptr<InboxModel>> GetInbox() const override { return Ok(_inbox); }
    std::vector<std::shared_ptr<InboxItemModel>> GetUnreadInterstitialInBoxItems() const override;
    Task<ServiceResponse<bool>> CreateInboxItem(InboxItemCategory category, InboxItemVisibility visibility,
                                                std::string title, std::string message, RewardString reward) override;
    Task<ServiceResponse<bool>> UpdateInboxItemState(std::string itemId, InboxItemState state) override;
    // False covers several cases: a claim for the same key is under way, the item is missing or
    // not claimable, or the database does not show it as claimed.
    Task<bool> ClaimAttachment(std::string key, RewardContext context) override;
    void HandleInterstitialAction(const InboxItemModel& inboxItem) override;

    // Asks the game server instead of the database.
    Task<ServiceResponse<std::vector<InboxItemModel>>> GetInboxItems();

    // The inbox lives on the backend: a load only makes the mirror start afresh.
    void LoadStaticData(const StaticDataContext&) override {}
    std::string GetPersistenceKey() const override { return "inbox"; }
    bool IsContextualData() const override { return false; }
    // Goes together with GetDataForPersistence, which logs an error and returns an empty text if
    // it is called all the same.
    bool ManagedData() const override { return true; }
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override { return CompletedTask(); }
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;
    Task<> Initialize() override;

private:
    std::string InboxPath() const;
    std::shared_ptr<InboxItemModel> FindItem(std::string_view id) const;
    void ReceivedInboxItem(InboxItemModel item);
    void UpdateItem(const InboxItemModel& item);

    Task<ServiceResponse<InboxItemModel>> StoreState(InboxItemModel item);
    Task<bool> Claim(std::string key, RewardContext context);
    Task<InboxItemModel> ReadUntilAnswered(std::string key);

    // References to services owned elsewhere, which must outlive this one and its running claims.
    IGameContextManager& _contexts;
    IDynamicLinkAPI& _links;
    TelemetryAPI& _telemetry;
    ISharedPlayerService& _player;
    IRealtimeDatabaseAPI& _database;
    IHttpDataSource& _server;
    IRewardService& _rewards;
    IDeeplinkService& _deeplinks;
    IUserDataCache& _saves;
    IAddressOpener& _addressOpener;

    // Created with the service, so GetInbox has a model to return even before the first load.
    std::shared_ptr<InboxModel> _inbox = std::make_shared<InboxModel>();
    // Keys of the claims now running. ClaimAttachment enters and removes them; an entry left
    // behind would block that item's claims for the life of the service.
    std::set<std::string> _claimsUnderWay;
    SubscriptionGroup _listener{*this};
};

} // namespace vallowyn
