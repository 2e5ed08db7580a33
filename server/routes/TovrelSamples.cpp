/*
 * Paints the pictures of a sample site as SVG text, coloured by the site. PaintSample chooses the
 * composition and calls the two helpers, which append to one stream. Later shapes cover earlier
 * ones, so land comes before trees.
 */
#include "server/routes/TovrelSamples.h"

#include <sstream>

namespace vallowyn::server {
namespace {

// The point x, y is the foot of the trunk, and the tree grows upwards from it. The scale is
// written as an exponent: 108 becomes "108e-2", which is 1.08.
void PaintTree(std::ostream& svg, const SampleSite& site, int x, int y, int percent) {
    svg << "<g transform='translate(" << x << ' ' << y << ") scale(" << percent << "e-2)'>"
        << "<ellipse rx='62' ry='13' fill='#4A3728' opacity='.18'/>"
        << "<path d='M-15 0Q-8-50-10-100H10Q8-50 15 0Z' fill='#A9794C'/>"
        << "<g fill='" << site.Leaves << "'><circle cx='-44' cy='-108' r='44'/><circle cx='44' cy='-108' r='44'/>"
        << "<circle cy='-146' r='58'/><circle cy='-104' r='38'/></g>"
        << "<circle cx='-18' cy='-164' r='22' fill='#FFFFFF' opacity='.22'/></g>";
}

void PaintLand(std::ostream& svg, const SampleSite& site, int sunX) {
    svg << "<rect width='900' height='600' fill='" << site.Sky << "'/>"
        << "<circle cx='" << sunX << "' cy='120' r='64' fill='#FFF8E7'/>"
        << "<g fill='" << site.Ground << "'><path d='M0 350Q200 230 430 330T900 290V600H0Z' opacity='.55'/>"
        << "<path d='M0 430Q260 350 520 420T900 400V600H0Z'/></g>";
}

} // namespace

std::optional<std::string> PaintSample(const SampleSite& site, std::string_view picture) {
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' "
        << (picture == "icon" ? "width='256' height='256'>" : "width='900' height='600'>");
    if (picture == "icon") {
        PaintTree(svg, site, 128, 232, 108);
    } else if (picture == "grove") {
        PaintLand(svg, site, 740);
        // The trees grow larger towards the bottom edge and the nearest comes last, in front of
        // the others.
        PaintTree(svg, site, 190, 470, 110);
        PaintTree(svg, site, 720, 490, 125);
        PaintTree(svg, site, 450, 550, 190);
    } else if (picture == "valley") {
        PaintLand(svg, site, 170);
        svg << "<path d='M470 412Q380 480 470 520T400 600H620Q660 520 550 490T520 420Z' fill='#3FA5CF'/>";
        // The remainders vary the trees without chance: x = 230 gives y = 480 and 85 percent, x =
        // 680 gives 530 and 55.
        for (const int x : {90, 230, 340, 680, 810}) PaintTree(svg, site, x, 450 + x % 100, 55 + x % 40);
    } else {
        // What was written so far is dropped with the stream.
        return std::nullopt;
    }
    svg << "</svg>";
    return std::move(svg).str();
}

} // namespace vallowyn::server
