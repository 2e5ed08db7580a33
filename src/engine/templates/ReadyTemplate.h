#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Sprite.h"
#include "engine/motion/Curve.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateElement.h"

namespace vallowyn {

// The values that an attribute's text has been read into, by the type they were read as. Only values that depend on
// nothing but the text (and the theme, which never changes) are kept: numbers, flags, names, vectors, lengths,
// colours, styles, materials, pictures and curves. References to objects and calls are made anew for each copy.
class ReadyValues {
public:
    // Whether a value of the target's type was kept, and is now stored in it.
    bool CopyInto(ValueRef target) const;
    // Keeps what the text was read into, if it is of a type that may be kept.
    void Keep(ValueRef source);

private:
    using Kept = std::variant<bool, std::int64_t, float, double, std::string, glm::vec2, glm::vec3, Insets, Length,
                              Color, TextStyle, Sprite, PicturePtr, MaterialPtr, Curve>;

    struct Entry {
        const TypeInfo* Type;
        Kept Value;
    };

    std::vector<Entry> _kept;
};

// Where an attribute goes on a component of one class.
struct ReadyTarget {
    enum class Kind { None, Enabled, Setter, Field };

    const std::type_info* Class = nullptr;
    Kind How = Kind::None;
    const ComponentType::Setter* Setter = nullptr;
    const FieldInfo* Field = nullptr;
    bool IsOnWhole = false; // the field is found on the most derived object, not on the component as such
};

// What one attribute of an expanded template turned out to be the first time it was built.
struct ReadyAttribute {
    // The short-hand that it is on its object, or null when it is none; unknown before the first copy.
    std::optional<const ComponentRegistry::Shorthand*> Shorthand;
    std::vector<ReadyTarget> Targets;
    ReadyValues Values;
};

// What one element of an expanded template needs to make its object, found once.
struct ReadyElement {
    struct Child {
        bool MakesObject = false;
        const ComponentType* Type = nullptr; // of a component; null when the tag is unknown
    };
    // The components that "with" or "Tag.field" adds; a null type is reported as the tag that is unknown.
    struct Named {
        const TemplateAttribute* Source = nullptr;
        std::vector<const ComponentType*> Types;
    };

    const TemplateAttribute* Name = nullptr;
    const TemplateAttribute* Active = nullptr;
    const ComponentType* Primary = nullptr;
    std::vector<Child> Children;
    std::vector<Named> NamedComponents;
    std::size_t ObjectChildren = 0;
    // The most components that a copy of it has held once built; zero before the first copy.
    std::size_t Components = 0;
};

// The objects of one template that a reference may name: for each name, the origin of the attribute that gave it and
// the object's place in the order in which the builder makes them.
using ReadyNames = std::unordered_map<std::string_view, std::vector<std::pair<int, std::size_t>>>;

// An expanded template read once into what its copies need, so that making one more copies values instead of reading
// text and looking up tags, short-hands and fields again. It is filled as the first copy is built: a mistake found
// then is thrown as before, and read again (and thrown again) by every later copy, since nothing is kept of it.
//
// It belongs to one expanded tree, which never changes, and to the templates written inside it.
class ReadyTemplate {
public:
    explicit ReadyTemplate(const ComponentRegistry& components) : _components(components) {}

    const ReadyElement& Of(const TemplateElement& element);
    void NoteComponents(const TemplateElement& element, std::size_t count);
    ReadyAttribute& Of(const TemplateAttribute& attribute) { return _attributes[&attribute]; }

    // Where the attribute of that name goes on the component: a field of its own tag, a field of its field table, or
    // nowhere.
    const ReadyTarget& TargetOn(ReadyAttribute& ready, Component& component, std::string_view name) const;

    // Null until the names below that root have been noted.
    const ReadyNames* NamesBelow(const TemplateElement& root) const;
    const ReadyNames& NoteNames(const TemplateElement& root, const std::vector<const TemplateElement*>& objects);

    // Copies of the template whose tree starts at that root, built before they were asked for. A copy is given out
    // only while it is whole, one that went with its holder is passed over, and the next waits for a parent on its
    // own layer. Once one has been kept, each time that none can be given counts as a copy built past them.
    struct Ahead {
        Handle<GameObject> Copy;
        bool StartsActive = true;
    };
    void KeepAhead(const TemplateElement& root, Ahead ahead) { _ahead[&root].Copies.push_back(std::move(ahead)); }
    std::optional<Ahead> TakeAhead(const TemplateElement& root, std::string_view layer);
    std::size_t CountAhead(const TemplateElement& root) const;
    std::size_t CountBuiltPastAhead(const TemplateElement& root) const;

private:
    ReadyElement Prepare(const TemplateElement& element) const;

    const ComponentRegistry& _components;
    std::unordered_map<const TemplateElement*, ReadyElement> _elements;
    std::unordered_map<const TemplateAttribute*, ReadyAttribute> _attributes;
    std::unordered_map<const TemplateElement*, ReadyNames> _names;
    struct KeptAhead {
        std::deque<Ahead> Copies;
        std::size_t BuiltPast = 0;
    };
    std::unordered_map<const TemplateElement*, KeptAhead> _ahead;
};

} // namespace vallowyn
