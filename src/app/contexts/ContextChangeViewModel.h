#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/StartupFailure.h"
#include "base/math/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace vallowyn {

class CommandBase;
class IDialog;
class Image;
class Label;

// The controller of the context-change scene, through which every change of context passes, the first one included.
// It saves the context being left, loads the target, asks for the terms, starts the sound, checks the network and the
// device, and fetches content; then it opens the context's own scene. Every failure ends in a dialog that quits.
class ContextChangeViewModel final : public Component {
public:
    static constexpr const char* DefaultLoadingContext = "Core";
    static constexpr float TipSeconds = 5;
    // The main bar stays hidden until the chain is past this share.
    static constexpr float BarThreshold = 0.2f;

    static void Describe(Fields<ContextChangeViewModel>& fields);
    static const std::vector<std::string>& DefaultExtraAddressableLabels();

    // The shared texts of every chain of this scene.
    static std::string MainProgressText(float share);
    static std::string DownloadProgressText(float share);
    static FailureDialogText FailureText(const std::exception_ptr& error);

private:
    void OnFirstRun() override;

    std::vector<std::shared_ptr<CommandBase>> BuildChain();
    void ShowMainProgress(float share);
    void ShowDownloadProgress(float share);
    void ShowDownloading(bool isDownloading);
    void ShowNextTip(const std::vector<std::string>& tips);
    void OnLoaded();
    static void OnFailed(const std::exception_ptr& error, IDialog* dialog);

    Handle<GameObject> _loadingBar;
    Handle<Image> _loadingBarFill;
    Handle<GameObject> _loadingSpinner;
    Handle<Label> _progressTextMain;
    Handle<Label> _progressTextSub;
    Handle<Label> _tips;
    Random _random{Random::Shared().NextBits()};
};

} // namespace vallowyn
