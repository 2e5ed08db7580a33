#pragma once

#include <map>
#include <string>

#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceLocator.h"
#include "core/threading/UserThread.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "support/EngineTest.h"
#include "ui/UiTags.h"
#include "ui/content/AddressableContentResolver.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

// The texts that a test has put into it.
struct TableLocalization final : ILocalizationService {
    void LoadStaticData(const StaticDataContext&) override {}
    void SetLanguagePreference(Language) override {}
    std::string LanguagePreference() const override { return EnumName(Language::en_US); }

    std::string Localize(std::string_view key, std::span<const FormatArgument>) const override {
        const auto text = Table.find(key);
        return text == Table.end() ? std::string(key) : text->second;
    }

    std::map<std::string, std::string, std::less<>> Table;
};

// The base of fixtures that show views: the tags of ui/, the refresh queue, and the services that bindings use.
class UiTest : public EngineTest {
protected:
    explicit UiTest(std::vector<std::filesystem::path> packs = {"content"}) : EngineTest(std::move(packs)) {
        ViewInit::Initialize();
        RegisterUiTags(Tags());
        Services().Register<IAddressableContentResolver>(Resolver);
        Services().Register<ILocalizationService>(Texts);
        ServiceLocator::Register<ILocalizationService>(Texts);
    }

    // The scene goes while the services are still there.
    void TearDown() override {
        TheScene().DestroyAll();
        EngineTest::TearDown();
    }

    static ServiceContainer& Services() { return ServiceContainer::Application(); }
    ComponentRegistry& Tags() { return Templates().Components(); }

    // Shows elements under a view of this view model, and runs a frame.
    ViewBase& ShowBound(ViewModelPtr viewModel, const std::string& elements) {
        auto& view = Build("<Canvas>" + elements + "</Canvas>").AddComponent<ItemView>();
        view.SetDataContext(std::move(viewModel));
        view.Init();
        RunFrames();
        return view;
    }

    std::string TextOf(std::string_view name) { return Get<Label>(name).Text(); }
    std::string SpriteOf(std::string_view name) { return Get<Image>(name).GetSprite().Name; }

    InstalledContent Installed{TheEngine};
    AddressableContentResolver Resolver{Installed};
    TableLocalization Texts;
};

} // namespace vallowyn
