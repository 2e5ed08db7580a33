#pragma once

#include <type_traits>

#include "core/services/ServiceContainer.h"

namespace vallowyn {

// The game's own process-wide registry, through which services, commands and scene components find each other. It owns
// nothing: an instance must outlive its entry.
class ServiceLocator {
public:
    // Throws std::logic_error when the type is taken.
    template <class Service>
    static Service& Register(std::type_identity_t<Service>& instance) {
        return Instances().Register<Service>(instance);
    }

    // Without a type argument, the key is the class of the instance.
    template <int&... NoTypeArgument, class Service>
    static Service& Register(Service& instance) {
        return Instances().RegisterByClass(instance);
    }

    // Null when nothing is registered under exactly this type.
    template <class Service>
    static Service* Get() {
        return Instances().Resolve<Service>();
    }

    // For what cannot be missing. Throws std::logic_error, naming the type, when it is.
    template <class Service>
    static Service& Require() {
        return Instances().Require<Service>();
    }

    template <class Service>
    static bool IsRegistered() {
        return Get<Service>() != nullptr;
    }

    template <class Service>
    static void Unregister() {
        Instances().Unregister<Service>();
    }

    static void Clear() { Instances().Clear(); }

private:
    static ServiceContainer& Instances();
};

} // namespace vallowyn
