#include "devtools/console/OptionContainer.h"

#include <algorithm>
#include <charconv>

#include "base/Log.h"

namespace vallowyn {
namespace {

bool IsNumber(const TypeInfo& type) {
    return type.Kind == TypeKind::Integer || type.Kind == TypeKind::Float || type.Kind == TypeKind::Double;
}

// A number outside the range is written as the nearest end of it; any other text is left as it is.
std::string WithinRange(std::string_view text, const OptionRange& range) {
    double number = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (failure != std::errc() || end != text.data() + text.size()) return std::string(text);
    const double kept = std::clamp(number, range.Minimum, range.Maximum);
    if (kept == number) return std::string(text);
    return ValueRef::Of(kept).Text().value_or(std::string(text));
}

} // namespace

const OptionInfo* OptionContainer::FindOption(std::string_view name) const {
    const OptionLayout& options = Options();
    const auto found = std::ranges::find(options, name, &OptionInfo::Name);
    return found == options.end() ? nullptr : &*found;
}

std::optional<std::string> OptionContainer::ValueText(std::string_view name) const {
    const OptionInfo* option = FindOption(name);
    if (!option || option->IsButton || !IsAllowed()) return std::nullopt;
    std::optional<std::string> text;
    FindMember(name).Read([&text](ValueRef value) { text = value.Text().value_or(""); });
    return text;
}

const TypeInfo* OptionContainer::ValueType(std::string_view name) const {
    const OptionInfo* option = FindOption(name);
    if (!option || option->IsButton) return nullptr;
    return FindMember(name).Info().Type;
}

bool OptionContainer::SetValueText(std::string_view name, std::string_view text) {
    const OptionInfo* option = FindOption(name);
    if (!option || option->IsButton || option->IsReadOnly) return false;
    if (!IsAllowed()) {
        OnRefused(name);
        return false;
    }
    const Member member = FindMember(name);
    const std::string kept =
        option->Range && IsNumber(*member.Info().Type) ? WithinRange(text, *option->Range) : std::string(text);
    try {
        member.Write([&kept](ValueRef value) { value.SetFromText(kept); });
        return true;
    } catch (const ValueError&) {
        return false; // the field keeps what it had, as it would for a key that a text box refuses
    }
}

bool OptionContainer::Press(std::string_view name) {
    const OptionInfo* option = FindOption(name);
    if (!option || !option->IsButton) return false;
    if (!IsAllowed()) {
        OnRefused(name);
        return false;
    }
    // An exception ends this command only: the console and the game go on.
    try {
        FindMember(name).Invoke();
    } catch (...) {
        LogException(std::string(Title()) + " failed to run " + std::string(name));
    }
    return true;
}

void OptionContainer::OnRefused(std::string_view) const {}

} // namespace vallowyn
