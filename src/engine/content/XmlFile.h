#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace vallowyn {

// A content file in XML that can say on which line something is wrong. Every complaint is a std::runtime_error that
// reads "file:line: problem".
class XmlFile {
public:
    XmlFile(std::filesystem::path path, std::string_view rootName);

    pugi::xml_node Root() const { return _document.document_element(); }

    [[noreturn]] void Fail(pugi::xml_node node, std::string_view problem) const;

    // Fails on any other attribute, since a misspelt one would silently do nothing.
    void AllowOnly(pugi::xml_node node, std::initializer_list<std::string_view> attributes) const;

    float Number(pugi::xml_node node, const char* attribute, float fallback) const;

    // The attribute's value, split at blanks.
    static std::vector<std::string> Words(pugi::xml_node node, const char* attribute);

private:
    [[noreturn]] void FailAt(std::ptrdiff_t offset, std::string_view problem) const;

    std::filesystem::path _path;
    std::string _text;
    pugi::xml_document _document;
};

} // namespace vallowyn
