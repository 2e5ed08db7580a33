#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/templates/ReadyTemplate.h"
#include "engine/templates/TemplateLibrary.h"

namespace vallowyn {

// Makes one copy of an expanded template, and leaves its root inactive.
//
// It goes over the tree three times: objects and the components of their tags, then short-hands, then fields. So an
// attribute may refer to anything in the template, wherever that is written. What it works out from the tree alone
// (tags, short-hands, fields, names and values read from text) it keeps in the template's ReadyTemplate, for the
// next copy; a check works that out anew.
class TemplateBuilder final : public TemplateInspection {
public:
    // In play the first mistake throws. A check notes it and goes on.
    enum class Purpose { Play, Check };

    TemplateBuilder(Template source, Purpose purpose);

    GameObject& Build(GameObject* parent);
    bool StartsActive() const { return _startsActive; }
    const std::vector<std::string>& Problems() const { return _problems; }
    const std::vector<Template>& InlineTemplates() const { return _inlineTemplates; }
    // Those that attributes name, such as a list's row template.
    const std::vector<Template>& NamedTemplates() const { return _namedTemplates; }

    GameObject& Root() const override { return *_nodes.front().Object; }
    SourceLine WhereIs(const Component& component) const override;
    void Report(const SourceLine& where, std::string_view problem) override;

private:
    class Value;

    struct Node {
        const TemplateElement* Element;
        GameObject* Object;
        Component* Primary = nullptr; // the component of the object's own tag
        std::vector<std::pair<const TemplateElement*, Component*>> Attached;
    };

    template <class Step>
    void Attempt(const SourceLine& where, const GameObject& object, Step step);

    void CreateObjects(const TemplateElement& element, GameObject* parent);
    void AddNamedComponents(const ReadyElement::Named& named, GameObject& object) const;
    void AddNamedComponents(const TemplateAttribute& attribute, GameObject& object) const;
    const ComponentType& TypeOfTag(std::string_view tag) const;
    const ComponentRegistry::Shorthand* ShorthandFor(const Node& node, const TemplateAttribute& attribute);
    void ApplyShorthands(const Node& node);
    void ApplyFields(const Node& node);
    void SetOnObject(const Node& node, const TemplateAttribute& attribute);
    void Configure(Component& component, const TemplateElement& element);
    // Where the attribute goes on the component, under that name. An attribute is always set under the same name.
    const ReadyTarget& TargetOn(Component& component, std::string_view name, const TemplateAttribute& attribute);
    bool Accepts(Component& component, std::string_view name, const TemplateAttribute& attribute);
    void Set(Component& component, std::string_view name, const TemplateAttribute& attribute);

    // Values, in TemplateBuilder.Values.cpp
    void ReadText(ValueRef target, const TemplateAttribute& attribute, GameObject& owner);
    bool ReadSpecial(ValueRef target, std::string_view text, int origin, GameObject& owner);
    void ReadField(const Member& field, std::string_view owningTag, const TemplateElement& element, GameObject& owner);
    void ReadElement(ValueRef target, const TemplateElement& element, GameObject& owner, bool isKeyed = false);
    void ReadRecord(ValueRef target, const TemplateElement& element, GameObject& owner, bool isKeyed);
    GameObject& Resolve(std::string_view reference, int origin, GameObject& owner);
    std::function<void(ValueRef)> ReadCall(std::string_view call, int origin, GameObject& owner,
                                           const TypeInfo* payload);
    template <class... Payload>
    bool Wire(ValueRef target, std::string_view calls, int origin, GameObject& owner);

    Template _source;
    TemplateLibrary& _library;
    Purpose _purpose;
    std::shared_ptr<ReadyTemplate> _ready;
    const ReadyNames* _names = nullptr;
    std::vector<Node> _nodes;
    bool _startsActive = true;
    std::unordered_map<const Component*, SourceLine> _lines;
    std::vector<std::string> _problems;
    std::vector<Template> _inlineTemplates;
    std::vector<Template> _namedTemplates;
};

// Runs one step of the work, so that whatever goes wrong in it is blamed on its line.
template <class Step>
void TemplateBuilder::Attempt(const SourceLine& where, const GameObject& object, Step step) {
    try {
        step();
    } catch (const TemplateError& error) {
        if (_purpose == Purpose::Play) throw;
        _problems.emplace_back(error.what());
    } catch (const std::exception& error) {
        Report(where, error.what());
    }
    if (_purpose == Purpose::Check)
        for (const auto& component : object.Components()) _lines.try_emplace(component.get(), where);
}

} // namespace vallowyn
