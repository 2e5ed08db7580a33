#pragma once

#include "engine/scene/Component.h"
#include "engine/templates/Template.h"

namespace vallowyn {

class IAudioProducer;
class IDialog;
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
    UiCanvas* _uiCanvas = nullptr;
    IAudioProducer* _audioProducer = nullptr;
    IDialog* _dialog = nullptr;
    Run* _run = nullptr;
};

} // namespace vallowyn
