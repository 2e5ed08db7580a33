/*
 * Supplies the social and impact samples to the shared saved-model tests. They cover a group's id,
 * a member with nested weekly content, an inbox item whose states are written by name, and two
 * reward models.
 */
#include "contracts/SavedModels.h"
#include "contracts/impact/ITovrelRewardLadderService.h"
#include "contracts/impact/ITovrelService.h"
#include "contracts/social/GroupModel.h"
#include "contracts/social/InboxModel.h"

namespace vallowyn {
namespace {

// The acknowledgement is a map from an id to a number of 13 digits, which needs 64 bits. When the
// sample is cleared, the number becomes 0 while the key "tree1" stays.
const SavedModelCase SocialModels[] = {
    Saved<GroupModel>(R"({"id": "0f8fad5b-d9cb-469f-a165-70867728950e"})"),
    Saved<GroupMemberModel>(R"({"UserId": "u1", "Name": "Robin", "Role": "Member", "JoinDate": 4102444800,
        "WeeklyContent": {"Tasks": 1, "Keys": 2}, "UnclaimedWeeklyTierId": "Week", "UnclaimedWeeklyTierCount": 3})"),
    Saved<InboxItemModel>(R"({"Id": "i1", "Context": "Core", "CreatedAt": 5, "State": "Read", "Visibility": "Inbox",
        "Category": "Gift", "ImageUrl": "https://a.test/b.png", "Title": "Hello", "Message": "For you",
        "Reward": "RR:G:Resource:R_HardCurrency:1", "ActionType": "ExternalLink", "Action": "https://a.test"})"),
    Saved<TovrelModel>(R"({"LastUpdateAcknowledgements": {"tree1": 4102444800000}})"),
    Saved<TovrelRewardLadderModel>(R"({"level": 2, "levelsCompleted": 7})"),
};

INSTANTIATE_TEST_SUITE_P(SocialAndImpact, SavedModel, testing::ValuesIn(SocialModels), NameOfModel);

} // namespace
} // namespace vallowyn
