/*
 * Follows the link that the link API holds, by turning its destination into a scene change and a
 * form. An invitation stays active while its commands run and is cleared when they finish. The
 * constructor arranges one automatic run after the first context has loaded; other runs come from
 * callers of ExecuteActiveDynamicLink.
 */
#include "backend/links/DeeplinkService.h"

#include <memory>

#include "backend/links/DynamicLinkAPI.h"
#include "base/Log.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/QueueOpenFormCommand.h"
#include "contracts/ui/SceneTransitionCommand.h"
#include "contracts/ui/ScreenMessages.h"
#include "core/commands/CombinedCommand.h"
#include "core/logging/Logger.h"

namespace vallowyn {
namespace {

constexpr Logger DeeplinkServiceLog("DeeplinkService");

constexpr const char* UnsupportedLink = "unsupported param";

} // namespace

DeeplinkService::DeeplinkService(IDynamicLinkAPI& links) : _links(links) {
    // A window that opens with the focus never gains it, so nothing else would follow that link.
    MessageBroker::Default().Subscribe<ContextFinishedLoading>(_untilFirstScene, [this] {
        // Ending the scope first makes the subscription work once, so later scene loads do not
        // follow a link by themselves.
        _untilFirstScene.EndScope();
        ExecuteActiveDynamicLink();
    });
}

ServiceResponse<bool> DeeplinkService::HasActiveDynamicLink() const {
    return Ok(_links.HasActiveDynamicLink());
}

ServiceResponse<bool> DeeplinkService::ClearActiveDynamicLink() {
    _links.ClearActiveDynamicLink();
    return Ok(true);
}

ServiceResponse<bool> DeeplinkService::ExecuteActiveDynamicLink() {
    switch (_links.GetActiveDynamicLink().Destination) {
    // Having no link is an ordinary answer, false without an error, unlike the error for a
    // destination that has no case.
    case DynamicLinkDestination::Empty: return Ok(false);
    case DynamicLinkDestination::JoinGroup: return OpenInvitation();
    case DynamicLinkDestination::Install:
        DeeplinkServiceLog.Info("Player being sent to install game?");
        return Ok(true);
    }
    return Error(UnsupportedLink);
}

ServiceResponse<bool> DeeplinkService::OpenInvitation() {
    const std::vector<std::string>& parameters = _links.GetActiveDynamicLink().Parameters;
    // Parameters are listed from the end of the path backwards, so ".../<id>/<name>/2" gives the
    // name at 0 and the id at 1. A link with fewer than two is cleared, so that it is not tried
    // again.
    if (parameters.size() < 2) {
        _links.ClearActiveDynamicLink();
        return Error(UnsupportedLink);
    }

    // The id stays as it came: it goes into paths of the database, where a decoded slash would lead elsewhere.
    JoinCommunityState state;
    state.CommunityId = parameters[1];
    state.CommunityName = DynamicLinkAPI::DecodeParameter(parameters[0]);

    CombinedCommand::Of({std::make_shared<SceneTransitionCommand>(GameScene::SocialLayer, false),
                         std::make_shared<QueueOpenFormCommand>(FormType::SocialFormJoinCommunity, state)})
        ->IfOk([] { DeeplinkServiceLog.Info("Executing combined command finished"); })
        .IfError([](std::exception_ptr failure) {
            DeeplinkServiceLog.Error("Error executing combined command: {}", MessageOf(failure));
        })
        .IfFinishing(Guard([this] { _links.ClearActiveDynamicLink(); }))
        .Execute();
    // True means that the commands were started. If they fail later, the caller is not told and
    // the failure goes to the log.
    return Ok(true);
}

} // namespace vallowyn
