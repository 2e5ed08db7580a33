#pragma once

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/templates/Template.h"
#include "social/screens/ChatItems.h"

namespace vallowyn {

class GameObject;
class ScrollView;

// Which template shows the entries of one category.
struct ChatItemReferenceTemplate {
    static void Describe(Fields<ChatItemReferenceTemplate>& fields);

    ActivityLogCategory logCategory = ActivityLogCategory::PlayerChat;
    Template template_;
};

// The chat's list: it makes an item of the right kind for every entry that the chat's view model passes on, and
// empties itself when the player changes group. It hears of entries only while it exists.
class ChatItemHandler final : public Component {
public:
    static constexpr const char* DefaultEmoteImagePath = "UI/R4 UI Assets/Icons/icon-chat-emoji";

    static void Describe(Fields<ChatItemHandler>& fields);

    // What an item of this entry's category is handed; empty for a category that shows nothing of its own.
    std::any ItemStateOf(const CreateChatItemEvent& message) const;

    Handle<ScrollView> chatScrollRect;
    Handle<GameObject> chatMessageAnchor;
    std::vector<ChatItemReferenceTemplate> chatItemTemplates;
    std::map<std::string, std::string> EmoteNameToImagePath;

private:
    void OnCreated() override;

    void AddItem(const CreateChatItemEvent& message);
    void Clear();
};

} // namespace vallowyn
