/*
 * Creates the tracker object from its template and holds its tool through a handle, which tells
 * whether it runs and carries the report request.
 */
#include "devtools/screens/FrameTracker.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/TemplateLibrary.h"

namespace vallowyn {

void FrameTracker::Start() {
    const Template tracker = Engine::Current().GetTemplates().Find(TemplatePath);
    if (!tracker) throw std::logic_error(std::string("There is no template ") + TemplatePath);
    GameObject& object = tracker.Instantiate();
    object.KeepAcrossSceneLoads();
    _tool = object.GetComponent<FrameCaptureProfileTool>();
    if (!_tool) {
        // The object is already kept across scene loads, so without this it would linger with no
        // handle to remove it.
        object.Destroy();
        throw std::logic_error(std::string(TemplatePath) + " carries no FrameCaptureProfileTool");
    }
}

void FrameTracker::Stop() {
    if (_tool) _tool->Object().Destroy();
    _tool = nullptr;
}

bool FrameTracker::ReportAllFrameData() {
    return _tool && _tool->ReportAllFrameData();
}

} // namespace vallowyn
