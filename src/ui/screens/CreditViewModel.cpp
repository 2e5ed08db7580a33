#include "ui/screens/CreditViewModel.h"

#include "base/async/FrameLoop.h"
#include "base/async/Waits.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/ui/SettingsEvents.h"
#include "contracts/ui/TransitionOptions.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "engine/canvas/Label.h"
#include "engine/canvas/RectTransform.h"
#include "engine/controls/Button.h"
#include "engine/scene/GameObject.h"

namespace vallowyn {

void CreditBindingProperty::Describe(Fields<CreditBindingProperty>& fields) {
    fields.Field("CreditText", &CreditBindingProperty::CreditText);
}

void CreditViewModel::Describe(Fields<CreditViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Trigger("StartCreditAnimation", &CreditViewModel::StartCreditAnimation)
        .Property("Credit", &CreditViewModel::Credit);
}

void CreditViewModel::Register(ServiceContainer& services) {
    _localization = &services.Require<ILocalizationService>();
}

void CreditViewModel::Initialize(const UserReadGuard&) {
    MessageBroker::Default().Subscribe<CreditRequestedEvent>(*this, [this] { OnCreditRequested(); });
}

// A second request while the screen is being covered replaces the first, so only one roll starts.
void CreditViewModel::OnCreditRequested() {
    PublishRealTreeSwipe(SwipeTransition::SwipeInAndStay);
    _disposable.Clear();
    After(_disposable, StartDelaySeconds, [this] { StartRoll(); });
}

void CreditViewModel::StartRoll() {
    StartCreditAnimation.Set();
    Credit.Set(CreditBindingProperty{
        .OnFinished = [] { PublishRealTreeSwipe(SwipeTransition::SwipeOut); },
        .CreditText = _localization->Get("LOC_CREDITS"),
        .Roll = ++_rolls,
    });
}

void CreditBinding::Describe(Fields<CreditBinding>& fields) {
    using Self = CreditBinding;
    fields.Base<PropertyBindingBase>()
        .Field("background", &Self::_background)
        .Field("credit", &Self::_credit)
        .Field("creditContainer", &Self::_creditContainer)
        .Field("textContainer", &Self::_textContainer)
        .Field("creditDuration", &Self::CreditDuration);
}

// A tap hides the panel and uncovers the screen at once; the roll stops with it, so its end does not uncover twice.
void CreditBinding::PropertyUpdated(const CreditBindingProperty& value) {
    _clicks.Clear();
    if (_background) {
        _background->Clicked.Subscribe(_clicks, [this, onFinished = value.OnFinished] {
            _tween.Kill();
            Finish(onFinished);
        });
    }
    if (value.OnFinished) Scroll(value.CreditText, value.OnFinished).Detach();
}

Task<> CreditBinding::Scroll(std::string text, std::function<void()> onFinished) {
    _tween.Kill();
    if (_creditContainer) _creditContainer->SetActive(true);
    if (_credit) _credit->SetText(text);
    if (!_textContainer) co_return;
    // The text keeps to the panel's bottom edge with its own, so it starts one text height lower: just out of sight
    // below the panel, from where it rolls in. Until the frame has laid out the new text, it waits lower still.
    const float x = _textContainer->AnchoredPosition().x;
    _textContainer->SetAnchoredPosition({x, -GetHeight()});

    // The text's size is known once the frame has laid it out.
    co_await EndOfFrame();
    if (!_textContainer) co_return;
    const float start = -_textContainer->Size().y;
    _textContainer->SetAnchoredPosition({x, start});
    _tween = Tween::AnchoredMove(*_textContainer, {x, start + GetHeight()}, CreditDuration)
                 .SetEase(Ease::Linear)
                 .OnComplete([this, onFinished] { Finish(onFinished); })
                 .Play(*this);
}

void CreditBinding::Finish(const std::function<void()>& onFinished) {
    if (_creditContainer) _creditContainer->SetActive(false);
    if (onFinished) onFinished();
}

float CreditBinding::GetHeight() const {
    const RectTransform* parent =
        _textContainer->Object().Parent() ? _textContainer->Object().Parent()->GetComponent<RectTransform>() : nullptr;
    return _textContainer->Size().y + 1.2f * (parent ? parent->Size().y : 0.0f);
}

} // namespace vallowyn
