#include "backend/server/TimeProvider.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "base/async/FrameLoop.h"
#include "contracts/backend/IHttpDataSource.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {
namespace {

constexpr std::int64_t OffsetBoundInSeconds = 60;

struct ServerTimeResponse {
    std::int64_t Time = 0;

    static void Describe(Fields<ServerTimeResponse>& fields) { fields.Field("time", &ServerTimeResponse::Time); }
};

} // namespace

Task<> TimeProvider::UpdateTime() {
    // The raw device clock, so that measurements never add up.
    const std::int64_t deviceLocalTime = FrameLoop::Current().WallTimeMs() / 1000;

    // An empty reply reads as Ok with the time 0, which would set the game's clock to 1970.
    const auto reply = co_await _httpDataSource.Get<ServerTimeResponse>("health/time");
    if (reply.HasError() || reply.Response.Time <= 0) {
        throw std::runtime_error("The server did not tell its time. " + reply.ErrorCode);
    }

    const std::int64_t skew = deviceLocalTime - reply.Response.Time;
    TimeHelper::SetOffset(std::abs(skew) > OffsetBoundInSeconds ? skew : 0);
}

} // namespace vallowyn
