/*
 * Places the plant's art for a key and draws the bubble over it. Most bound values are only stored
 * in fields, after which UpdateYieldableBubble redraws the whole bubble from all of them, so the
 * order in which they arrive does not matter. The art loads asynchronously: PropertyUpdated asks
 * for it and ArtArrived puts it in place of the placeholder. The floating text and the animator
 * run beside this and share no state with the bubble.
 */
#include "island_view/plantables/PlantableContainerBinding.h"

#include <charconv>

#include <fmt/format.h>
#include <glm/common.hpp>

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "island_view/plantables/PayoutAnimationBindings.h"
#include "island_view/plantables/PlantableSceneHosts.h"
#include "ui/content/AddressableContentResolver.h"

namespace vallowyn {
namespace {

constexpr Logger PlantableContainerBindingLog("PlantableContainerBinding");

// An unset handle is skipped, so a template may leave out parts of the bubble and the drawing code
// need not ask.
void Show(const Handle<GameObject>& object, bool isShown) {
    if (object) object->SetActive(isShown);
}

void Show(const Handle<Label>& label, bool isShown) {
    if (label) label->Object().SetActive(isShown);
}

} // namespace

void PlantableContainerBinding::Describe(Fields<PlantableContainerBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("preDownloadPlaceholder", &PlantableContainerBinding::preDownloadPlaceholder)
        .Field("plantableContainer", &PlantableContainerBinding::plantableContainer)
        .Field("plantableAnimator", &PlantableContainerBinding::plantableAnimator)
        .Field("timeRemainingText", &PlantableContainerBinding::timeRemainingText)
        .Field("floatingText", &PlantableContainerBinding::floatingText)
        .Field("floatingTextFull", &PlantableContainerBinding::floatingTextFull)
        .Field("ProgressFill", &PlantableContainerBinding::ProgressFill)
        .Field("ProgressMask", &PlantableContainerBinding::ProgressMask)
        .Field("StacksCountBadgeRed", &PlantableContainerBinding::StacksCountBadgeRed)
        .Field("StacksCountBadgeBrown", &PlantableContainerBinding::StacksCountBadgeBrown)
        .Field("StacksCountTextRed", &PlantableContainerBinding::StacksCountTextRed)
        .Field("StacksCountTextBrown", &PlantableContainerBinding::StacksCountTextBrown)
        .Field("BubbleBackground2Stacks", &PlantableContainerBinding::BubbleBackground2Stacks)
        .Field("BubbleBackgroundMoreStacks", &PlantableContainerBinding::BubbleBackgroundMoreStacks)
        .Field("YieldableBubble", &PlantableContainerBinding::YieldableBubble)
        .Field("ReviveText", &PlantableContainerBinding::ReviveText)
        .Field("ShouldRenderUIObject", &PlantableContainerBinding::ShouldRenderUIObject)
        .Command("OnNodeRevealTrigger", &PlantableContainerBinding::OnNodeRevealTrigger)
        .Command("OnReadyTrigger", &PlantableContainerBinding::OnReadyTrigger)
        .Command("OnInteractedTrigger", &PlantableContainerBinding::OnInteractedTrigger);
}

void PlantableContainerBinding::Bind(BindingSet& set) {
    const BindingOptions suppressed{.SuppressFirstUpdate = true};
    const auto redraw = [this](auto& value) {
        // The inner lambda outlives Bind and holds a reference to the value, so redraw may be
        // given members of this object but no local variable.
        return [this, &value](const auto& update) {
            value = update;
            UpdateYieldableBubble();
        };
    };
    set.Value<bool>("Plantable.PlantActivationProgressEnabled", redraw(_showReviveText));
    set.Value<bool>("Plantable.GeneratorRemainingTimeEnabled", redraw(_timeRemainingVisible));
    set.Value<bool>("Plantable.YieldableBubble.IsYieldable", redraw(_isYieldable));
    set.Value<float>("Plantable.GeneratorRemainingTimeProgressValue", redraw(_progress));
    set.Value<std::string>("Plantable.GeneratorRemainingTimeText", redraw(_timeRemainingText));
    set.Trigger("Plantable.OnLevelUpTrigger", [this] { SetTrigger(AnimatorTriggerLevelUp); });
    set.Value<std::string>("Plantable.FloatingText", [this](const std::string& text) {
        if (floatingText) floatingText->SetText(text);
    });
    set.Trigger("Plantable.FloatingTextAnimationTrigger", [this] { OnFloatingTextTriggered(); });
    set.Value<CurrencyPayoutSurgeStateProperty>(
        "Plantable.PayoutSurge", [this](const CurrencyPayoutSurgeStateProperty& props) { Play(props); }, suppressed);
    set.Value<std::string>("Plantable.YieldableBubble.StackedQuantity",
                           [this](const std::string& text) { SetStacks(text); });
    set.Value<float>("Plantable.PlantActivationProgress",
                     [this](float progress) { OnPlantActivationProgressUpdated(progress); });
    PropertyBinding::Bind(set);
}

void PlantableContainerBinding::OnCreated() {
    _content = Resolve<IAddressableContentResolver>();
    _localization = Resolve<ILocalizationService>();
    // The resting place must be read before ResetFloatingText, which moves the label to
    // _originalPos and would otherwise send it to the zero position.
    if (floatingText) _originalPos = floatingText->Object().LocalPosition();
    ResetFloatingText();
    _disposable = MakeOwned<Cancellation>(*this);
    MessageBroker::Default().Subscribe<NavigationContextChange>(
        *_disposable, [this](const NavigationContextChange& change) { OnNavigation(change); });

    // Climbs three parents at most and stops early at the root; the name found serves the log line
    // in OnDisabled.
    const GameObject* above = &Object();
    for (int step = 0; step < 3 && above->Parent(); ++step) above = above->Parent();
    _plantableName = above->Name();
}

void PlantableContainerBinding::OnDisabled() {
    PlantableContainerBindingLog.Info("Disposed: {}", _plantableName);
    if (_disposable) _disposable->Cancel();
}

// The bubble is redrawn when its renderer is switched on, and keeps its look when it is switched off.
void PlantableContainerBinding::OnUpdate(float) {
    const bool enabled = ShouldRenderUIObject && ShouldRenderUIObject->IsEnabled();
    if (!_shouldRender && enabled) {
        // Set before the redraw, because UpdateYieldableBubble reads it and would hide the bubble
        // again.
        _shouldRender = true;
        UpdateYieldableBubble();
    }
    _shouldRender = enabled;
}

void PlantableContainerBinding::PropertyUpdated(const std::string& key) {
    // _selectableNode points into the art being destroyed, so it is cleared along with it. The
    // placeholder then stands in until new art arrives, and stays for an empty key.
    if (_target) _target->Destroy();
    _selectableNode = nullptr;
    Show(preDownloadPlaceholder, true);
    if (!_content || key.empty()) return;
    // Only the last key asked for is placed, whatever order the loads come back in.
    const int request = ++_requests;
    _content->GetAssetReferenceByKey<Template>(key, Guard([this, key, request](const Template& art) {
                                                   // If key A is request 1 and key B request 2, A
                                                   // arriving late compares 1 with 2 and is dropped.
                                                   if (request == _requests) ArtArrived(art, key);
                                               }));
}

void PlantableContainerBinding::ArtArrived(const Template& art, const std::string& key) {
    Show(preDownloadPlaceholder, false);
    GameObject& parent = plantableContainer ? *plantableContainer : Object();
    _target = &art.Instantiate(&parent);
    // Every sprite is drawn by the one shader, so the art needs no shaders of its own.
    _selectableNode = parent.GetComponentInChildren<IActivatableNodeArt>(Inactive::Include);
    MessageBroker::Default().Publish(PlantableInstantiated(key));
}

void PlantableContainerBinding::SetStacks(const std::string& text) {
    int stacks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stacks);
    // The whole text must be a number that fits an int: "12" gives 12, while "3x", an empty text
    // or an overflow gives -1, which later counts as no stack. Without the check on the end, "3x"
    // would pass as 3.
    if (error != std::errc() || end != text.data() + text.size()) {
        _stacks = -1;
        return;
    }
    _stacks = stacks;
    UpdateYieldableBubble();
}

