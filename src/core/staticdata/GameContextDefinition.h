#pragma once

#include <string>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "base/reflect/Enum.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// The scenes, each loaded by its name. NotSupported and None are no scenes; None marks a context without a tutorial.
VALLOWYN_ENUM(GameScene, NotSupported, Loading, IdleLayer, SocialLayer, UIExamples, ArtTestingGrounds, TutorialLayer,
              SocialTutorial, ContextChange, None);

// Where one sheet of a context is, and which edition of it that is.
struct ContextManifestDefinition {
    std::string Id;
    std::string Hash;
    std::string Url;

    static void Describe(Fields<ContextManifestDefinition>& fields);
};

// A game context as the login lists it: the main game, an event, or the data that they share.
struct GameContextDefinition : StaticDataDefinition {
    std::string Description; // a localization key
    bool IsActive = false;
    bool IsDefaultContext = false;
    GameScene TutorialScene = GameScene::NotSupported;
    std::string TutorialMapId;
    GameScene Scene = GameScene::NotSupported;
    std::string MapId;
    std::string KeyArtPath;
    std::vector<std::string> LoadingTips;
    OrderedMap<std::string, ContextManifestDefinition> Manifests; // by the name of the definition type

    static void Describe(Fields<GameContextDefinition>& fields);
};

} // namespace vallowyn
