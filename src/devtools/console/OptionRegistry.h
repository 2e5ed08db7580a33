#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "devtools/console/OptionContainer.h"

namespace vallowyn {

// The tabs of the debug console, in the order they were added. It owns them for as long as the process lives.
class OptionRegistry {
public:
    OptionContainer& Add(std::unique_ptr<OptionContainer> container);
    // Ends and drops the container of that title, if there is one.
    void Remove(std::string_view title);

    OptionContainer* Find(std::string_view title) const;
    // Only those that let the player in: the console shows no others.
    std::vector<OptionContainer*> Allowed() const;
    std::size_t Count() const { return _containers.size(); }

private:
    std::vector<std::unique_ptr<OptionContainer>> _containers;
};

} // namespace vallowyn
