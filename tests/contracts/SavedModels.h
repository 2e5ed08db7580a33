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

    friend void PrintTo(const SavedModelCase& model, std::ostream* out) { *out << model.Name; }
};

// `stored` is the model as a save holds it, with no member at 0, false or empty.
template <class Model>
SavedModelCase Saved(std::string stored, JsonObject inPlaceOfZero = {}) {
    const auto rewrite = [](const JsonValue& json, const JsonWriteOptions& options) {
        Model model;
        ReadJsonInto(json, model);
        return ToJsonValue(model, options);
    };
    return {ShortTypeName(typeid(Model)), std::move(stored), std::move(inPlaceOfZero), rewrite};
}

class SavedModel : public LoopTest, public testing::WithParamInterface<SavedModelCase> {};

inline std::string NameOfModel(const testing::TestParamInfo<SavedModelCase>& info) {
    return info.param.Name;
}

} // namespace vallowyn
