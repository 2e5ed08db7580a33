#pragma once

#include "base/reflect/Enum.h"

namespace vallowyn {

// The keys of a step's metadata, each with the value that it takes. Numbers are written with a point in every locale.
VALLOWYN_ENUM(NarrativeAction,
              PlantPlantableAt,          // accepted and ignored
              HighlightId,               // scene object
              PauseGame,                 // true or false: stops the generators
              LoadMap,                   // map id
              LoadScene,                 // GameScene
              CompleteTutorial,          // FtueMain or FtueSocial
              MapHighlightButton,        // highlightTarget, or the scene object that a tap on the highlight invokes
              RewardData,                // reward string
              StoryMessageOverride,      // category:value,category:value
              FireMessageBrokerEvent,    // CustomBrokerEventAction:arguments
              LevelUpPlayer,             // anything
              SetCanvasEnabled,          // canvas names:true or false
              MoveCameraToPosition,      // x:z:seconds
              ForceRewardBox,            // an option of RewardData, false by default
              SuppressAnimations,        // an option of RewardData, true by default
              UseTapLocation,            // an option of RewardData, false by default
              SavingEnabled,             // true or false
              SkipSeconds,               // seconds
              CreatePrefab,              // template path:parent object
              DestroyGameObject,         // scene object
              FullscreenImage,           // image path:transition:seconds
              PlayAnimalAnimation,       // animal id:trigger id:animation id
              AnimalGrantsMergeObject,   // animal id:merge object id[:quantity]
              LoadAddressableAsset,      // content key:content key
              ForceSaveGame,             // anything
              Wait,                      // WaitTypes:count
              PlayAudio,                 // event[:parameter:value]
              StopAudio,                 // event:event
              AudioIgnoreList,           // Add-event:Remove-event
              MergeGridHint,             // merge object id[:MergeHintType]
              TaskDragHint,              // merge object id:scene object key
              ActivatePlantableByNodeId, // node id
              UpdateAudioEventParam,     // event:parameter:value
              UpdateAudioEventVolume,    // event-volume:event-volume
              PhaseUpdate,               // node id:zone id
              OpenForm);                 // FormType

// The messages that FireMessageBrokerEvent can publish.
VALLOWYN_ENUM(CustomBrokerEventAction, UnselectTile, NavigationChangeEvent, SetTouchControlsEnabled, TriggerAnimation,
              SetTileInteractionEnabled, CloseAllDialogs);

VALLOWYN_ENUM(WaitTypes, Frames, Milliseconds, Seconds);

VALLOWYN_ENUM(MergeHintType, DragHint, TapHint, SelectHint);

} // namespace vallowyn
