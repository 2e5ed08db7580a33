#include "lint/Findings.h"

#include <algorithm>
#include <utility>

namespace vallowyn::lint {

std::string Finding::ToString() const {
    std::string line = File;
    if (!Place.empty()) line.append(": ").append(Place);
    return line.append(": ").append(Message);
}

void Findings::Add(std::string file, std::string place, std::string message) {
    Finding finding{std::move(file), std::move(place), std::move(message)};
    // A sheet that every context shares is checked once for each of them.
    if (std::ranges::find(_all, finding) == _all.end()) _all.push_back(std::move(finding));
}

} // namespace vallowyn::lint
