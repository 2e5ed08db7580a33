/*
 * Loads an XML file whole and turns what it finds wrong into an exception that names the file and
 * line. The text stays in memory beside the parsed tree because pugixml reports places as offsets,
 * and FailAt counts the line breaks before them. Content readers walk the nodes from Root and hand
 * them back to the checks.
 */
#include "engine/content/XmlFile.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "base/io/Files.h"
#include "base/text/Numbers.h"

namespace vallowyn {

// The text is read through _path, since the parameter has been moved from by then, so _path must
// stay declared before _text.
XmlFile::XmlFile(std::filesystem::path path, std::string_view rootName)
    : _path(std::move(path)), _text(ReadFile(_path).value_or("")) {
    if (const auto result = _document.load_buffer(_text.data(), _text.size()); !result)
        FailAt(result.offset, result.description());
    if (Root().name() != rootName) Fail(Root(), fmt::format("expected <{}>", rootName));
}

void XmlFile::Fail(pugi::xml_node node, std::string_view problem) const {
    FailAt(node.offset_debug(), problem);
}

void XmlFile::AllowOnly(pugi::xml_node node, std::initializer_list<std::string_view> attributes) const {
    for (const pugi::xml_attribute attribute : node.attributes())
        if (std::ranges::find(attributes, attribute.name()) == attributes.end())
            Fail(node, fmt::format("<{}> has no attribute \"{}\"", node.name(), attribute.name()));
}

// The fallback serves only a missing attribute; one that is there but does not parse fails.
float XmlFile::Number(pugi::xml_node node, const char* attribute, float fallback) const {
    if (!node.attribute(attribute)) return fallback;
    const std::optional<float> number = ParseFloat(node.attribute(attribute).value());
    if (!number) Fail(node, fmt::format("\"{}\" is not a number", attribute));
    return *number;
}

std::vector<std::string> XmlFile::Words(pugi::xml_node node, const char* attribute) {
    std::istringstream words(node.attribute(attribute).value());
    return {std::istream_iterator<std::string>(words), {}};
}

void XmlFile::FailAt(std::ptrdiff_t offset, std::string_view problem) const {
    const auto line = 1 + std::ranges::count(std::string_view(_text).substr(0, size_t(offset)), '\n');
    throw std::runtime_error(fmt::format("{}:{}: {}", _path.string(), line, problem));
}

} // namespace vallowyn
