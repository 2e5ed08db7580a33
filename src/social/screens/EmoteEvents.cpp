/*
 * Builds the list of emotes by instantiating each template under the emote folder just long enough
 * to read its picture path.
 */
#include "social/screens/EmoteEvents.h"

#include "base/reflect/Fields.h"
#include "core/logging/Logger.h"
#include "engine/scene/GameObject.h"
#include "ui/shell/ResourceLoader.h"

namespace vallowyn {
namespace {

constexpr Logger EmoteEventsLog("EmoteEvents");

} // namespace

void EmoteEvent::Describe(Fields<EmoteEvent>& fields) {
    fields.Field("emoteImagePath", &EmoteEvent::emoteImagePath);
}

std::vector<NamedEmote> LoadEmoteEvents(const ResourceLoader& loader) {
    std::vector<NamedEmote> emotes;
    const std::string prefix = std::string(EmoteEvent::Folder) + '/';
    for (const std::string& key : loader.KeysUnder(EmoteEvent::Folder)) {
        // The copy goes at once; only the picture's path is kept.
        GameObject& copy = loader.TryGetObject(key).Instantiate();
        // The component belongs to the copy, so its path has to be taken before Destroy.
        const EmoteEvent* emote = copy.GetComponent<EmoteEvent>();
        if (emote) {
            // The name is the key without the folder and slash: "EmoteEvents/Wave" gives "Wave".
            emotes.push_back({key.substr(prefix.size()), emote->emoteImagePath});
        } else {
            EmoteEventsLog.Error("Unable to cast emote event [{0}] to typeof EmoteEvent", key);
        }
        copy.Destroy();
    }
    return emotes;
}

} // namespace vallowyn
