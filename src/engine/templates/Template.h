#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/GameObject.h"

namespace vallowyn {

class ReadyTemplate;
class TemplateLibrary;
struct TemplateElement;

// A tree of objects that can be made again and again. It is cheap to copy, and may be empty.
class Template {
public:
    Template() = default;

    explicit operator bool() const { return _root != nullptr; }
    std::string Name() const;
    const TemplateElement& Root() const { return *_root; }

    // Makes a copy named "<name>(Clone)" as the last child of `parent`. Its components are created and enabled before
    // this returns, and `prepare` runs just before that. A mistake throws TemplateError and leaves nothing behind.
    GameObject& Instantiate(GameObject* parent = nullptr, const std::function<void(GameObject&)>& prepare = {}) const;
    // Works out now, for this template and every template that it names or holds, what the first copy would, so that
    // the first copy in play costs what a later one does. Each is built once, unattached and inactive, so that no
    // component starts, and destroyed. A mistake throws TemplateError, as the first copy would.
    void Prepare() const;

    bool operator==(const Template&) const = default;

private:
    friend class TemplateBuilder;
    friend class TemplateLibrary;

    Template(TemplateLibrary* library, std::shared_ptr<const TemplateElement> root,
             std::shared_ptr<ReadyTemplate> ready)
        : _library(library), _root(std::move(root)), _ready(std::move(ready)) {}

    TemplateLibrary* _library = nullptr;
    std::shared_ptr<const TemplateElement> _root;
    // What building it has worked out, shared with the templates written inside it.
    std::shared_ptr<ReadyTemplate> _ready;
};

} // namespace vallowyn
