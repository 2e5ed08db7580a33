#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/json/Json.h"

namespace vallowyn {

class Profile;

// A file of the profile with one line of JSON for each thing that a real service would have been sent. When it is
// full it replaces its one predecessor, so the two never hold more than twice MaxBytes.
class Journal {
public:
    static constexpr std::size_t MaxBytes = 512 * 1024;

    Journal(Profile& profile, const std::string& name);

    // Writes {"time": ..., "what": what} and the details. It never throws and never logs: errors in the log are
    // themselves recorded, and a full disk is no reason to stop playing.
    void Record(const std::string& what, const JsonObject& details = {});

    // What is still kept, oldest first.
    std::vector<JsonValue> Entries() const;

private:
    Profile& _profile;
    std::string _fileName;
    std::string _olderFileName;
};

} // namespace vallowyn
