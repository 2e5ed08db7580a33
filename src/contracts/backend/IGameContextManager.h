#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/async/Task.h"

namespace vallowyn {

class IStaticDataService;
class StaticDataContext;
struct TransitionOptions;

// The line of text on the loading screen.
struct UpdateLoadingTextEvent {
    std::string LoadingText;
};

struct SetLoadingSplashScreenStatusEvent {
    bool LoadingScreenEnabled = false;
    std::string NewLoadingImagePath;
};

// Knows the game's separate worlds, each with its own static data and saved sections, and switches between them.
class IGameContextManager {
public:
    // Stands for whichever context the server marks as the default one.
    static constexpr const char* DefaultContext = "Default";

    // Stored settings.
    static constexpr const char* SocialTutorialCompletedKey = "SocialTutorialCompleted";
    static constexpr const char* LoginTimeSettingKey = "loginStartTime";
    static constexpr const char* LoadingSceneKeyArtPathKey = "LoadingSceneKeyArtPath";

    virtual ~IGameContextManager() = default;

    // Logs in and learns the contexts.
    virtual Task<bool> Init() = 0;

    // Services load their static data in the order in which they are registered.
    virtual void RegisterStaticDataService(IStaticDataService& staticDataService) = 0;
    virtual void Clear() = 0;

    // Empty before the first switch. During a switch it already names the target.
    virtual const std::string& CurrentContext() const = 0;

    // Chooses the target and moves to the context-change scene, which calls LoadDataWithContext.
    virtual void SetContext(const std::string& context, const TransitionOptions& transitionOptions) = 0;
    virtual Task<bool> LoadDataWithContext() = 0;

    virtual std::vector<std::string> GetContexts() const = 0;

    // These throw when there is no such context.
    virtual StaticDataContext& GetCurrentContext() = 0;
    virtual StaticDataContext& GetTargetContext() = 0;
    virtual StaticDataContext& GetTargetContext(std::string_view contextKey) = 0;

    virtual bool IsSocialTutorialCompleted() const = 0;
    virtual void CompleteSocialTutorial() = 0;
};

} // namespace vallowyn
