/*
 * Names the columns from which badges, avatars, profile themes and developer access rows are
 * filled. Each description begins with Base, which brings in what StaticDataDefinition describes,
 * and then adds the columns of its own type. The types share names such as icon_large, but each
 * binds them to its own members, so a change to one does not reach the others.
 */
#include "contracts/progression/ProfileDefinitions.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void BadgeDefinition::Describe(Fields<BadgeDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &BadgeDefinition::Name)
        .Field("icon_large", &BadgeDefinition::IconLarge)
        .Field("icon_small", &BadgeDefinition::IconSmall)
        .Field("description", &BadgeDefinition::Description);
}

void PlayerAvatarDefinition::Describe(Fields<PlayerAvatarDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &PlayerAvatarDefinition::Name)
        .Field("icon_large", &PlayerAvatarDefinition::IconLarge)
        .Field("icon_small", &PlayerAvatarDefinition::IconSmall);
}

void PlayerDetailThemeDefinition::Describe(Fields<PlayerDetailThemeDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &PlayerDetailThemeDefinition::Name)
        .Field("icon_large", &PlayerDetailThemeDefinition::IconLarge)
        .Field("icon_small", &PlayerDetailThemeDefinition::IconSmall)
        .Field("icon_border", &PlayerDetailThemeDefinition::IconBorder)
        .Field("icon_avatar_frame", &PlayerDetailThemeDefinition::IconAvatarFrame)
        .Field("icon_banner", &PlayerDetailThemeDefinition::IconBanner)
        .Field("text_color", &PlayerDetailThemeDefinition::TextColor)
        .Field("icon_background", &PlayerDetailThemeDefinition::IconBackground);
}

// An Alias belongs to the Field just before it, so the order of the calls matters: PlayerId is a
// second name for player_id and HasAccess one for has_access, while name has a single spelling.
void DebugAccessDefinition::Describe(Fields<DebugAccessDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("player_id", &DebugAccessDefinition::PlayerId)
        .Alias("PlayerId")
        .Field("name", &DebugAccessDefinition::Name)
        .Field("has_access", &DebugAccessDefinition::HasAccess)
        .Alias("HasAccess");
}

} // namespace vallowyn
