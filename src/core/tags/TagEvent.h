#pragma once

#include "core/tags/TagEventType.h"

namespace vallowyn {

// The things that happen in the game. The names leave the program, as tags and as telemetry events, so none may change.
VALLOWYN_ENUM_VALUES(
    TagEvent, LoggedIn, TimeToAuthenticate, AuthTimedOut, BadgeAquired, ResourceAdded, ResourceSpent,
    AnimalStatusUpdated, AnimalXPGranted, AnimalXPRevoked, AnimalLeveledUp, PlayerXPGranted, PlayerXPRevoked,
    PlantedTile, RemovePlantable, PlantableLeveledUp, ReceivedRewardBox, LootTableRoll, MergeGridUnlocked,
    MergeObjectAdded, MergeObjectSold, MergeObjectMerged, MergeObjectMergedFromOverflowStack, MergeObjectSplit,
    MergeObjectCloned, MergeObjectRequiredForTaskHasMatchInGrid, GridHasHigherLevelMergeObjectThanRequired,
    MergeOverflowFirstTime, ClonedMergeObjectPurchased, MergeObjectsRevoked, MergeOverflowAdded, MergeOverflowRemoved,
    MergeOverflowHasRequiredTaskItem, PlayerTriedToMergeRequiredTaskItem, YieldableBubbleClicked, ContextSwitch,
    SocialCommunityNameChanged, GroupJoined, GroupRenamed, GroupSloganChanged, GroupIconChanged, GroupLeft,
    GroupDestroyed, GroupMemberAdd, GroupMemberRemove, GroupMemberRoleChanged, Purchase, InAppPurchase, TaskStarted,
    TaskChainCancelled, TaskCompleted, TaskItemContributed, TaskTimedOut, ContentDiscovered, ContentDiscoveryRevoked,
    AudioSetting, DynamicLink, AdWatchQueued, AdWatchCompleted, AdHocAdSpawned, RealTreeRequested,
    TovrelRewardLadderLevelClaimed, ActivityLogged, InboxItemCreated, InboxItemUpdated, PrestigePointUpdated,
    LoadedIntoGame, OnMessageCompleted, TappedHighlight, PlantReadyToLevel, MergeItemBubbleReady, ClosedRewardBox,
    SkippedRewardBoxFlow, CloseAnimalCardDetail, MergeItemCollected, NarrativeStepComplete, NarrativeChapterComplete,
    FocusTargetChanged, LevelUpReady, CinematicCompleted, ClosedDiscoveryDialog, ClosedAdditionalDetail, AnimalClicked,
    StoryMessageOpened, StoryMessageClosed, TaskViewed, SettingChanged, PrestigePopupViewed, ApplicationFocus,
    ApplicationQuit, ExternalLinkClicked, PermissionAdded, PermissionRemoved, DayNightCycled, TileUnlocked,
    TileArtChanged, BugReport, AccountLinked, AccountCreated, APITimedOut, APISuccess, APIError, APIInvalidAuth,
    APINoConnection, LoadSystems, LoadServices, StaticDataDownloaded, StaticDataLoaded, UserDataDownloaded,
    UserDataLoaded, TaskAvailable, TaskCompletable, MaxStackableAdTimeReached, LocalNotificationScheduled,
    FullscreenImageTransitionDone, AnimalAnimationComplete, AnimationComplete, StaticDataLoadFailure, QuennowClicked,
    FormOpened, FinishedLevelUp, OfflineAccumulationBoosted, SkipPrestigeCooldown, SkippedAddressableDownload,
    FinishedAddressableDownload, WaitComplete, SavedGameSuccess, SavedGameError, AddressableError, DeviceMetrics,
    MergeLayerLoaded, AnimalCollectionLoaded, AnimalHomeStatusUpdated, RealTreeCelebrationAnimationComplete,
    UIQueueRequested, UIQueueFinished, NetworkConnectionCheck, LanguageChanged, ErrorRequestingTree, NodeUnlocked,
    NodeLevelChanged, TaskPoolItemRefreshed, TaskPoolItemRemovedByNarrativeTask, TaskPoolItemCompleted,
    TaskPoolItemAdded, VIPExtended, VIPTaskReroll, UserClosedFormDueToError, SharedTovrelResults, StorageUnlocked,
    StorageItemAdded, StorageItemRemoved, PlantActivated, SetPieceUnlocked, GlobalImpactFormClosed, SpawnerDepleted,
    MergeObjectCreated, SessionTimedOut, SpawnerUsed, WatchAd, PlayerIsVip, HasEnoughPointsToPlant, ZoneUnveiled,
    PhaseUpdated, DailyTaskCompleted, HarvestedPlantable, DailyTaskClaimed, UIQueueDepleted, GlobalImpactFormOpened);

} // namespace vallowyn
