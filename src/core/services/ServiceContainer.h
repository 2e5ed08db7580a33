#pragma once

#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace vallowyn {

// A map from a type to its one instance. It owns nothing: an instance must outlive its entry.
class ServiceContainer {
public:
    // The process-wide container from which view models and commands resolve their services.
    static ServiceContainer& Application();

    // Throws std::logic_error, and changes nothing, when the type is taken.
    template <class Service>
    Service& Register(std::type_identity_t<Service>& instance) {
        Add(typeid(Service), &instance);
        return instance;
    }

    // Registers under the class of the instance, even when it is handed over as one of its interfaces.
    template <class Service>
    Service& RegisterByClass(Service& instance) {
        if constexpr (std::is_polymorphic_v<Service>) {
            Add(typeid(instance), dynamic_cast<void*>(&instance));
        } else {
            Add(typeid(Service), &instance);
        }
        return instance;
    }

    // Registers in place of whatever was there.
    template <class Service>
    Service& Replace(std::type_identity_t<Service>& instance) {
        Unregister<Service>();
        return Register<Service>(instance);
    }

    template <class Service>
    void Unregister() {
        _instances.erase(typeid(Service));
    }

    // Null when nothing is registered under exactly this type.
    template <class Service>
    Service* Resolve() const {
        return static_cast<Service*>(Find(typeid(Service)));
    }

    // For what cannot be missing. Throws std::logic_error, naming the type, when it is.
    template <class Service>
    Service& Require() const {
        return *static_cast<Service*>(At(typeid(Service)));
    }

    void Clear() { _instances.clear(); }

private:
    void Add(const std::type_info& type, void* instance);
    void* Find(const std::type_info& type) const;
    void* At(const std::type_info& type) const;

    std::unordered_map<std::type_index, void*> _instances;
};

// These two look in the application's container, never in the ServiceLocator.
template <class Service>
Service* Resolve() {
    return ServiceContainer::Application().Resolve<Service>();
}

template <class Service>
Service& Require() {
    return ServiceContainer::Application().Require<Service>();
}

} // namespace vallowyn
