#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/async/Task.h"

namespace vallowyn {

class Scope;

// Narrows a read to some of a node's children. The empty query reads the whole node.
struct RealtimeQuery {
    // The child path whose value orders the children. Without one they are in the byte order of their keys.
    std::optional<std::string> OrderByChild;
    std::optional<double> StartAt;
    std::optional<std::string> EndAt;
    std::optional<std::string> EqualTo;
    std::optional<int> LimitToLast;
};

// The JSON text of a node, or nothing where there is no node.
using RealtimeValue = std::optional<std::string>;

// What to call when a node changes; any handler may be empty. A removed child is reported with its last value.
struct RealtimeHandlers {
    std::function<void(const RealtimeValue& node)> ValueChanged;
    std::function<void(const std::string& key, const std::string& json)> ChildAdded;
    std::function<void(const std::string& key, const std::string& json)> ChildChanged;
    std::function<void(const std::string& key, const std::string& json)> ChildRemoved;
};

// The hosted backend's JSON tree, as the signed-in user may see it. Paths are separated by slashes, and a leading
// slash means nothing. Nothing is kept on the device. A refused or failed operation fails its task.
class IRealtimeDatabase {
public:
    virtual ~IRealtimeDatabase() = default;

    // A query that matches no child reads as no node.
    virtual Task<RealtimeValue> Read(std::string path, RealtimeQuery query) = 0;

    // Writing no value deletes the node.
    virtual Task<void> Write(std::string path, RealtimeValue value) = 0;

    // Replaces the node by what `update` makes of it, which is asked again if someone else wrote in between.
    virtual Task<void> RunTransaction(std::string path, std::function<std::string(const RealtimeValue&)> update) = 0;

    // A key that no child has yet.
    virtual std::string NewChildKey() = 0;

    // On a later frame, reports the present value and every existing child as added; then each change, until the
    // owner ends.
    virtual void Listen(Scope& owner, std::string path, RealtimeHandlers handlers) = 0;
};

} // namespace vallowyn
