#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "server/Server.h"

namespace vallowyn::server {

// Serves a server over HTTP on the loopback interface, from threads of its own, for as long as it lives.
class HttpHost {
public:
    // One game opens some hundred connections at once as it starts; past the cap, a connection is refused with 503
    // "TooManyConnections".
    static constexpr std::size_t DefaultMaxConnections = 512;

    // Port 0 takes any free port. Throws std::runtime_error if the port cannot be had.
    explicit HttpHost(Server& server, int port = 0, std::size_t maxConnections = DefaultMaxConnections);

    // Lets the requests that are under way finish.
    ~HttpHost();

    // Such as "http://127.0.0.1:8470".
    const std::string& Url() const;

private:
    class Implementation;
    std::unique_ptr<Implementation> _implementation;
};

} // namespace vallowyn::server
