/*
 * Turns broker messages into one bubble on the canvas. A request closes the old bubble, finds a
 * template and the settings of its kind, and instantiates the template with a shared TooltipState
 * for its view model. Placement takes two steps: a first position from the target at once, then a
 * correction through the state's callback a frame later, when the size is known. Button actions
 * are kept by id apart from the bubbles, so one may be registered before or after its bubble
 * opens.
 */
#include "ui/shell/Tooltips.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "core/logging/Logger.h"
#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/input/Input.h"
#include "engine/templates/SceneLoader.h"
#include "ui/shell/ResourceLoader.h"

namespace vallowyn {
namespace {

constexpr Logger TooltipsLog("TooltipSystem");

constexpr std::string_view TailName = "Tail";

// Alpha is dropped, and each byte is padded to two digits: 156, 110 and 4 give "#9C6E04".
std::string HexOf(Color color) {
    const Color32 bytes = Color32::From(color);
    return fmt::format("#{:02X}{:02X}{:02X}", bytes.R, bytes.G, bytes.B);
}

} // namespace

void TooltipTypeSetting::Describe(Fields<TooltipTypeSetting>& fields) {
    fields.Field("tooltipType", &TooltipTypeSetting::Type)
        .Field("autoWidth", &TooltipTypeSetting::AutoWidth)
        .Field("fixedWidth", &TooltipTypeSetting::FixedWidth)
        .Field("shouldOverrideDefaultHeaderColor", &TooltipTypeSetting::ShouldOverrideDefaultHeaderColor)
        .Field("overrideHeaderColor", &TooltipTypeSetting::OverrideHeaderColor);
}

void TooltipTypeSettingAsset::Describe(Fields<TooltipTypeSettingAsset>& fields) {
    fields.Base<TooltipTypeSetting>();
}

void TooltipViewModel::Describe(Fields<TooltipViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("Description", &TooltipViewModel::Description)
        .Property("TitleFontColor", &TooltipViewModel::TitleFontColor)
        .Property("ButtonText", &TooltipViewModel::ButtonText)
        .Property("ShowDescription", &TooltipViewModel::ShowDescription)
        .Command("TooltipAction", &TooltipViewModel::TooltipAction);
}

// The bubble is laid out by the next frame, and only then can it be placed.
void TooltipViewModel::Refresh() {
    if (!RawState().has_value()) return ShowDescription.Set(false);

    const TooltipState& state = CurrentState();
    Title.Set(state.TitleKey);
    Description.Set(state.DescriptionKey);
    TitleFontColor.Set(state.Settings.ShouldOverrideDefaultHeaderColor ? HexOf(state.Settings.OverrideHeaderColor)
                                                                       : DefaultFontColor);
    // This is asked for on each refresh, so the placement must give the same result when it is
    // repeated.
    if (state.UpdatePositionCallback) AfterFrames(*this, 1, state.UpdatePositionCallback);
    ButtonText.Set(state.ButtonTextKey);
    _tooltipButtonPressed = state.ClickCallback;
    _buttonId = state.ButtonId;
}

void TooltipViewModel::TooltipAction() {
    TooltipsLog.Debug("TooltipVM - Tooltip button action");
    // The action is copied first, as running it may refresh or destroy this view model and so
    // replace the member while it runs.
    if (const std::function<void()> action = _tooltipButtonPressed) action();
    // The action may itself have closed the bubble, and then there is nothing left to close.
    if (!HasScopeEnded()) Close();
}

void TooltipTemplateConnection::Describe(Fields<TooltipTemplateConnection>& fields) {
    fields.Field("source", &TooltipTemplateConnection::Source)
        .Field("templateObject", &TooltipTemplateConnection::TemplateObject)
        .Field("secondsUntilDisabled", &TooltipTemplateConnection::SecondsUntilDisabled);
}

void TooltipSystem::Describe(Fields<TooltipSystem>& fields) {
    fields.Field("targetLayer", &TooltipSystem::_targetLayer)
        .Field("tooltipTemplates", &TooltipSystem::_tooltipTemplates);
}

void TooltipSystem::OnCreated() {
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<TooltipButtonActionMap>(*this, std::bind_front(&TooltipSystem::UpdateTooltipButtonMap, this));
    // A bubble that is open keeps the copy of the action it was given.
    broker.Subscribe<ClearTooltipButtonMap>(*this, [this] { _currentButtonActions.clear(); });
    broker.Subscribe<ShowTooltipRequest>(*this, std::bind_front(&TooltipSystem::TooltipRequestReceived, this));
    broker.Subscribe<CloseTooltipsRequest>(*this, [this] { Clean(); });
    GetEngine().GetInput().FingerDown.Subscribe(*this, std::bind_front(&TooltipSystem::OnFingerTap, this));
    GetEngine().GetSceneLoader().Loaded.Subscribe(*this, [this](const std::string&) { Clean(); });

    // The search starts from the parent, not from the system's own object. Without a canvas
    // requests are still heard, but bubbles are placed by their offset alone and not corrected.
    _canvas = Object().Parent() ? Object().Parent()->GetComponentInParents<Canvas>() : nullptr;
    if (!_canvas) return TooltipsLog.Error("Cannot find parent Canvas");
    _canvasRect = _canvas->Object().Rect();
}

void TooltipSystem::Clean() {
    // Drops the pending timer, which would otherwise close the next bubble too early.
    _disposable.Clear();
    if (_currentNotification) _currentNotification->Destroy();
}

void TooltipSystem::TooltipRequestReceived(const ShowTooltipRequest& request) {
    // Closing comes before the checks, so a request that fails below still leaves no bubble open.
    Clean();
    _currentRequest = request;

    const auto connection = std::ranges::find(_tooltipTemplates, request.Source, &TooltipTemplateConnection::Source);
    if (connection == _tooltipTemplates.end() || !connection->TemplateObject)
        return TooltipsLog.Error("No tooltip found for type: {}", request.Source);
    // A plain bubble gets no action here, even when its request names a button id. An unknown id
    // gives an empty action, which a later registration can fill.
    std::function<void()> click =
        request.Source == TooltipTemplateSource::WithButton ? ActionOf(request.ButtonId) : nullptr;
    const std::optional<TooltipTypeSetting>& settings = GetSettingsForTooltipType(request.Type);
    if (!settings) return TooltipsLog.Error("No tooltip settings found for type: {}", request.Type);
    _currentSettings = *settings;

    GameObject& bubble = connection->TemplateObject.Instantiate(&Object());
    _currentNotification = bubble;
    _tailRest.reset();
    // Shared with the view, so a later registration can reach the open bubble by changing this one
    // object.
    _currentState = std::make_shared<TooltipState>(
        TooltipState{.TooltipTypeData = request.TooltipTypeData,
                     .TitleKey = request.Title,
                     .DescriptionKey = request.Description,
                     .ButtonTextKey = request.TooltipButtonText,
                     .Settings = *settings,
                     .UpdatePositionCallback = Guard([this] { UpdateTooltipPosition(); }),
                     .ClickCallback = std::move(click),
                     .ButtonId = request.ButtonId});
    if (auto* view = bubble.GetComponent<ViewBase>()) {
        view->SetRawState(_currentState);
        view->NotifyAboutChanges();
    }
    _firstPlacement = FirstPlacement(request);
    if (RectTransform* rect = bubble.Rect()) rect->SetAnchoredPosition(_firstPlacement);

    if (connection->SecondsUntilDisabled > 0) After(_disposable, connection->SecondsUntilDisabled, [this] { Clean(); });
}

// What is not there is remembered too, so that each kind is looked for once.
const std::optional<TooltipTypeSetting>& TooltipSystem::GetSettingsForTooltipType(TooltipType type) {
    auto known = _tooltipTypeSettings.find(type);
    if (known == _tooltipTypeSettings.end()) {
        // TileType, for example, is looked for at "TooltipSettings/TileTypeTooltipSettings".
        const std::string path = "TooltipSettings/" + EnumName(type) + "TooltipSettings";
        known =
            _tooltipTypeSettings
                .emplace(
                    type,
                    ResourceLoader(GetEngine()).TryGetObjectWithType<TooltipTypeSetting, TooltipTypeSettingAsset>(path))
                .first;
    }
    return known->second;
}

// Just above the target, in the canvas's own units. The system's object lies over the whole canvas.
glm::vec2 TooltipSystem::FirstPlacement(const ShowTooltipRequest& request) const {
    if (!request.Target || !_canvasRect) return request.Offset;
    // A target at (100, 50) in canvas units, 40 high, with an offset of (0, 10) gives (100, 80).
    glm::vec2 point = _canvasRect->Object().InverseTransformPoint(request.Target->Object().Position());
    point.y += request.Target->Size().y / 2;
    return point + request.Offset;
}

// The bubble is kept inside the canvas, and its tail is shifted back so that it still points at the target.
void TooltipSystem::UpdateTooltipPosition() {
    RectTransform* rect = _currentNotification ? _currentNotification->Rect() : nullptr;
    if (!rect || !_canvasRect) return;
    const glm::vec2 canvas = _canvasRect->Size();

    if (!_currentSettings.AutoWidth) rect->SetWidth(Length::Of(_currentSettings.FixedWidth));
    const glm::vec2 size = rect->Size();
    float x = _firstPlacement.x;
    // With a canvas 1000 wide, a bubble 300 wide and x at 400, the overflow is 300 + 400 - 500 =
    // 200, and x moves back by half of it to 300. At x = -400 the shift is -200 and x becomes
    // -300.
    if (const float overflow = size.x + std::abs(x) - canvas.x / 2; overflow > 0) {
        const float shift = x < 0 ? -overflow : overflow;
        if (GameObject* tail = _currentNotification->FindDescendant(TailName); tail && tail->Rect()) {
            // The tail's own place is read once per bubble; adding to its current place instead
            // would push it further at each placement.
            if (!_tailRest) _tailRest = tail->Rect()->AnchoredPosition();
            tail->Rect()->SetAnchoredPosition(*_tailRest + glm::vec2(shift / 2 - _currentRequest.Offset.x, 0));
        }
        x -= shift / 2;
    }
    // In a canvas 800 high, a bubble 100 high that was first put at y = 330 goes to 380; as 380 +
    // 100 passes 400, it is set to 300.
    float y = _firstPlacement.y + size.y / 2;
    if (y + size.y > canvas.y / 2) y = canvas.y / 2 - size.y;
    x = std::max(x, -canvas.x / 2);

    rect->SetAnchoredPosition({x, y});
    // Comes after the move, so a bubble whose group starts transparent is not seen at its
    // uncorrected place.
    if (auto* group = _currentNotification->GetComponent<CanvasGroup>()) group->SetAlpha(1);
}

void TooltipSystem::OnFingerTap(const Finger& finger) {
    if (!_currentNotification) return;
    // Each hit under the finger is tested, not just the front one, and a single match keeps the
    // bubble open.
    for (const GameObject* hit : GetEngine().GetInput().RayCastUi(finger.Position))
        if (std::ranges::count(_targetLayer, hit->Layer()) > 0) return;
    _currentNotification->DestroyAtEndOfFrame();
    _disposable.Clear();
}

void TooltipSystem::UpdateTooltipButtonMap(const TooltipButtonActionMap& message) {
    TooltipsLog.Debug("UpdateTooltipButtonMap start");
    _currentButtonActions[message.TooltipButtonId] = message.TooltipButtonAction;
    TooltipsLog.Debug("Has an active tooltip");
    // The bubble is tested first, since there is no state to read before the first one has opened.
    if (!_currentNotification || _currentState->ButtonId.empty()) return;
    // The id looked up is the open bubble's, not the message's. An empty action leaves the old
    // callback in place.
    if (std::function<void()> action = ActionOf(_currentState->ButtonId)) {
        _currentState->ClickCallback = std::move(action);
        if (auto* view = _currentNotification->GetComponent<ViewBase>()) view->NotifyAboutChanges();
    }
}

std::function<void()> TooltipSystem::ActionOf(const std::string& buttonId) const {
    const auto found = _currentButtonActions.find(buttonId);
    return found == _currentButtonActions.end() ? nullptr : found->second;
}

} // namespace vallowyn
