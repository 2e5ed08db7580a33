#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

#include "base/reflect/Enum.h"

namespace vallowyn {

template <class T>
class Fields;

VALLOWYN_ENUM(ServiceResponseCode, Ok, Error);

// What Ok and Error answer. Each turns into whichever ServiceResponse is needed.
template <class Value>
struct ServiceSuccess {
    Value Response;
};

struct ServiceFailure {
    std::string ErrorCode;
};

// The result of a service or a server call: a value, or the code of the reason why there is none.
//
//     ServiceResponse<double> ResourceService::Spend(...) {
//         if (balance < amount) return Error(ErrorCodes::InsufficientFunds);
//         return Ok(balance - amount);
//     }
template <class T>
struct ServiceResponse {
    ServiceResponseCode ResponseCode = ServiceResponseCode::Ok;
    T Response = T(); // the default value on an error
    std::string ErrorCode;

    ServiceResponse() = default;
    ServiceResponse(ServiceResponseCode code, T response, std::string errorCode)
        : ResponseCode(code), Response(std::move(response)), ErrorCode(std::move(errorCode)) {}

    template <std::convertible_to<T> Value>
    ServiceResponse(ServiceSuccess<Value> success) : Response(std::move(success.Response)) {}
    ServiceResponse(ServiceFailure failure)
        : ResponseCode(ServiceResponseCode::Error), ErrorCode(std::move(failure.ErrorCode)) {}

    bool HasError() const { return ResponseCode == ServiceResponseCode::Error; }

    // Whether it failed for this very reason.
    template <NamedEnum Code>
    bool HasError(Code code) const {
        return HasError() && ErrorCode == EnumName(code);
    }

    static void Describe(Fields<ServiceResponse>& fields) {
        fields.Field("ResponseCode", &ServiceResponse::ResponseCode)
            .Field("Response", &ServiceResponse::Response)
            .Field("ErrorCode", &ServiceResponse::ErrorCode);
    }
};

template <class Value>
ServiceSuccess<std::decay_t<Value>> Ok(Value&& response) {
    return {std::forward<Value>(response)};
}

// The text form also passes on another response's failure: `return Error(paid.ErrorCode);`
inline ServiceFailure Error(std::string errorCode) {
    return {std::move(errorCode)};
}

template <NamedEnum Code>
ServiceFailure Error(Code errorCode) {
    return {EnumName(errorCode)};
}

} // namespace vallowyn
