#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "contracts/island/INodeService.h"
#include "engine/Engine.h"
#include "engine/templates/TemplateLibrary.h"
#include "island/map/NodeService.h"
#include "support/HeardAudio.h"
#include "support/game/GameTest.h"

namespace vallowyn {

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
    std::shared_ptr<NodeModel> Node(const std::string& id) { return Game().Nodes.GetNode(id); }

    // Instantiates a template written in the test, and runs a frame.
    GameObject& Build(const std::string& xml, GameObject* parent = nullptr);
    GameObject& Named(std::string_view name);

    HeardAudio Sounds;
    Engine TheEngine{{"content"}};
};

} // namespace vallowyn
