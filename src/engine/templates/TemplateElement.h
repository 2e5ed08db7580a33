#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vallowyn {

// Where something was written.
struct SourceLine {
    std::shared_ptr<const std::string> File;
    int Line = 0;

    // "content/templates/Forms/Shop.xml:12"
    std::string ToString() const;
};

// A template or the theme is wrong. The message starts with the file and the line.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    TemplateError(const SourceLine& where, std::string_view problem);
};

struct TemplateAttribute {
    std::string Name;
    std::string Text;
    SourceLine Where;
    // Which use of which file wrote it. An object's name is known only to attributes of the same origin.
    int Origin = 0;
};

// An XML element with the places where its parts were written.
struct TemplateElement {
    std::string Tag;
    SourceLine Where;
    std::vector<TemplateAttribute> Attributes;
    std::vector<TemplateElement> Children;

    // The last attribute of that name, or null.
    const TemplateAttribute* Find(std::string_view name) const;
    // Throws when there is none.
    const TemplateAttribute& Require(std::string_view name) const;
};

// Throws TemplateError for a file that cannot be read, is no XML, or holds anything but one tree of elements.
TemplateElement ReadElementFile(const std::filesystem::path& file);
TemplateElement ReadElementText(std::string sourceName, std::string xml);

} // namespace vallowyn
