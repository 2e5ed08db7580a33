#pragma once

#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace vallowyn {

// Gives a text form to a type that cannot have the members ToText and FromText. A specialisation has
//     static std::string ToText(const T&);
//     static T FromText(std::string_view);    which throws for a text that it cannot read
// Every file that describes the type must see it, so it stands beside the type, or here for a library's types.
template <class T>
struct TextForm;

std::string ComponentsText(std::span<const float> components);
// Reads "1, 2" or "1 2", and a single number as all components. Throws std::invalid_argument.
void ParseComponents(std::string_view text, std::span<float> components);

template <glm::length_t Length>
struct TextForm<glm::vec<Length, float>> {
    using Vector = glm::vec<Length, float>;

    static std::string ToText(const Vector& vector) { return ComponentsText({&vector[0], Length}); }
    static Vector FromText(std::string_view text) {
        Vector vector(0);
        ParseComponents(text, {&vector[0], Length});
        return vector;
    }
};

} // namespace vallowyn
