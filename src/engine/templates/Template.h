#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    // `look` is shown each copy before it goes.
    void Prepare(const std::function<void(const GameObject&)>& look = {}) const;
    // Prepares this template alone, and gives the templates that it names or holds, for a caller that spreads the
    // work over frames.
    std::vector<Template> PrepareAlone(const std::function<void(const GameObject&)>& look = {}) const;
    // Builds one copy now, below `holder` and inactive, for a later Instantiate to take instead of building one: a list
    // that shows many copies at once can have them made in frames with time to spare. The copy is taken only where
    // the holder's layer is the new parent's, and goes with the holder. A mistake throws TemplateError and leaves
    // nothing behind.
    void BuildAhead(GameObject& holder) const;
    // The copies built ahead that are still waiting.
    std::size_t CopiesAhead() const;
    // The copies that Instantiate has built itself since the first was built ahead, for want of one waiting for it.
    std::size_t CopiesBuiltPastAhead() const;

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
