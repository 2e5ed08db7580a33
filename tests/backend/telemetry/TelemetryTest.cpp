/*
 * Logs events through a signed-in test client and reads back what its analytics and attribution
 * sides received. The fixture signs in before each test body, so a session exists by the first
 * logged event. The last test also steps the frame loop by hand to make periodic device reports
 * fall due.
 */
#include "backend/telemetry/PerformanceMonitor.h"
#include "base/text/Numbers.h"
#include "core/tags/TagEvent.h"
#include "support/backend/BackendTest.h"

namespace vallowyn {
namespace {

using testing::SizeIs;

class Reports : public BackendTest {
protected:
    Reports() { LogIn(); }
};

TEST_F(Reports, KeepNumbersForAnalyticsAndBecomeTextsForAttribution) {
    const TelemetryEvent event("Picked", {{"int", 3}, {"double", 0.5}, {"flag", true}, {"none", nullptr}});
    Run().Telemetry().LogTelemetry(event);
    Run().Telemetry().LogAttributionEvent(event);

    JsonValue analytics = Client.TelemetryEvents("Picked").at(0);
    EXPECT_EQ(analytics.AsObject().Keys().front(), "bq_session");
    // The session value is taken out so that the rest can be compared as one fixed text.
    analytics.Remove("bq_session");
    EXPECT_EQ(analytics.Dump(), R"({"int":3,"double":0.5,"flag":"True","none":null})");
    EXPECT_EQ(Client.AttributionEvents("Picked").at(0).Dump(), R"({"int":"3","double":"0.5","flag":"True"})");
}

TEST_F(Reports, OfOneSignInShareOneSession) {
    Run().Telemetry().LogTelemetry(TagEvent::WatchAd);
    Run().Telemetry().LogTelemetry(TagEvent::WatchAd);
    Client.NewRun();
    LogIn();
    Run().Telemetry().LogTelemetry(TagEvent::WatchAd);

    const auto events = Client.TelemetryEvents("WatchAd");
    EXPECT_EQ(events.at(0), events.at(1));
    EXPECT_NE(events.at(1), events.at(2));
    // One for the fixture's sign-in and one for the sign-in after NewRun.
    EXPECT_THAT(Client.AttributionEvents("af_session"), SizeIs(2));
}

TEST_F(Reports, OfTheDeviceComeEveryTenSecondsWithThatPeriodsFrameRate) {
    const PerformanceMonitor monitor(Run().Telemetry(), Client.Local.Device, [] { return 4; });
    Loop().Step(0);
    RunSeconds(10, 1.0 / 64);
    // Together 25 seconds pass, so reports fall due at 10 and 20 seconds and the third period
    // stays unfinished. Both frame lengths are exact in binary, so no rounding shifts the
    // boundary.
    RunSeconds(15, 1.0 / 32);

    const auto events = Client.TelemetryEvents("DeviceMetrics");
    ASSERT_THAT(events, SizeIs(2));
    EXPECT_NEAR(ParseDouble(events[0]["FPS"].AsString()).value(), 64, 0.1);
    EXPECT_NEAR(ParseDouble(events[1]["FPS"].AsString()).value(), 32, 0.1);
    EXPECT_EQ(events[1]["QualityLevel"], 4);
}

} // namespace
} // namespace vallowyn
