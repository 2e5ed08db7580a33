#pragma once

#include <functional>
#include <list>
#include <memory>

#include "base/async/Scope.h"
#include "sdk/HttpClient.h"

namespace vallowyn {

// HTTP through libcurl. It never blocks: exchanges move on in the network phase of each frame, and only then.
class CurlHttpClient final : public IHttpClient, public Scope {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;

    // Opens libcurl on the calling thread, for a client that is made later. Fails quietly, leaving the client to say
    // why it cannot start.
    static bool OpenLibraryAhead() noexcept;

    void Send(Scope& owner, HttpRequest request, std::function<void(HttpResponse)> onDone) override;

private:
    class Library;
    class Transfer;

    void Pump();
    void MoveBytes();

    std::unique_ptr<Library> _library;
    std::list<Transfer> _transfers;
};

} // namespace vallowyn
