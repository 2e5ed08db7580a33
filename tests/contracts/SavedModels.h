// Every saved model goes through the same round trips. Each feature lists its own in a file beside this one:
//
//     INSTANTIATE_TEST_SUITE_P(Economy, SavedModel, testing::Values(Saved<VIPModel>(R"({"count": 2})")), NameOfModel);
#pragma once

#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "base/json/Serialization.h"
#include "core/TypeName.h"
#include "support/LoopTest.h"

namespace vallowyn {

struct SavedModelCase {
    std::string Name;
    std::string Stored;

    // The members that a saved 0 or false does not survive, with what they come back as.
    JsonObject InPlaceOfZero;

    // Reads a model and writes it again.
    JsonValue (*Rewrite)(const JsonValue& stored, const JsonWriteOptions& options) = nullptr;

    // Reads a model, sets each of its saved members to zero, false or the empty text, and writes every member.
    JsonValue (*Zeroed)(const JsonValue& stored) = nullptr;

    friend void PrintTo(const SavedModelCase& model, std::ostream* out) { *out << model.Name; }
};

// Gives the saved members of a value, and those of the records that it holds, their zero. Lists keep their elements,
// since a list of plain values holds ids or coordinates rather than members.
void ZeroSavedMembers(ValueRef value, bool zeroesPlainValues = true);

// `stored` is the model as a save holds it, with no member at 0, false or empty.
template <class Model>
SavedModelCase Saved(std::string stored, JsonObject inPlaceOfZero = {}) {
    const auto rewrite = [](const JsonValue& json, const JsonWriteOptions& options) {
        Model model;
        ReadJsonInto(json, model);
        return ToJsonValue(model, options);
    };
    const auto zeroed = [](const JsonValue& json) {
        Model model;
        ReadJsonInto(json, model);
        ZeroSavedMembers(ValueRef::Of(model));
        return ToJsonValue(model, {.OmitsDefaults = false});
    };
    return {ShortTypeName(typeid(Model)), std::move(stored), std::move(inPlaceOfZero), rewrite, zeroed};
}

class SavedModel : public LoopTest, public testing::WithParamInterface<SavedModelCase> {};

inline std::string NameOfModel(const testing::TestParamInfo<SavedModelCase>& info) {
    return info.param.Name;
}

} // namespace vallowyn
