/*
 * Checks how a ServiceResponse is read from and written to JSON, including replies that leave
 * members out, give them as null or use another form for the response code.
 */
#include "core/ServiceResponse.h"

#include <gmock/gmock.h>

#include "base/json/Serialization.h"
#include "base/reflect/Fields.h"

namespace vallowyn {
namespace {

TEST(ServiceResponse, IsReadFromAServersReply) {
    // The response code may arrive as a number or by name, and both forms must be recognised as an
    // error.
    for (const char* json : {R"({"ResponseCode": 1, "ErrorCode": "Broke"})",
                             R"({"ResponseCode": "Error", "Response": 0, "ErrorCode": "Broke"})"}) {
        const auto reply = FromJson<ServiceResponse<int>>(json);
        EXPECT_TRUE(reply.HasError());
        EXPECT_EQ(reply.ErrorCode, "Broke");
    }

    // A reply without a response code is a success, and a null error code is accepted.
    const auto reply = FromJson<ServiceResponse<int>>(R"({"Response": 5, "ErrorCode": null})");
    EXPECT_FALSE(reply.HasError());
    EXPECT_EQ(reply.Response, 5);
    EXPECT_THROW(FromJson<ServiceResponse<int>>(R"({"ResponseCode": "Maybe"})"), JsonError);
    // The code is written by name, and the response is left out of an error.
    EXPECT_EQ(ToJson(ServiceResponse<int>(Error("Broke"))), R"({"ResponseCode":"Error","ErrorCode":"Broke"})");
}

TEST(ServiceResponse, AnErrorIsReadEvenWhereItsNullIsNoValueOfTheType) {
    // The null stands before the error code. If it were rejected as a string or a list, the
    // reading would stop there and the server's error would be lost.
    constexpr const char* Reply = R"({"ResponseCode": "Error", "Response": null, "ErrorCode": "Broke"})";
    EXPECT_EQ(FromJson<ServiceResponse<std::string>>(Reply).ErrorCode, "Broke");
    EXPECT_EQ(FromJson<ServiceResponse<std::vector<int>>>(Reply).ErrorCode, "Broke");
}

} // namespace
} // namespace vallowyn
