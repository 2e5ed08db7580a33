#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "social/CommunityTest.h"
#include "support/backend/FakeScreens.h"
#include "ui/content/AddressableContentResolver.h"
#include "ui/shell/ResourceLoader.h"

namespace vallowyn {

class GameObject;

// The community of CommunityTest, with the chat's own templates on a screen in Ann's process. The forms are a stack
// with nothing on it, and dialogs are noted.
class ChatScreenTest : public CommunityTest {
protected:
    ChatScreenTest();
    void TearDown() override;

    // After the game has started: the screens' services stand in for the shell's.
    void UseScreens();
    GameObject& OpenChat();

    // What each item of the chat's list shows, in order: a line's words, a status, or an emote's picture.
    std::vector<std::string> ChatItems();
    GameObject& Named(std::string_view name, GameObject* under = nullptr);

    // Runs the action as Bob, who writes into the group's feed.
    void Say(OtherPlayer& player, std::string line);

    Engine TheEngine{{"content"}};
    InstalledContent Installed{TheEngine};
    AddressableContentResolver Resolver{Installed};
    ResourceLoader Loader{TheEngine};
    FakeForms Forms;
    FakeDialog Dialogs;
    GameObject* Chat = nullptr;
};

// The text as the label sets it, which shows whether markup was read.
std::string ShownText(const GameObject& label);

} // namespace vallowyn
