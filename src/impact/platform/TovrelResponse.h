#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/reflect/Enum.h"
#include "base/reflect/Fields.h"

namespace vallowyn {

namespace TovrelPlatform {

VALLOWYN_ENUM(ServiceResponseCode, Ok, Error, TimedOut);

// The envelope of the tree platform's replies, and so the result of every call to it.
template <class T>
struct ServiceResponse {
    ServiceResponseCode ResponseCode = ServiceResponseCode::Ok;
    T Response = T();
    std::string ErrorCode;

    bool HasError() const { return ResponseCode != ServiceResponseCode::Ok; }

    static ServiceResponse Ok(T response) { return {ServiceResponseCode::Ok, std::move(response), {}}; }

    // Logs a warning with the details, which the result does not keep.
    static ServiceResponse Error(std::string errorCode, std::string_view errorData = {});

    static void Describe(Fields<ServiceResponse>& fields) {
        fields.Field("ResponseCode", &ServiceResponse::ResponseCode)
            .Field("Response", &ServiceResponse::Response)
            .Field("ErrorCode", &ServiceResponse::ErrorCode);
    }
};

void WarnOfError(std::string_view errorCode, std::string_view errorData);

template <class T>
ServiceResponse<T> ServiceResponse<T>::Error(std::string errorCode, std::string_view errorData) {
    WarnOfError(errorCode, errorData);
    return {ServiceResponseCode::Error, T(), std::move(errorCode)};
}

} // namespace TovrelPlatform

} // namespace vallowyn
