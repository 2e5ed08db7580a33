#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/templates/Template.h"

namespace vallowyn {

class IAudioProducer;
class IDialog;
class Label;
class Run;
class UiCanvas;

// The controller of the loading scene, where every run begins: it makes the UI root, signs in, passes the maintenance
// and version gates, logs in and makes every service, then asks for the default context. Any failure on the way ends
// in one dialog, whose button quits.
class LoadingViewModel final : public Component {
public:
    static constexpr const char* FirstContext = "Default";

    static void Describe(Fields<LoadingViewModel>& fields);

private:
    void OnFirstRun() override;
    void OnDestroyed() override;

    void MakeUiRoot();
    void LoadGame();

    Template _uiCanvasTemplate;
    Template _audioProducerTemplate;
    // Says which step the start-up is at. The UI root's own loading screen stays hidden until the first context.
    Handle<Label> _loadingText;
    UiCanvas* _uiCanvas = nullptr;
    IAudioProducer* _audioProducer = nullptr;
    IDialog* _dialog = nullptr;
    Run* _run = nullptr;
};

} // namespace vallowyn
