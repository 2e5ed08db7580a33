#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vallowyn::server {

// A made-up planting project with a single allocation.
struct SampleSite {
    std::string_view Id;
    std::string_view Name;
    std::string_view Country;
    std::string_view Species;
    std::int64_t Trees;  // How many the project plants in all.
    std::int64_t Places; // How many of those are left to the players of this server.
    std::string_view Reward;
    std::string_view Sky, Ground, Leaves; // The colours of its pictures.
};

// Orders fill the sites in turn. The first are nearly full, so that one player sees a project completed.
inline constexpr std::array<SampleSite, 3> SampleSites{{
    {"river-bend", "River Bend (sample)", "Sample Lowlands", "Willow (sample)", 40, 3,
     "RR:G:Resource:R_HardCurrency:20", "#BFE6F5", "#8CCB6B", "#5FB84A"},
    {"amber-hills", "Amber Hills (sample)", "Sample Uplands", "Maple (sample)", 120, 12,
     "RR:G:Resource:R_HardCurrency:50", "#FCE7B8", "#C9B45E", "#E8833A"},
    {"misty-shore", "Misty Shore (sample)", "Sample Coast", "Mangrove (sample)", 5000, 3800,
     "RR:G:Resource:R_HardCurrency:100", "#D5E4EE", "#6DB9A8", "#2F8F6B"},
}};

// A site's picture as SVG: "icon", "grove" or "valley". Nothing for any other name.
std::optional<std::string> PaintSample(const SampleSite& site, std::string_view picture);

} // namespace vallowyn::server
