// Enums that know their names. One statement declares the enum class and its name table:
//
//     VALLOWYN_ENUM(MergeType, Personal, Social);
//     VALLOWYN_FLAGS(DialogButtons, None = 0, Ok = 1, Cancel = 1 << 1, Both = Ok | Cancel);
//     struct MergeService { VALLOWYN_NESTED_ENUM(ErrorCodes, GridLocked = 3, GridOutOfSpace = 5); };
//
// A value is given as a number, an earlier name, a shift, or several of these joined by |. Such enums are written by
// name in JSON, templates, Format and fmt::format.
//
// An enum that many files hold, compare or print, and few name a value of, is declared in two headers, so that a new
// value rebuilds only the files that name one:
//
//     VALLOWYN_OPAQUE_ENUM(TagEvent);                  the short header: enough to hold, compare, print and parse it
//     VALLOWYN_ENUM_VALUES(TagEvent, LoggedIn, ...);   the full header, which includes the short one
//     VALLOWYN_ENUM_NAMES(TagEvent)                    in one .cpp that includes the full header
//
// Its value-initialised form, `TagEvent()`, is its value 0.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#define VALLOWYN_ENUM(Type, ...) VALLOWYN_DECLARE_ENUM(inline, EnumSource, Type, __VA_ARGS__)
#define VALLOWYN_FLAGS(Type, ...) VALLOWYN_DECLARE_ENUM(inline, FlagsSource, Type, __VA_ARGS__)
#define VALLOWYN_NESTED_ENUM(Type, ...) VALLOWYN_DECLARE_ENUM(friend, EnumSource, Type, __VA_ARGS__)
#define VALLOWYN_NESTED_FLAGS(Type, ...) VALLOWYN_DECLARE_ENUM(friend, FlagsSource, Type, __VA_ARGS__)

#define VALLOWYN_OPAQUE_ENUM(Type)                                                                                     \
    enum class Type;                                                                                                   \
    ::vallowyn::EnumSource SourceOfEnum(Type)
#define VALLOWYN_ENUM_VALUES(Type, ...)                                                                                \
    inline constexpr ::vallowyn::EnumSource Type##Enumerators{#Type, #__VA_ARGS__};                                    \
    enum class Type { __VA_ARGS__ }
#define VALLOWYN_ENUM_NAMES(Type)                                                                                      \
    ::vallowyn::EnumSource SourceOfEnum(Type) {                                                                        \
        return Type##Enumerators;                                                                                      \
    }

#define VALLOWYN_DECLARE_ENUM(specifier, Source, Type, ...)                                                            \
    enum class Type;                                                                                                   \
    [[maybe_unused]] specifier ::vallowyn::Source SourceOfEnum(Type) {                                                 \
        return {#Type, #__VA_ARGS__};                                                                                  \
    }                                                                                                                  \
    enum class Type { __VA_ARGS__ }

namespace vallowyn {

// The declaration of an enum as it was written.
template <bool Flags>
struct EnumDeclaration {
    static constexpr bool IsFlags = Flags;
    const char* TypeName;
    const char* Enumerators;
};
using EnumSource = EnumDeclaration<false>;
using FlagsSource = EnumDeclaration<true>;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T value) { SourceOfEnum(value); };

template <class T>
concept FlagsEnum = NamedEnum<T> && decltype(SourceOfEnum(T()))::IsFlags;

// The names and numbers of one enum.
class EnumTable {
public:
    struct Entry {
        std::string_view Name;
        int Value;
    };

    EnumTable(std::string_view typeName, std::string_view enumerators, bool isFlags);

    std::string_view TypeName() const { return _typeName; }
    // In ascending order of value.
    const std::vector<Entry>& Entries() const { return _entries; }

    std::optional<std::string_view> FindName(int value) const;
    std::optional<int> FindValue(std::string_view name) const;

    // The name; for a combination of flags "A, B"; failing both, the number.
    std::string Text(int value) const;
    // Reads what Text writes. Case matters.
    std::optional<int> Parse(std::string_view text) const;

private:
    int Evaluate(std::string_view expression) const;
    std::optional<std::string> CombinationText(int value) const;

    std::string_view _typeName;
    std::vector<Entry> _entries;
    bool _isFlags;
};

template <NamedEnum Enum>
const EnumTable& EnumTableOf() {
    static const EnumTable table(SourceOfEnum(Enum()).TypeName, SourceOfEnum(Enum()).Enumerators, FlagsEnum<Enum>);
    return table;
}

template <NamedEnum Enum>
std::string EnumName(Enum value) {
    return EnumTableOf<Enum>().Text(static_cast<int>(value));
}

template <NamedEnum Enum>
std::optional<Enum> ParseEnum(std::string_view text) {
    const std::optional<int> value = EnumTableOf<Enum>().Parse(text);
    return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

// Every named value, in ascending order.
template <NamedEnum Enum>
std::vector<Enum> EnumValues() {
    std::vector<Enum> values;
    for (const EnumTable::Entry& entry : EnumTableOf<Enum>().Entries())
        values.push_back(static_cast<Enum>(entry.Value));
    return values;
}

template <FlagsEnum Flags>
constexpr Flags operator|(Flags left, Flags right) {
    return static_cast<Flags>(static_cast<int>(left) | static_cast<int>(right));
}

template <FlagsEnum Flags>
constexpr Flags operator&(Flags left, Flags right) {
    return static_cast<Flags>(static_cast<int>(left) & static_cast<int>(right));
}

template <FlagsEnum Flags>
constexpr Flags operator~(Flags flags) {
    return static_cast<Flags>(~static_cast<int>(flags));
}

template <FlagsEnum Flags>
constexpr Flags& operator|=(Flags& left, Flags right) {
    return left = left | right;
}

template <FlagsEnum Flags>
constexpr Flags& operator&=(Flags& left, Flags right) {
    return left = left & right;
}

// Whether all of `wanted` are set.
template <FlagsEnum Flags>
constexpr bool HasFlag(Flags flags, Flags wanted) {
    return (flags & wanted) == wanted;
}

} // namespace vallowyn

template <vallowyn::NamedEnum Enum>
struct fmt::formatter<Enum> : fmt::formatter<fmt::string_view> {
    auto format(Enum value, fmt::format_context& context) const {
        return fmt::formatter<fmt::string_view>::format(vallowyn::EnumName(value), context);
    }
};
