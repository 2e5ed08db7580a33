/*
 * Keeps the badge's level, bar and gain text current, and animates the text. The view model
 * listens to the player's level and XP and to the gain message; the first two end in
 * UpdateProgress, the last fires a trigger. The binding further down is a trigger binding that
 * replays its rise and fade at each firing.
 */
#include "progression/screens/PlayerLevelViewModel.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/progression/ContextualPlayerModel.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "engine/canvas/Label.h"

namespace vallowyn {

void PlayerLevelViewModel::Describe(Fields<PlayerLevelViewModel>& fields) {
    using Self = PlayerLevelViewModel;
    fields.Base<ViewModelBase>()
        .Property("PlayerLevel", &Self::PlayerLevel)
        .Property("CanPlayerLevelUp", &Self::CanPlayerLevelUp)
        .Property("LevelUpProgress", &Self::LevelUpProgress)
        .Property("XPAmount", &Self::XPAmount)
        .Trigger("XPGained", &Self::XPGained)
        .Property("HideExperienceBar", &Self::HideExperienceBar)
        .Command("OpenPlayerDetailForm", &Self::OpenPlayerDetailForm);
}

void PlayerLevelViewModel::Register(ServiceContainer& services) {
    _player = &services.Require<IContextualPlayerService>();
    _forms = &services.Require<IForms>();
}

void PlayerLevelViewModel::Initialize(const UserReadGuard&) {
    _model = _player->GetPlayer();
    // A level-up lowers XP before it raises the level, so the bar is measured again once the level has risen too:
    // otherwise it would compare what is left against the level just reached.
    _model->Level.Subscribe(*this, [this](int level) {
        PlayerLevel.Set(std::to_string(level));
        // Level 14 still shows the bar; from 15 on it is hidden.
        HideExperienceBar.Set(level >= MAXLevel);
        UpdateProgress();
    });
    _model->XP.Subscribe(*this, [this] { UpdateProgress(); });
    MessageBroker::Default().Subscribe<PlayerGainedXP>(*this, [this](const PlayerGainedXP& gained) {
        // The text goes first, so the trigger finds the new amount in place: a gain of 25 reads
        // "+25".
        XPAmount.Set("+" + std::to_string(gained.Amount));
        XPGained.Set();
    });
}

void PlayerLevelViewModel::UpdateProgress() {
    CanPlayerLevelUp.Set(_player->CanLevelUp());
    LevelUpProgress.Set(_player->GetProgressToNextLevel());
}

void PlayerLevelViewModel::OpenPlayerDetailForm() {
    _forms->OpenWithPrevious(FormType::PlayerDetailForm);
}

void XPGainAnimationBinding::Describe(Fields<XPGainAnimationBinding>& fields) {
    fields.Base<ViewBinding>()
        .Field("text", &XPGainAnimationBinding::_text)
        .Field("duration", &XPGainAnimationBinding::_duration);
}

void XPGainAnimationBinding::OnCreated() {
    // Taken once, before any movement, so a restart in mid-rise does not begin from a raised
    // position.
    if (_text) _origin = _text->Object().LocalPosition();
}

void XPGainAnimationBinding::OnTrigger() {
    if (!_text) return;
    // A sequence still running would go on moving and fading the same text against the new one.
    _sequence.Kill();
    GameObject& text = _text->Object();
    Color color = _text->GetColor();
    // The previous run ends at alpha 0, so without this the text would stay invisible.
    color.A = 1;
    _text->SetColor(color);
    text.SetLocalPosition(_origin);
    // The fade is appended, so it begins when the rise of 100 is over: from y 40 the text climbs
    // to 140, then vanishes.
    _sequence = Tween::Sequence()
                    .Append(Tween::LocalMoveY(text, _origin.y + 100, _duration))
                    .Append(Tween::Fade(*_text, 0, 1))
                    .Play(*this);
}

} // namespace vallowyn
