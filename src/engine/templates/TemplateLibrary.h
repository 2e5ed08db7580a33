#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"
#include "engine/templates/TemplateElement.h"
#include "engine/templates/Theme.h"

namespace vallowyn {

// A copy of a template with every field set and no hook run, for a check to look at.
class TemplateInspection {
public:
    virtual ~TemplateInspection() = default;

    virtual GameObject& Root() const = 0;
    // Where the tag or attribute stands that made the component.
    virtual SourceLine WhereIs(const Component& component) const = 0;
    virtual void Report(const SourceLine& where, std::string_view problem) = 0;
};

// Reads the content's templates, each once, and knows the tags and the theme that they may use.
class TemplateLibrary {
public:
    explicit TemplateLibrary(Engine& engine);

    Engine& GetEngine() const { return _engine; }
    ComponentRegistry& Components() { return _components; }
    const Theme& GetTheme();

    // Makes a template known that no pack holds, or hides the pack's from now on.
    void Define(const std::string& key, std::string xml);

    // The key of every template in the packs, sorted.
    std::vector<std::string> Keys() const;
    // Find is empty when there is no such key, and Get throws. Both throw TemplateError for a broken file.
    Template Find(std::string_view key);
    Template Get(std::string_view key);

    // Every mistake in a template and in those written inside it, each as "file:line: problem". Nothing is run.
    std::vector<std::string> Check(std::string_view key);
    // The same, while a further check (of binding paths, say) looks at the copy, then at those of the templates
    // inside it, and reports what it finds.
    std::vector<std::string> Check(const Template& source,
                                   const std::function<void(TemplateInspection&)>& inspect = {});

private:
    friend class TemplateExpander;

    // The file of a key as it was written, or null.
    const TemplateElement* FindSource(std::string_view key);

    Engine& _engine;
    ComponentRegistry _components;
    std::optional<Theme> _theme;
    std::map<std::string, TemplateElement, std::less<>> _sources;
    std::map<std::string, Template, std::less<>> _templates;
};

} // namespace vallowyn
