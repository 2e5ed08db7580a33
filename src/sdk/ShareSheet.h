#pragma once

#include <optional>
#include <string>

#include "base/async/Task.h"

namespace vallowyn {

struct SharedFile {
    std::string Name;
    std::string Bytes;
};

struct ShareRequest {
    std::string Subject;
    std::string Text;
    std::optional<SharedFile> File;
};

enum class ShareOutcome { Unknown, Shared, NotShared };

struct ShareResult {
    ShareOutcome Outcome = ShareOutcome::Unknown;

    // Where the player chose to send it.
    std::string Target;
};

// Lets the player pass a text or a picture on to another program.
class IShareSheet {
public:
    virtual ~IShareSheet() = default;

    virtual Task<ShareResult> Share(ShareRequest request) = 0;
};

} // namespace vallowyn