// All the parts are hidden first and each case shows only its own, so an early return leaves
// nothing behind from the previous look.
void PlantableContainerBinding::UpdateYieldableBubble() {
    for (const Handle<GameObject>* part :
         {&ReviveText, &StacksCountBadgeRed, &StacksCountBadgeBrown, &BubbleBackground2Stacks,
          &BubbleBackgroundMoreStacks, &floatingTextFull, &ProgressFill, &ProgressMask})
        Show(*part, false);
    Show(timeRemainingText, false);

    // A negative progress means there is no countdown to show: at -1 the bubble needs one of the
    // two flags to appear, while at 0 it appears, though empty.
    const bool visible = _shouldRender && (_isYieldable || _showReviveText || _progress >= 0);
    Show(YieldableBubble, visible);
    if (!visible) return;

    const auto showMask = [this](float t) {
        Show(ProgressFill, true);
        Show(ProgressMask, true);
        if (!ProgressMask) return;
        // As the bubble fills, the mask moves up and shrinks. At t = 0.5 it stands at y 0.5945
        // with a height scale of about 1.058, midway between the two ends.
        ProgressMask->SetLocalPosition({0, glm::mix(FillPositionYEmpty, FillPositionYFull, t), 0});
        ProgressMask->SetLocalScale({FillScaleX, glm::mix(FillScaleYEmpty, FillScaleYFull, t), 1});
    };

    if (_showReviveText) {
        // Collecting comes before reviving: with both flags set, the bubble carries the ready text
        // and neither mask nor badge. Without a localization service the label is shown with the
        // text it already has.
        if (_isYieldable) {
            if (timeRemainingText && _localization)
                timeRemainingText->SetText(_localization->Get("LOC_PLANTABLE_READYTOCOLLECT"));
            Show(timeRemainingText, true);
            return;
        }
        if (!_timeRemainingVisible) {
            Show(ReviveText, true);
            showMask(0);
            return;
        }
    } else if (!_timeRemainingVisible) {
        // Production stands still: the stack is full or the generator is paused. A bubble that counts no stack, as a
        // resource bubble does, would badge nothing, so it says only that it is full.
        Show(floatingTextFull, true);
        // Here the red badge serves any positive count, so a stack of 1 shows a red "x1"; in the
        // countdown below, red starts at 3.
        const bool counted = _stacks > 0;
        Show(StacksCountBadgeRed, counted);
        if (counted && StacksCountTextRed) StacksCountTextRed->SetText(fmt::format("x{}", _stacks));
        return;
    }

    // A stack of 1 gets the brown badge alone, 2 adds the first background, and 3 turns the badge
    // red and shows both backgrounds. At 0 or -1 none of them appears.
    Show(StacksCountBadgeRed, _stacks > 2);
    Show(StacksCountBadgeBrown, _stacks == 1 || _stacks == 2);
    Show(BubbleBackground2Stacks, _stacks > 1);
    Show(BubbleBackgroundMoreStacks, _stacks > 2);
    for (const Handle<Label>* text : {&StacksCountTextRed, &StacksCountTextBrown})
        if (*text) (*text)->SetText(fmt::format("x{}", _stacks));
    // The clamp matters below zero too: a yieldable plant can get here with a progress of -1,
    // which draws as empty.
    showMask(glm::clamp(_progress, 0.0f, 1.0f));
    if (timeRemainingText) timeRemainingText->SetText(_timeRemainingText);
    Show(timeRemainingText, true);
}

