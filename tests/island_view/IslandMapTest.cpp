#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/services/ServiceLocator.h"
#include "island_view/NodesTest.h"
#include "island_view/nodes/NodePlacement.h"

namespace vallowyn {
namespace {

std::string Read(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The node ids that a sheet of node definitions names.
std::set<std::string> NodeIdsOf(const std::string& sheet) {
    std::set<std::string> ids;
    const std::string text = Read(sheet);
    const std::regex id(R"re("id": "(N_\w+)")re");
    for (auto match = std::sregex_iterator(text.begin(), text.end(), id); match != std::sregex_iterator(); ++match)
        ids.insert((*match)[1]);
    return ids;
}

// Where the island's page puts each node: the rows of its tables whose first cell is a node id.
std::map<std::string, glm::vec3> PlacesOnThePage(bool lanterns) {
    std::string text = Read("docs/island.md");
    for (std::size_t minus; (minus = text.find("\u2212")) != std::string::npos;) text.replace(minus, 3, "-");
    // The island's table has a zone column before x and z; the bay's has none.
    const std::regex row(lanterns ? R"(\| `(N_Lantern_\w+)` \| (-?[\d.]+) \| (-?[\d.]+) \|)"
                                  : R"(\| `(N_\w+)` \| Z_\d \| (-?[\d.]+) \| (-?[\d.]+) \|)");
    std::map<std::string, glm::vec3> places;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), row); match != std::sregex_iterator(); ++match)
        places[(*match)[1]] = {std::stof((*match)[2]), 0, std::stof((*match)[3])};
    return places;
}

class IslandMapTest : public NodesTest {
protected:
    // Checks that the map's placements, the page and the sheet name the same nodes, and that each stands where the
    // page says.
    void ExpectAgreement(const char* map, bool lanterns, const std::string& sheet) {
        GameObject& built = TheEngine.GetTemplates().Get(map).Instantiate();
        RunFrames();
        const auto places = PlacesOnThePage(lanterns);
        const std::set<std::string> nodes = NodeIdsOf(sheet);
        ASSERT_FALSE(places.empty());
        std::set<std::string> onThePage;
        for (const auto& [id, place] : places) onThePage.insert(id);
        EXPECT_EQ(onThePage, nodes) << "the page and " << sheet << " name other nodes";

        const auto* locator = ServiceLocator::Get<NodeLocator>();
        ASSERT_TRUE(locator);
        for (const auto& [id, place] : places) {
            const NodePlacement* placement = locator->GetNodePlacement(id);
            ASSERT_TRUE(placement) << map << " has no place for " << id;
            EXPECT_EQ(placement->Object().Position(), place) << id;
        }
        EXPECT_EQ(built.GetComponentsInChildren<NodePlacement>().size(), places.size())
            << map << " has places the page does not name";
        built.Destroy();
        RunFrames();
    }
};

TEST_F(IslandMapTest, EveryNodeStandsOnItsMapWhereTheIslandsPageSays) {
    StartIsland();
    ExpectAgreement("Island/Map", false, "content/data/Core/NodeDefinition.json");
    ExpectAgreement("Island/LanternMap", true, "content/data/LTE_Lanterns/NodeDefinition.json");
}

// The scene's maps as the island scene holds them: the island's, and the event's islet that is shut until its
// context starts.
constexpr const char* Maps = R"(<Object name="Maps"><IslandMapSelector/>
    <Object name="MAP_Vallowyn"><Use template="Island/Map"/></Object>
    <Object name="MAP_Lanterns" active="false"><Use template="Island/LanternGround"/><Use template="Island/LanternMap"/>
    </Object></Object>)";

TEST_F(IslandMapTest, EachContextFindsTheNodesOfItsOwnMapAlone) {
    Pack->SetContext(R"({"Id": "Event", "Scene": "IdleLayer", "TutorialScene": "None", "MapId": "MAP_Lanterns"})");
    StartIsland();
    GameObject& island = Build(Maps);
    ASSERT_TRUE(ServiceLocator::Get<NodeLocator>());
    EXPECT_TRUE(ServiceLocator::Get<NodeLocator>()->GetNodePlacement("N_Quennow"));
    EXPECT_FALSE(ServiceLocator::Get<NodeLocator>()->GetNodePlacement("N_Lantern_Jetty"));
    island.Destroy();
    RunFrames();

    SwitchContext("Event");
    Build(Maps);
    ASSERT_TRUE(ServiceLocator::Get<NodeLocator>());
    EXPECT_TRUE(ServiceLocator::Get<NodeLocator>()->GetNodePlacement("N_Lantern_Jetty"));
    EXPECT_FALSE(ServiceLocator::Get<NodeLocator>()->GetNodePlacement("N_Quennow"));
    EXPECT_FALSE(Named("MAP_Vallowyn").IsActive());
}

} // namespace
} // namespace vallowyn
