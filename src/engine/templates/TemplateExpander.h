#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/templates/TemplateElement.h"

namespace vallowyn {

class TemplateLibrary;

// Writes a template out in full: every use of another is replaced by that one, with its parameters and slots filled.
class TemplateExpander {
public:
    explicit TemplateExpander(TemplateLibrary& library) : _library(library) {}

    TemplateElement Expand(std::string_view key);

private:
    // One use of one file. A parameter with an empty text is not set.
    struct Use {
        int Origin = 0;
        std::map<std::string, TemplateAttribute, std::less<>> Parameters;
        std::map<std::string, std::vector<TemplateElement>, std::less<>> SlotContents;
    };

    TemplateElement ExpandFile(std::string_view key, TemplateElement caller);
    Use ReadArguments(const TemplateElement& source, TemplateElement& caller);
    void ExpandInto(std::vector<TemplateElement>& siblings, const TemplateElement& source, Use& use, bool isField);
    // `usedKey`, when given, is set to the element's UsedKey, which is nothing for a field.
    TemplateElement FillIn(const TemplateElement& source, Use& use, bool isField,
                           std::optional<std::string>* usedKey = nullptr);
    void FillSlot(std::vector<TemplateElement>& siblings, const TemplateElement& slot, Use& use);
    std::optional<std::string> UsedKey(const TemplateElement& element) const;
    bool IsObject(const TemplateElement& element) const;

    static std::optional<TemplateAttribute> Substitute(const TemplateAttribute& attribute, const Use& use);
    static bool IsWanted(const TemplateElement& element, const Use& use);

    TemplateLibrary& _library;
    std::vector<std::string> _openKeys;
    int _lastOrigin = 0;
};

} // namespace vallowyn
