/*
 * Turns XML text into a tree of TemplateElement values in which tags and attributes carry the line
 * they were written on. The text is parsed inside the reader's own buffer, and offsets into that
 * buffer are looked up in a list of line ends made beforehand. The finished tree copies its
 * strings, so it outlives both the buffer and the parsed document. Faulty input comes out as a
 * TemplateError.
 */
#include "engine/templates/TemplateElement.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "base/io/Files.h"

namespace vallowyn {
namespace {

// Parses a text in place, so that the address of a name tells its line.
class ElementReader {
public:
    ElementReader(std::string sourceName, std::string text)
        : _file(std::make_shared<const std::string>(std::move(sourceName))), _text(std::move(text)) {
        // This has to come before Read, because parsing in place writes terminators and decoded
        // text over the buffer.
        for (std::size_t at = _text.find('\n'); at != _text.npos; at = _text.find('\n', at + 1))
            _lineEnds.push_back(at);
    }

    TemplateElement Read() {
        pugi::xml_document document;
        const unsigned options = pugi::parse_default | pugi::parse_trim_pcdata;
        const auto result = document.load_buffer_inplace(_text.data(), _text.size(), options, pugi::encoding_utf8);
        if (!result) throw TemplateError(LineAt(result.offset), result.description());
        const pugi::xml_node root = document.first_child();
        if (const pugi::xml_node extra = root.next_sibling())
            throw TemplateError(LineAt(extra.offset_debug()), "A file has one element at its top.");
        return Convert(root, 0);
    }

private:
    SourceLine LineAt(std::ptrdiff_t offset) const {
        return {_file, int(std::ranges::lower_bound(_lineEnds, std::size_t(offset)) - _lineEnds.begin()) + 1};
    }

    TemplateElement Convert(const pugi::xml_node& node, int depth) const {
        constexpr int DeepestNesting = 100;
        TemplateElement element{node.name(), LineAt(node.offset_debug())};
        // Text between tags arrives here as a child node of another type. Blank text does not, as
        // the parser's default options drop it, so indentation is allowed.
        if (node.type() != pugi::node_element) throw TemplateError(element.Where, "Text belongs in an attribute.");
        // The root has depth 0, so 101 levels pass. The limit bounds this recursion.
        if (depth > DeepestNesting) throw TemplateError(element.Where, "Elements are nested too deeply.");
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const SourceLine where = LineAt(attribute.name() - _text.data());
            if (element.Find(attribute.name()))
                throw TemplateError(where, fmt::format("'{}' is given twice.", attribute.name()));
            element.Attributes.push_back({attribute.name(), attribute.value(), where});
        }
        for (const pugi::xml_node& child : node.children()) element.Children.push_back(Convert(child, depth + 1));
        return element;
    }

    std::shared_ptr<const std::string> _file;
    std::string _text;
    std::vector<std::size_t> _lineEnds;
};

} // namespace

std::string SourceLine::ToString() const {
    return fmt::format("{}:{}", File ? *File : "?", Line);
}

TemplateError::TemplateError(const SourceLine& where, std::string_view problem)
    : runtime_error(fmt::format("{}: {}", where.ToString(), problem)) {}

const TemplateAttribute* TemplateElement::Find(std::string_view name) const {
    // Searched from the back, since expansion appends a caller's "name" after the root's own and
    // the later one has to win.
    for (auto attribute = Attributes.rbegin(); attribute != Attributes.rend(); ++attribute)
        if (attribute->Name == name) return &*attribute;
    return nullptr;
}

const TemplateAttribute& TemplateElement::Require(std::string_view name) const {
    const TemplateAttribute* attribute = Find(name);
    if (!attribute) throw TemplateError(Where, fmt::format("<{}> needs the attribute '{}'.", Tag, name));
    return *attribute;
}

TemplateElement ReadElementFile(const std::filesystem::path& file) {
    std::optional<std::string> text;
    try {
        text = ReadFile(file);
    } catch (const std::system_error&) {
    }
    if (!text) throw TemplateError(fmt::format("{}: The file cannot be read.", file.string()));
    return ReadElementText(file.string(), std::move(*text));
}

TemplateElement ReadElementText(std::string sourceName, std::string xml) {
    return ElementReader(std::move(sourceName), std::move(xml)).Read();
}

} // namespace vallowyn