// The value is ignored, since the update itself is the signal. Until art with an activatable node
// is in place, it has no effect.
void PlantableContainerBinding::OnPlantActivationProgressUpdated(float) {
    if (_selectableNode) _selectableNode->TriggerActivation();
}

void PlantableContainerBinding::SetTrigger(const char* trigger) {
    if (!plantableAnimator) return;
    plantableAnimator->ResetTrigger(trigger);
    plantableAnimator->SetTrigger(trigger);
}

void PlantableContainerBinding::ResetFloatingText() {
    if (!floatingText) return;
    floatingText->SetAlpha(0);
    floatingText->Object().SetLocalPosition(_originalPos);
}

// Rises and fades in, holds, and fades out again: 2.4 s in all.
void PlantableContainerBinding::OnFloatingTextTriggered() {
    if (!floatingText) return;
    Label& label = *floatingText;
    GameObject& object = label.Object();
    // The rise ends at 1 s with the fade-in done at 0.2 s, the hold lasts until 2.2 s and the
    // fade-out until 2.4 s. The target height is counted from _originalPos, so repeated triggers
    // do not climb.
    _floatingTextSequence =
        Tween::Sequence()
            .OnStart([this] { ResetFloatingText(); })
            .Append(Tween::LocalMoveY(object, _originalPos.y + TextYPosOffset, 1))
            .Join(Tween::Fade(label, 1, 0.2f))
            .AppendInterval(1.2f)
            .Append(Tween::Fade(label, 0, 0.2f).OnComplete([this, &object] { object.SetLocalPosition(_originalPos); }))
            .Play(*this);
}

void PlantableContainerBinding::OnNavigation(const NavigationContextChange&) {
    // Killed before the reset, or the running sequence would go on moving the label.
    _floatingTextSequence.Kill();
    ResetFloatingText();
}

// Ready and Interacted name animator states here, while SetTrigger uses the same strings as
// triggers. Any other surge state falls back to idle.
const char* PlantableContainerBinding::StateToTrigger(CurrencyPayoutSurgeState state) {
    switch (state) {
    case CurrencyPayoutSurgeState::Ready: return AnimatorTriggerReady;
    case CurrencyPayoutSurgeState::Interacted: return AnimatorTriggerInteracted;
    default: return AnimatorIdleState;
    }
}

void PlantableContainerBinding::Play(CurrencyPayoutSurgeStateProperty props) {
    // PlayThenRun takes the state name and the callback by value, so the detached task does not
    // depend on props, which ends with this call.
    PlayThenRun(*this, plantableAnimator, StateToTrigger(props.State), props.OnComplete).Detach();
}

} // namespace vallowyn
