#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vallowyn {

class TemplateLibrary;
struct TypeInfo;

// Every mistake in a template, each as "file:line: problem", found without running anything. Beyond what the library
// finds, these are the binding paths that do not lead to a member of the right kind and type, in the rows of its lists
// too.
//
// A template without a view is checked wherever a screen uses it or lists it. For one that code puts under a view, name
// the class of that view's view model.
std::vector<std::string> CheckTemplate(TemplateLibrary& library, std::string_view key,
                                       const TypeInfo* viewModelAbove = nullptr);

// The same for all templates, with each mistake once.
std::vector<std::string> CheckAllTemplates(TemplateLibrary& library);

} // namespace vallowyn
