#pragma once

#include <functional>
#include <string>

namespace vallowyn {

class Scope;

// Makes links that open the game, and hands over those that did. The link domain and the app's identifier are settings
// of the implementation.
class IDynamicLinks {
public:
    virtual ~IDynamicLinks() = default;

    // The web address, without a trailing slash, with which every deep link begins.
    virtual std::string BaseLink() const = 0;

    // Wraps a deep link into the link that players pass on. OnLinkReceived hands the deep link back unchanged.
    virtual std::string BuildLongLink(const std::string& deepLink) const = 0;

    // Calls the handler with the deep link of every link that reaches the game, until the owner ends. A link given at
    // launch waits for the first handler and is delivered once.
    virtual void OnLinkReceived(Scope& owner, std::function<void(const std::string&)> handler) = 0;
};

} // namespace vallowyn
