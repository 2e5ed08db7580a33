#pragma once

#include "base/async/Task.h"

namespace vallowyn {

class StaticDataContext;

// A service that builds its tables from static data. It replaces them each time a context is loaded.
class IStaticDataService {
public:
    virtual ~IStaticDataService() = default;

    virtual void LoadStaticData(const StaticDataContext& staticData) = 0;
};

// A service with a set-up step that runs once the player's data of a context is loaded.
class IInitializable {
public:
    virtual ~IInitializable() = default;

    virtual Task<void> Initialize() = 0;
};

// A service whose state is driven by the game's clock.
class ITickable {
public:
    virtual ~ITickable() = default;

    // The step is in seconds.
    virtual void Tick(float deltaTime) = 0;
};

// A saved model whose plain members are mirrored by observable properties.
class IReactivePropertyModel {
public:
    virtual ~IReactivePropertyModel() = default;

    // Sets each property from its plain member, and copies every later value back.
    virtual void BindProperties() = 0;
};

} // namespace vallowyn
