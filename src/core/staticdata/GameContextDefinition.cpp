/*
 * Describes a game context and its manifests to the reflection layer, so that both can be read by
 * member name. A context holds its manifests in a map, and each of them is handled through its own
 * Describe.
 */
#include "core/staticdata/GameContextDefinition.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

// A plain value without a base: this Id belongs to the manifest alone and is not the one from
// StaticDataDefinition.
void ContextManifestDefinition::Describe(Fields<ContextManifestDefinition>& fields) {
    fields.Field("Id", &ContextManifestDefinition::Id);
    fields.Field("Hash", &ContextManifestDefinition::Hash);
    fields.Field("Url", &ContextManifestDefinition::Url);
}

void GameContextDefinition::Describe(Fields<GameContextDefinition>& fields) {
    fields.Base<StaticDataDefinition>();
    fields.Field("Description", &GameContextDefinition::Description);
    fields.Field("IsActive", &GameContextDefinition::IsActive).Alias("is_active");
    fields.Field("IsDefaultContext", &GameContextDefinition::IsDefaultContext).Alias("is_default_context");
    // A scene that is never set stays NotSupported, which differs from None, the mark of a context
    // without a tutorial.
    fields.Field("TutorialScene", &GameContextDefinition::TutorialScene).Alias("tutorial_scene");
    fields.Field("TutorialMapId", &GameContextDefinition::TutorialMapId).Alias("tutorial_map_id");
    fields.Field("Scene", &GameContextDefinition::Scene);
    fields.Field("MapId", &GameContextDefinition::MapId).Alias("map_id");
    fields.Field("KeyArtPath", &GameContextDefinition::KeyArtPath).Alias("key_art_path");
    fields.Field("LoadingTips", &GameContextDefinition::LoadingTips).Alias("loading_tips");
    fields.Field("Manifests", &GameContextDefinition::Manifests);
}

} // namespace vallowyn
