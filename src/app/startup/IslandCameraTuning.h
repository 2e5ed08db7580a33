#pragma once

#include "devtools/options/CameraTuning.h"
#include "engine/scene/Handle.h"
#include "island_view/camera/CameraTouchInput.h"

namespace vallowyn {

// Lets the developer tab tune the island camera's touch input. The camera is looked for on first use and then
// remembered, for as long as its scene lasts.
class IslandCameraTuning final : public ICameraTuning {
public:
    std::optional<CameraTouchSettings> Read() override;
    bool Write(const CameraTouchSettings& settings) override;

private:
    CameraTouchInput* Find();

    Handle<CameraTouchInput> _cameraTouchInput;
};

} // namespace vallowyn
