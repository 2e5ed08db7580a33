/*
 * Puts the chat form on a screen for the community tests and turns its list into strings that a
 * test can compare. The constructor prepares sheets and template tags, UseScreens swaps in the
 * fixture's own screen services once the game runs, and OpenChat then creates the form. ChatItems
 * and Named search the live scene, so they see what the form has built by that moment.
 */
#include "social/ChatScreenTest.h"

#include <stdexcept>

#include "contracts/progression/SharedPlayerModel.h"
#include "core/threading/UserThread.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/templates/TemplateLibrary.h"
#include "progression/player/SharedPlayerService.h"
#include "social/group/ActivityLogService.h"
#include "social/screens/ChatItems.h"
#include "social/screens/SocialTags.h"
#include "social/trade/TradeService.h"
#include "ui/UiTags.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

ChatScreenTest::ChatScreenTest() {
    // CommunityTest has already given this sheet with the icon "berry"; here the icon is a path.
    Sheet("MergeObjectDefinition",
          R"([{"id": "MO_Berry1", "icon": "MergeObjects/MO_Vallowyn1", "rarity_id": "RR_Common"}])");
    Sheet("FeatureDefinition", R"([{"id": "F_Trade", "feature": "SocialTrade", "enabled": true}])");
    ViewInit::Initialize();
    RegisterUiTags(TheEngine.GetTemplates().Components());
    RegisterSocialTags(TheEngine.GetTemplates().Components());
}

void ChatScreenTest::TearDown() {
    // The form goes while the game and the other players still exist, and the loader is
    // unregistered because it is a member of this fixture.
    TheEngine.GetScene().DestroyAll();
    ServiceContainer::Application().Unregister<ResourceLoader>();
    CommunityTest::TearDown();
}

void ChatScreenTest::UseScreens() {
    ServiceContainer& container = ServiceContainer::Application();
    container.Replace<IForms>(Forms);
    container.Replace<IDialog>(Dialogs);
    container.Replace<IAddressableContentResolver>(Resolver);
    container.Replace<ResourceLoader>(Loader);
    // As the island does when it opens.
    Game().Trades.Initialize();
}

GameObject& ChatScreenTest::OpenChat() {
    Chat = &TheEngine.GetTemplates().Get("Forms/SocialChatForm").Instantiate();
    Settle();
    return *Chat;
}

GameObject& ChatScreenTest::Named(std::string_view name, GameObject* under) {
    for (GameObject* object : TheEngine.GetScene().AllObjects(Inactive::Include)) {
        if (object->Name() != name) continue;
        // The walk starts at the object itself, so `under` matches its own name too. Without
        // `under` the first object of that name is returned.
        for (const GameObject* parent = object; parent; parent = parent->Parent())
            if (!under || parent == under) return *object;
    }
    throw std::runtime_error("No object is named " + std::string(name));
}

std::string ShownText(const GameObject& label) {
    std::string text;
    // One '?' stands for each character beyond ASCII. Had markup been read, "<b>first</b>" would
    // come out as "first".
    for (const char32_t character : label.GetComponent<Label>()->Typeset().Characters())
        text += character < 0x80 ? static_cast<char>(character) : '?';
    return text;
}

std::vector<std::string> ChatScreenTest::ChatItems() {
    std::vector<std::string> shown;
    for (GameObject* item : Named("ChatMessages").Children()) {
        if (item->Name().starts_with("ChatEmote")) {
            const auto& emote = dynamic_cast<ChatEmoteViewModel&>(*item->GetComponent<ViewBase>()->DataContext());
            shown.push_back(emote.EmoteIconPath.Value());
        } else if (item->Name().starts_with("ChatTradeRequest")) {
            shown.push_back(ShownText(Named("Owner", item)));
        } else if (item->Name().starts_with("ChatMessage") || item->Name().starts_with("ChatStatus")) {
            shown.push_back(ShownText(Named("Contents", item)));
        } else {
            // An item of an unexpected kind stays in the result under its name, so a comparison
            // fails and shows what it was.
            shown.push_back("? " + item->Name());
        }
    }
    return shown;
}

void ChatScreenTest::Say(OtherPlayer& player, std::string line) {
    // The action returns a task, and Await runs Ann's frames, which step the other player's as
    // well.
    Await(player.Do([line](GameServices& game) {
        return game.ActivityLog.LogActivity(ActivityLogCategory::PlayerChat, game.SharedPlayer.GetPlayer(), line, {});
    }));
    Settle();
}

} // namespace vallowyn
