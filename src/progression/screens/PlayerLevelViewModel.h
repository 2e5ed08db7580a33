#pragma once

#include <memory>

#include "engine/motion/Tween.h"
#include "ui/mvvm/ViewBinding.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IContextualPlayerService;
class IForms;
class Label;
struct ContextualPlayerModel;

// The level badge of the island: the level, the XP bar towards the next one and a rising "+XP" at each gain. A tap
// opens the player's profile.
class PlayerLevelViewModel final : public ViewModelBase {
public:
    static constexpr int MAXLevel = 15;

    static void Describe(Fields<PlayerLevelViewModel>& fields);

    void OpenPlayerDetailForm();

    StringProperty PlayerLevel;
    BoolProperty CanPlayerLevelUp;
    FloatProperty LevelUpProgress;
    StringProperty XPAmount;
    Trigger XPGained;
    BoolProperty HideExperienceBar;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void UpdateProgress();

    IContextualPlayerService* _player = nullptr;
    IForms* _forms = nullptr;
    std::shared_ptr<ContextualPlayerModel> _model;
};

// Lifts a "+XP" text from where it stands and fades it out; a new gain starts it again from the bottom.
class XPGainAnimationBinding final : public TriggerBinding {
public:
    static void Describe(Fields<XPGainAnimationBinding>& fields);

private:
    void OnCreated() override;
    void OnDisabled() override { _sequence.Kill(); }
    void OnTrigger() override;

    Handle<Label> _text;
    float _duration = 1;
    glm::vec3 _origin{0};
    Tween _sequence;
};

} // namespace vallowyn
