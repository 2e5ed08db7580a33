#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "contracts/island/GeneratorModel.h"
#include "contracts/island/PlantableModel.h"
#include "contracts/ui/IForms.h"
#include "support/game/GameTest.h"

namespace vallowyn {

// Notes the forms that are opened, and the state of the last one.
struct RecordingForms final : IForms {
    void Open(FormType formType, std::any state) override { OpenWithPrevious(formType, std::move(state)); }
    void OpenWithPrevious(FormType formType, std::any state) override {
        Opened.push_back(formType);
        LastState = std::move(state);
    }
    void GoBackToForm(FormType) override {}
    void CloseAll() override {}
    void InvalidateAll() override {}
    bool IsFormOpen(FormType) const override { return false; }
    bool IsAnyFormOpen(FormType) const override { return false; }

    std::vector<FormType> Opened;
    std::any LastState;
};

// A small garden for the plantables' screens:
//
//     P_Seed   G_Seed (100 s, MO_Seed1 from its modifiers, stack 5)                       companion A_Hedgehog, 3 taps
//     P_Mixed  G_Berry (50 s, MO_Berry1) and G_Gold (50 s, 10 idle currency by its modifier) companion A_Fox
//     P_Both   G_Berry and G_Coin                                                         companion A_Cat
//     P_Coin   G_Coin (60 s, 10 idle currency, collected by hand)                           companion A_Cat
//
// Its milestones name their art, every animal takes 1 XP a level, and a boost costs a gem for 5 s left.
class PlantsTest : public GameTest {
protected:
    PlantsTest();

    // Plants a kind, and answers the plantable.
    std::shared_ptr<PlantableModel> Plant(const std::string& kind, const std::string& nodeId = "N_Test");
    std::shared_ptr<GeneratorModel> GeneratorOf(const PlantableModel& plantable, int index = 0);
    void Collect(const std::string& animalId);
    void Activate(const PlantableModel& plantable);
    // The tags of every TagsReported message from now on.
    std::vector<std::vector<std::string>>& RecordTags();

    std::vector<std::vector<std::string>> Tags;
};

} // namespace vallowyn
