#include "engine/templates/TemplateExpander.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/collections/Sorting.h"
#include "base/text/Strings.h"
#include "engine/templates/TemplateLibrary.h"

namespace vallowyn {
namespace {

bool IsLetter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

bool IsNameCharacter(char character) {
    return IsLetter(character) || (character >= '0' && character <= '9');
}

std::optional<TemplateAttribute> Take(TemplateElement& element, std::string_view name) {
    const auto found = std::ranges::find(element.Attributes, name, &TemplateAttribute::Name);
    if (found == element.Attributes.end()) return std::nullopt;
    TemplateAttribute taken = std::move(*found);
    element.Attributes.erase(found);
    return taken;
}

// A skin or a style sets many things at once, so it goes first and the single settings refine it.
void PutLooksFirst(TemplateElement& element) {
    StableSortBy(element.Attributes, [](const TemplateAttribute& attribute) {
        return attribute.Name != "skin" && attribute.Name != "style";
    });
}

// The caller's attributes replace those of the same name. Names and lists of components add up instead.
void Override(TemplateElement& root, std::vector<TemplateAttribute> attributes) {
    for (TemplateAttribute& attribute : attributes) {
        if (attribute.Name != "name" && attribute.Name != "with") Take(root, attribute.Name);
        root.Attributes.push_back(std::move(attribute));
    }
    PutLooksFirst(root);
}

} // namespace

TemplateElement TemplateExpander::Expand(std::string_view key) {
    return ExpandFile(key, {});
}

TemplateElement TemplateExpander::ExpandFile(std::string_view key, TemplateElement caller) {
    const TemplateElement* source = _library.FindSource(key);
    if (!source) throw TemplateError(caller.Where, fmt::format("There is no template '{}'.", key));
    if (std::ranges::count(_openKeys, key) > 0)
        throw TemplateError(caller.Where, fmt::format("'{}' uses itself.", key));

    _openKeys.emplace_back(key);
    Use use = ReadArguments(*source, caller);
    std::optional<std::string> baseKey;
    TemplateElement root = FillIn(*source, use, false, &baseKey);
    if (!baseKey && !IsObject(root))
        throw TemplateError(root.Where, fmt::format("A template starts with an object, and <{}> is none.", root.Tag));

    // What no parameter and no slot took goes to the root. If that is a use itself, it may take them in its turn.
    if (!root.Find("name"))
        root.Attributes.push_back({"name", std::string(key.substr(key.rfind('/') + 1)), root.Where, use.Origin});
    Override(root, std::move(caller.Attributes));
    for (auto& [slot, contents] : use.SlotContents) {
        if (!slot.empty() && !baseKey)
            throw TemplateError(contents.front().Where, fmt::format("'{}' has no slot '{}'.", key, slot));
        std::ranges::move(contents, std::back_inserter(root.Children));
    }
    std::ranges::move(caller.Children, std::back_inserter(root.Children));
    if (baseKey) root = ExpandFile(*baseKey, std::move(root));
    _openKeys.pop_back();
    return root;
}

// Takes the parameters and the slots' contents out of the caller, and leaves what is meant for the root.
TemplateExpander::Use TemplateExpander::ReadArguments(const TemplateElement& source, TemplateElement& caller) {
    Use use{++_lastOrigin};
    if (caller.Tag == "Use") Take(caller, "template");
    if (const TemplateAttribute* declared = source.Find("params")) {
        for (const std::string& declaration : SplitTrimmed(declared->Text, ',')) {
            const std::size_t colon = declaration.find(':');
            const std::string name = Trim(declaration.substr(0, colon));
            const std::string fallback = colon == declaration.npos ? "" : Trim(declaration.substr(colon + 1));
            use.Parameters[name] =
                Take(caller, name).value_or(TemplateAttribute{name, fallback, declared->Where, use.Origin});
        }
    }
    for (TemplateElement& child : std::exchange(caller.Children, {})) {
        const TemplateAttribute* slot = child.Find("slot");
        auto& destination = slot || IsObject(child) ? use.SlotContents[slot ? slot->Text : ""] : caller.Children;
        destination.push_back(std::move(child));
    }
    return use;
}

// Directly inside a component a tag names a field, and so is never taken for a widget or a slot.
void TemplateExpander::ExpandInto(std::vector<TemplateElement>& siblings, const TemplateElement& source, Use& use,
                                  bool isField) {
    if (!IsWanted(source, use)) return;
    if (!isField && source.Tag == "Slot") return FillSlot(siblings, source, use);

    std::optional<std::string> key;
    TemplateElement element = FillIn(source, use, isField, &key);
    if (key) {
        const std::optional<TemplateAttribute> slot = Take(element, "slot");
        element = ExpandFile(*key, std::move(element));
        if (slot) element.Attributes.push_back(*slot);
    }
    siblings.push_back(std::move(element));
}

// A copy of the element with the parameters put in and its children expanded.
TemplateElement TemplateExpander::FillIn(const TemplateElement& source, Use& use, bool isField,
                                         std::optional<std::string>* usedKey) {
    TemplateElement element{source.Tag, source.Where};
    element.Attributes.reserve(source.Attributes.size());
    for (const TemplateAttribute& attribute : source.Attributes) {
        if (attribute.Name == "params" || attribute.Name == "if" || attribute.Name == "unless") continue;
        if (auto substituted = Substitute(attribute, use)) element.Attributes.push_back(std::move(*substituted));
    }
    PutLooksFirst(element);

    std::optional<std::string> key = isField ? std::nullopt : UsedKey(element);
    const bool isComponent = !isField && !key && !IsObject(element);
    for (const TemplateElement& child : source.Children) ExpandInto(element.Children, child, use, isComponent);
    if (usedKey) *usedKey = std::move(key);
    return element;
}

void TemplateExpander::FillSlot(std::vector<TemplateElement>& siblings, const TemplateElement& slot, Use& use) {
    const TemplateAttribute* name = slot.Find("name");
    auto contents = use.SlotContents.extract(name ? name->Text : "");
    if (!contents) {
        for (const TemplateElement& fallback : slot.Children) ExpandInto(siblings, fallback, use, false);
        return;
    }
    for (TemplateElement& element : contents.mapped()) {
        Take(element, "slot");
        siblings.push_back(std::move(element));
    }
}

std::optional<std::string> TemplateExpander::UsedKey(const TemplateElement& element) const {
    if (element.Tag == "Use") return element.Require("template").Text;
    const std::string widget = "Widgets/" + element.Tag;
    if (IsObject(element) || !_library.FindSource(widget)) return std::nullopt;
    return widget;
}

bool TemplateExpander::IsObject(const TemplateElement& element) const {
    return _library.Components().MakesObject(element.Tag);
}

// Nothing when the attribute mentions a parameter that is not set.
std::optional<TemplateAttribute> TemplateExpander::Substitute(const TemplateAttribute& attribute, const Use& use) {
    TemplateAttribute result{attribute.Name, "", attribute.Where, use.Origin};
    const std::string_view text = attribute.Text;
    bool isComplete = true;
    for (std::size_t at = 0; at < text.size();) {
        // Text up to the next dollar sign is copied as it is.
        const std::size_t dollar = std::min(text.find('$', at), text.size());
        result.Text.append(text.substr(at, dollar - at));
        at = dollar;
        if (at == text.size()) break;
        const bool mayBeParameter = at + 1 < text.size();
        if (!mayBeParameter || !IsLetter(text[at + 1])) {
            result.Text += text[at];
            at += mayBeParameter && text[at + 1] == '$' ? 2 : 1;
            continue;
        }
        const std::string_view name(text.begin() + at + 1,
                                    std::find_if_not(text.begin() + at + 1, text.end(), IsNameCharacter));
        const auto parameter = use.Parameters.find(name);
        if (parameter == use.Parameters.end())
            throw TemplateError(attribute.Where, fmt::format("There is no parameter '{}'.", name));
        const TemplateAttribute& argument = parameter->second;
        isComplete &= !argument.Text.empty();
        result.Text += argument.Text;
        at += name.size() + 1;

        // A mistake in the value is most likely the caller's, and a value passed on whole names the caller's objects.
        result.Where = argument.Where;
        if (text.size() == name.size() + 1) result.Origin = argument.Origin;
    }
    return isComplete ? std::optional(result) : std::nullopt;
}

// A condition holds when any of its parameters is set to something other than "false".
bool TemplateExpander::IsWanted(const TemplateElement& element, const Use& use) {
    const auto holds = [&](const TemplateAttribute& condition) {
        return std::ranges::any_of(Split(condition.Text, ' '), [&](const std::string& term) {
            const auto value = Substitute({condition.Name, term, condition.Where}, use);
            return value && !value->Text.empty() && value->Text != "false";
        });
    };
    const TemplateAttribute* required = element.Find("if");
    const TemplateAttribute* forbidden = element.Find("unless");
    return (!required || holds(*required)) && !(forbidden && holds(*forbidden));
}

} // namespace vallowyn
