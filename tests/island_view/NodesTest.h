#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/island/INodeService.h"
#include "engine/Engine.h"
#include "engine/templates/TemplateLibrary.h"
#include "support/game/GameTest.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {

// Hears which sounds are asked for, and plays none.
class HeardSounds final : public IAudioProducer {
public:
    bool Initialize() override { return true; }
    bool IsInitialized() const override { return true; }
    void LoadAudioSource(std::string_view) override {}
    void UnloadAudioSource(std::string_view) override {}
    void PlayAudioEventByGuid(SoundGuid) override {}
    void PlayAudioEventByGuid(SoundGuid, std::string_view, int) override {}
    void PlayAudioEventByName(std::string_view eventName) override { Played.emplace_back(eventName); }
    void PlayAudioEventByName(std::string_view eventName, std::string_view, int) override {
        Played.emplace_back(eventName);
    }
    void UpdateParamForGuid(SoundGuid, std::string_view, float) override {}
    void SetVolumeOfAudioTrack(std::string_view, float) override {}
    SoundGuid GetGuidFromAudioEventName(std::string_view eventName) const override { return SoundGuid::Of(eventName); }
    void StopAudioEventByGuid(SoundGuid) override {}
    void ReleaseAudioEventByGuid(SoundGuid) override {}
    void ForceStopAllAudio(bool) override {}
    void SetSfxVolume(int) override {}
    void SetMusicVolume(int) override {}
    void SetSpeechVolume(int) override {}
    int GetSfxVolume() const override { return 0; }
    int GetMusicVolume() const override { return 0; }
    int GetSpeechVolume() const override { return 0; }
    void AddAudioEventToIgnoreList(std::string_view) override {}
    void RemoveAudioEventFromIgnoreList(std::string_view) override {}
    void ClearIgnoreList() override {}

    std::vector<std::string> Played;
};

// A small map over the real services, and a scene for its views.
//
//     N_Glade  open, plant P_Coin with its animal A_Fox         N_Ruin  a set piece in zone Z_1
//     N_Hill   locked by player level 5, shows its level        N_Fog   hidden under the fog of Z_2
class NodesTest : public GameTest {
protected:
    NodesTest();
    void TearDown() override;

    // Starts the game, with sounds that can be heard.
    void StartIsland();
    // A player condition on the level, as a sheet writes it.
    static std::string LevelCondition(int level);
    std::shared_ptr<NodeModel> Node(const std::string& id) { return Game().Nodes.GetNode(id); }

    // Instantiates a template written in the test, and runs a frame.
    GameObject& Build(const std::string& xml, GameObject* parent = nullptr);
    GameObject& Named(std::string_view name);

    HeardSounds Sounds;
    Engine TheEngine{{"content"}};
};

} // namespace vallowyn
