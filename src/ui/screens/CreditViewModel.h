#pragma once

#include <functional>
#include <string>

#include "base/async/Scope.h"
#include "base/async/Task.h"
#include "engine/motion/Tween.h"
#include "ui/mvvm/PropertyBinding.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class Button;
class ILocalizationService;
class Label;
class RectTransform;

// One roll of the credits: its text, and what happens when it ends.
struct CreditBindingProperty {
    std::function<void()> OnFinished;
    std::string CreditText;
    int Roll = 0; // tells two rolls of the same text apart

    static void Describe(Fields<CreditBindingProperty>& fields);
    bool operator==(const CreditBindingProperty& other) const {
        return Roll == other.Roll && CreditText == other.CreditText;
    }
};

// The credits. A request covers the screen with the swipe, and a moment later starts the roll; the roll's end, or a
// tap on it, uncovers the screen again.
class CreditViewModel final : public ViewModelBase {
public:
    static constexpr double StartDelaySeconds = 0.16;

    static void Describe(Fields<CreditViewModel>& fields);

    Trigger StartCreditAnimation;
    ViewProperty<CreditBindingProperty> Credit;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    void OnCreditRequested();
    void StartRoll();

    ILocalizationService* _localization = nullptr;
    SubscriptionGroup _disposable{*this};
    int _rolls = 0;
};

// Scrolls the credits' text up through its panel, from below its bottom to above its top, in one fixed time: a longer
// text moves faster.
class CreditBinding final : public PropertyBinding<CreditBindingProperty> {
public:
    static void Describe(Fields<CreditBinding>& fields);

    float CreditDuration = 30;

private:
    void PropertyUpdated(const CreditBindingProperty& value) override;
    Task<> Scroll(std::string text, std::function<void()> onFinished);
    void Finish(const std::function<void()>& onFinished);
    float GetHeight() const;

    Handle<Button> _background;
    Handle<Label> _credit;
    Handle<GameObject> _creditContainer;
    Handle<RectTransform> _textContainer;
    Tween _tween;
    SubscriptionGroup _clicks{*this};
};

} // namespace vallowyn
