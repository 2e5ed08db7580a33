#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/templates/Template.h"
#include "ui/mvvm/View.h"
#include "ui/shell/TooltipRequests.h"

namespace vallowyn {

class Canvas;
struct Finger;

// How the bubbles of one kind look.
struct TooltipTypeSetting {
    static void Describe(Fields<TooltipTypeSetting>& fields);

    TooltipType Type = TooltipType::Generic;
    bool AutoWidth = true;
    float FixedWidth = 0; // when the width is not the text's
    bool ShouldOverrideDefaultHeaderColor = false;
    Color OverrideHeaderColor;
};

// Lets a template hold those settings: "TooltipSettings/GenericTooltipSettings" is <Object><TooltipTypeSetting/>
// </Object>.
class TooltipTypeSettingAsset final : public Component, public TooltipTypeSetting {
public:
    static void Describe(Fields<TooltipTypeSettingAsset>& fields);
};

// What a bubble is opened with.
struct TooltipState {
    std::string TooltipTypeData;
    std::string TitleKey;
    std::string DescriptionKey;
    std::string ButtonTextKey;
    TooltipTypeSetting Settings;
    std::function<void()> UpdatePositionCallback;
    std::function<void()> ClickCallback;
    std::string ButtonId;
};

// The bubble. Its button runs the action that was registered for it, if any, and closes it.
class TooltipViewModel final : public UiViewModelWith<TooltipState> {
public:
    static constexpr const char* DefaultFontColor = "#9C6E04";

    static void Describe(Fields<TooltipViewModel>& fields);

    void TooltipAction();

    StringProperty Description;
    StringProperty TitleFontColor;
    StringProperty ButtonText;
    BoolProperty ShowDescription;

private:
    void Refresh() override;

    std::function<void()> _tooltipButtonPressed;
    std::string _buttonId;
};

using TooltipView = View<TooltipViewModel>;

// The bubble that answers requests from one source.
struct TooltipTemplateConnection {
    static void Describe(Fields<TooltipTemplateConnection>& fields);

    TooltipTemplateSource Source = TooltipTemplateSource::Generic;
    Template TemplateObject;
    int SecondsUntilDisabled = 0; // 0 or less keeps it until something else closes it
};

// Shows one tooltip at a time, over the element that asked for it and inside the canvas above the system. The bubble
// goes when its time is up, on a tap outside it, on CloseTooltipsRequest, on a scene load and on the next request.
class TooltipSystem final : public Component {
public:
    static void Describe(Fields<TooltipSystem>& fields);

    // The open bubble, or null.
    GameObject* CurrentNotification() const { return _currentNotification.Get(); }

private:
    void OnCreated() override;
    void OnDestroyed() override { _currentButtonActions.clear(); }

    void Clean();
    void TooltipRequestReceived(const ShowTooltipRequest& request);
    const std::optional<TooltipTypeSetting>& GetSettingsForTooltipType(TooltipType type);
    glm::vec2 FirstPlacement(const ShowTooltipRequest& request) const;
    void UpdateTooltipPosition();
    void OnFingerTap(const Finger& finger);
    void UpdateTooltipButtonMap(const TooltipButtonActionMap& message);
    std::function<void()> ActionOf(const std::string& buttonId) const;

    std::vector<std::string> _targetLayer;
    std::vector<TooltipTemplateConnection> _tooltipTemplates;
    Handle<Canvas> _canvas;
    Handle<RectTransform> _canvasRect;
    Handle<GameObject> _currentNotification;
    std::map<TooltipType, std::optional<TooltipTypeSetting>> _tooltipTypeSettings;
    TooltipTypeSetting _currentSettings;
    ShowTooltipRequest _currentRequest;
    std::shared_ptr<TooltipState> _currentState; // the open bubble's, which its view model shares
    std::map<std::string, std::function<void()>, std::less<>> _currentButtonActions;
    SubscriptionGroup _disposable{*this};

    // Where the bubble was first put, and its tail's own place, so that placing it again gives the same result.
    glm::vec2 _firstPlacement{0};
    std::optional<glm::vec2> _tailRest;
};

} // namespace vallowyn
