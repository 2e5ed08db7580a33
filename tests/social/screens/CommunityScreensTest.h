#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/Device.h"
#include "sdk/ShareSheet.h"
#include "social/CommunityTest.h"
#include "support/RecordingTelemetry.h"
#include "support/game/ScreenTest.h"

namespace vallowyn {

// Notes what was copied.
class NotedClipboard final : public IClipboard {
public:
    std::string GetText() const override { return Text; }
    void SetText(const std::string& text) override { Text = text; }

    std::string Text;
};

// Notes what was shared, and answers at once.
class NotedShareSheet final : public Scope, public IShareSheet {
public:
    Task<ShareResult> Share(ShareRequest request) override;

    std::vector<std::string> Shared;
};

// The community's screens over every real service, with other players on the same server. The shell is the
// screens' fakes: a stack of forms, noted dialogs and scenes that arrive on the next frame.
class CommunityScreensTest : public CommunityTest {
protected:
    CommunityScreensTest();

    // Founds Ann's community, as CommunityTest does, or leaves her solo, with the screens' services in place.
    void StartScreens(bool foundCommunity = true);

    // The latest dialog's title and text.
    std::string LastDialog() const;
    void Answer(DialogButtons button);

    FakeForms Forms;
    FakeDialog Dialogs;
    FakeSceneFlow Scenes;
    NotedClipboard Clipboard;
    NotedShareSheet ShareSheet;
    RecordingTelemetry Telemetry;
    int ChatClears = 0;
};

} // namespace vallowyn
