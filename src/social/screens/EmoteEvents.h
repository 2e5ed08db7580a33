#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace vallowyn {

class ResourceLoader;

// An emote that members can send in the chat: a template of data under "EmoteEvents/", whose name is the emote's.
class EmoteEvent final : public Component {
public:
    static constexpr const char* Folder = "EmoteEvents";

    static void Describe(Fields<EmoteEvent>& fields);

    std::string emoteImagePath;
};

// An emote by its name, with its picture.
struct NamedEmote {
    std::string Name;
    std::string ImagePath;
};

// Every emote of the folder, by the order of their names. A template there that is no emote is logged and skipped.
std::vector<NamedEmote> LoadEmoteEvents(const ResourceLoader& loader);

} // namespace vallowyn
