/*
 * Brings the audio producer into use during loading: it announces the step, initializes the
 * producer, then copies the player's three volumes to it.
 */
#include "ui/audio/AudioInitializeCommand.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {
namespace {

void ApplyVolumes(IAudioProducer& producer, const SharedPlayerModel& player) {
    producer.SetSfxVolume(player.SfxVolume);
    producer.SetMusicVolume(player.MusicVolume);
    producer.SetSpeechVolume(player.SpeechVolume);
}

} // namespace

void AudioInitializeCommand::OnExecute() {
    MessageBroker::Default().Publish(UpdateLoadingTextEvent{"...Picking up pinecones"});

    auto* producer = Resolve<IAudioProducer>();
    if (!producer) return Fail("AudioProducer is null");
    // A producer that is already running counts as success, and its volumes are left as they are.
    if (producer->IsInitialized()) return Succeed();
    if (!producer->Initialize()) return Fail("Error during initialize of Audio");

    // The volumes are optional: without a player service the command still succeeds.
    if (const auto* players = Resolve<ISharedPlayerService>()) ApplyVolumes(*producer, *players->GetPlayer());
    Succeed();
}

} // namespace vallowyn
