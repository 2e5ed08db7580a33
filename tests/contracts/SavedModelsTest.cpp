/*
 * Checks that a saved model survives being written and read back, starting from one JSON sample
 * per model. One test rewrites the sample and compares; the other clears it first, with
 * WithZeroMembers working on the JSON and ZeroSavedMembers walking reflected values. Other suites
 * run both tests by instantiating SavedModel with samples of their own.
 */
#include "contracts/SavedModels.h"

#include <string>

namespace vallowyn {

void ZeroSavedMembers(ValueRef value, bool zeroesPlainValues) {
    const TypeInfo& type = value.Type();
    switch (type.Kind) {
    case TypeKind::Bool:
    case TypeKind::Integer:
    case TypeKind::Float:
    case TypeKind::Double:
    case TypeKind::Enum:
        if (zeroesPlainValues) value.Set(0);
        return;
    case TypeKind::String:
        if (zeroesPlainValues) value.Set(std::string());
        return;
    case TypeKind::Observable:
        if (type.Edit) type.Edit(value.Address(), [&](ValueRef held) { ZeroSavedMembers(held, zeroesPlainValues); });
        return;
    case TypeKind::Nullable:
        if (const ValueRef held = value.Resolve()) ZeroSavedMembers(held, zeroesPlainValues);
        return;
    case TypeKind::Record: {
        const ValueRef record = value.Resolve();
        for (const FieldInfo& field : record.Type().Table().All()) {
            // A field that is not both read and written takes no part in a round trip, so it keeps
            // its value.
            if (field.IsRead && field.IsWritten && field.Locate)
                ZeroSavedMembers(Member(field, record.Address()).Data());
        }
        return;
    }
    case TypeKind::List:
        // Plain elements keep their values, but fields of record elements are still visited,
        // because the record case does not hand this false on.
        type.ForEachElement(value.Address(), [](ValueRef element) { ZeroSavedMembers(element, false); });
        return;
    case TypeKind::Map:
        type.ForEachEntry(value.Address(), [](ValueRef, ValueRef entry) { ZeroSavedMembers(entry); });
        return;
    default: return;
    }
}

namespace {

constexpr JsonWriteOptions EveryMember{.OmitsDefaults = false};

// Lists keep their elements, since a list of plain numbers holds ids or coordinates rather than members.
JsonValue WithZeroMembers(JsonValue json) {
    if (json.IsArray()) {
        for (JsonValue& element : json.AsArray()) element = WithZeroMembers(element);
    } else if (json.IsObject()) {
        for (auto& [name, member] : json.AsObject()) {
            // Numbers and flags are replaced here, not in the recursive call, which returns a bare
            // number as it is. So {"a": 7, "b": [7]} becomes {"a": 0, "b": [7]}.
            member = member.IsNumber() ? JsonValue(0) : member.IsBool() ? JsonValue(false) : WithZeroMembers(member);
        }
    }
    return json;
}

TEST_P(SavedModel, ComesBackUnchanged) {
    const JsonValue stored = JsonValue::Parse(GetParam().Stored);
    const JsonValue rewritten = GetParam().Rewrite(stored, {});
    EXPECT_TRUE(rewritten == stored) << "stored:    " << stored.Dump() << "\nrewritten: " << rewritten.Dump();

    // A member that is added to a model must be added to its sample too.
    if (!stored.IsObject()) return;
    // Compares the names at the top level; members of nested objects are not looked up here.
    for (const std::string& member : GetParam().Rewrite(stored, EveryMember).AsObject().Keys()) {
        EXPECT_TRUE(stored.Contains(member)) << member;
    }
}

TEST_P(SavedModel, KeepsItsZerosAlthoughTheyAreNotWritten) {
    const JsonValue zeros = GetParam().Zeroed(WithZeroMembers(JsonValue::Parse(GetParam().Stored)));
    JsonValue expected = zeros;
    // Some members do not come back as zero. The sample names them with the value to expect
    // instead.
    for (const auto& [member, value] : GetParam().InPlaceOfZero) expected.Set(member, value);

    // The first rewrite uses the default options and the second writes every member, so a zero
    // that was left out has to reappear from the model itself.
    const JsonValue reloaded = GetParam().Rewrite(GetParam().Rewrite(zeros, {}), EveryMember);
    EXPECT_TRUE(reloaded == expected) << "expected: " << expected.Dump() << "\nreloaded: " << reloaded.Dump();
}

} // namespace

} // namespace vallowyn
