/*
 * Keeps parsed sources and expanded templates by key, so that they are worked out when first asked
 * for and then reused. FindSource supplies the raw element tree to the theme and to
 * TemplateExpander, Find turns it into a full Template, and Check builds a temporary copy to
 * gather its mistakes. The constructor fills the tag registry because expansion asks it which tags
 * make objects.
 */
#include "engine/templates/TemplateLibrary.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/motion/MotionTags.h"
#include "engine/templates/EngineTags.h"
#include "engine/templates/ReadyTemplate.h"
#include "engine/templates/TemplateBuilder.h"
#include "engine/templates/TemplateExpander.h"
#include "engine/world/WorldTags.h"

namespace vallowyn {
namespace {

constexpr std::string_view ThemeKey = "Theme";

} // namespace

TemplateLibrary::TemplateLibrary(Engine& engine) : _engine(engine) {
    RegisterEngineTags(_components);
    RegisterWorldTags(_components);
    RegisterMotionTags(_components);
}

const Theme& TemplateLibrary::GetTheme() {
    if (!_theme) {
        const TemplateElement* source = FindSource(ThemeKey);
        _theme = source ? Theme(*source, _engine.GetContent()) : Theme();
    }
    return *_theme;
}

void TemplateLibrary::Define(const std::string& key, std::string xml) {
    _sources.insert_or_assign(key, ReadElementText(key, std::move(xml)));
    // An expanded template holds copies of the others it uses, so one new source can outdate many.
    // Text that fails to parse throws before this and leaves both maps as they were.
    _templates.clear();
}

std::vector<std::string> TemplateLibrary::Keys() const {
    std::vector<std::string> keys = _engine.GetContent().Keys(ContentKind::Template);
    std::erase(keys, ThemeKey);
    return keys;
}

const TemplateElement* TemplateLibrary::FindSource(std::string_view key) {
    // The expander keeps the returned pointer while it looks up further keys, so adding to
    // _sources must not move the elements already there.
    if (const auto known = _sources.find(key); known != _sources.end()) return &known->second;
    const auto file = _engine.GetContent().FindFile(ContentKind::Template, key);
    return file ? &_sources.emplace(key, ReadElementFile(*file)).first->second : nullptr;
}

Template TemplateLibrary::Find(std::string_view key) {
    if (const auto known = _templates.find(key); known != _templates.end()) return known->second;
    // An unknown key gives an empty Template and is not remembered, whereas a mistake met while
    // expanding throws.
    if (!FindSource(key)) return {};
    const Template expanded(this, std::make_shared<const TemplateElement>(TemplateExpander(*this).Expand(key)),
                            std::make_shared<ReadyTemplate>(_components));
    return _templates.emplace(key, expanded).first->second;
}

Template TemplateLibrary::Get(std::string_view key) {
    const Template found = Find(key);
    if (!found) throw TemplateError(fmt::format("There is no template '{}'.", key));
    return found;
}

std::vector<std::string> TemplateLibrary::Check(std::string_view key) {
    try {
        return Check(Get(key));
    } catch (const TemplateError& error) {
        return {error.what()};
    }
}

std::vector<std::string> TemplateLibrary::Check(const Template& source,
                                                const std::function<void(TemplateInspection&)>& inspect) {
    TemplateBuilder builder(source, TemplateBuilder::Purpose::Check);
    GameObject& root = builder.Build(nullptr);
    // The inspection needs the built objects, so it runs before the root is destroyed.
    if (inspect) inspect(builder);
    root.Destroy();

    std::vector<std::string> problems = builder.Problems();
    for (const Template& inner : builder.InlineTemplates())
        for (std::string& problem : Check(inner, inspect)) problems.push_back(std::move(problem));
    return problems;
}

} // namespace vallowyn
