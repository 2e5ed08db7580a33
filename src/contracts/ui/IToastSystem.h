/*
 * Declares how game code raises and clears short notices, through typed calls for common kinds or
 * through ShowToast with a type and a state. The calls return nothing, so a caller gets no handle
 * with which to change or remove a single toast.
 */
#pragma once

#include <any>
#include <functional>
#include <string>

#include "base/reflect/Enum.h"
#include "contracts/progression/ITaskProgress.h"

namespace vallowyn {

// Each name is also that of the toast's template.
VALLOWYN_ENUM(ToastType, MessageToast, AchievementToast, DebugToast, ToastWithIcon, TaskUpdatedToast);
VALLOWYN_ENUM(ToastLocation, TopRight, BottomRight, BottomLeft, TopLeft, TopMiddle);

// Short notices that fade by themselves. Each location shows two at most.
class IToastSystem {
public:
    virtual ~IToastSystem() = default;

    virtual void ShowGenericToast(const std::string& message, ToastLocation location) = 0;
    virtual void ShowDebugToast(const std::string& message, ToastLocation location) = 0;
    virtual void ShowIconToast(const std::string& preIconText, const std::string& iconPath,
                               const std::string& localizedMessage, ToastLocation location) = 0;
    // Takes no location, so the implementation decides where this toast goes.
    virtual void ShowTaskUpdatedToast(const ProgressModel& taskProgress, const std::string& taskName,
                                      std::function<void()> buttonCallback) = 0;
    // The state's type is hidden in std::any, so a mismatch with toastType still compiles.
    virtual void ShowToast(ToastType toastType, std::any state, ToastLocation location) = 0;

    virtual void ClearToasts() = 0;
    virtual void ClearToastsAtLocation(ToastLocation location) = 0;
};

} // namespace vallowyn
