/*
 * Starts the community's screens for a test over the real services, then swaps the shell around
 * them for fakes that note what the screens asked for.
 */
#include "social/screens/CommunityScreensTest.h"

#include "contracts/ui/ScreenMessages.h"

namespace vallowyn {

Task<ShareResult> NotedShareSheet::Share(ShareRequest request) {
    Shared.push_back(request.Text);
    co_return ShareResult{.Outcome = ShareOutcome::Shared};
}

CommunityScreensTest::CommunityScreensTest() {
    ViewInit::Initialize();
    MessageBroker::Default().Subscribe<ClearChatLogEvent>(Owner, [this](const ClearChatLogEvent&) { ++ChatClears; });
}

void CommunityScreensTest::StartScreens(bool foundCommunity) {
    if (foundCommunity) {
        FoundCommunity();
    } else {
        Start();
        Settle();
    }
    // The fakes go in after either way of starting, so founded and solo tests get the same shell.
    ServiceContainer& container = ServiceContainer::Application();
    container.Replace<IForms>(Forms);
    container.Replace<IDialog>(Dialogs);
    container.Replace<ISceneFlow>(Scenes);
    container.Replace<IClipboard>(Clipboard);
    container.Replace<IShareSheet>(ShareSheet);
    container.Replace<TelemetryAPI>(Telemetry);
}

std::string CommunityScreensTest::LastDialog() const {
    if (Dialogs.Shown.empty()) return "no dialog";
    return Dialogs.Shown.back().Title + ": " + Dialogs.Shown.back().Content;
}

void CommunityScreensTest::Answer(DialogButtons button) {
    ASSERT_FALSE(Dialogs.Shown.empty());
    // The answer is copied out before it is called, because it may show another dialog and so
    // change the list it came from.
    if (const auto answer = Dialogs.Shown.back().Answer) answer(button);
    Settle();
}

} // namespace vallowyn
