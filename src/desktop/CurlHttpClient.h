#pragma once

#include <functional>
#include <list>
#include <memory>

#include "base/async/Scope.h"
#include "sdk/HttpClient.h"

namespace vallowyn {

// HTTP through libcurl. It never blocks: exchanges move on in the network phase of each frame, and only then. The
// library is opened for the first exchange.
class CurlHttpClient final : public IHttpClient, public Scope {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;

    void Send(Scope& owner, HttpRequest request, std::function<void(HttpResponse)> onDone) override;

private:
    class Library;
    class Transfer;

    Library* OpenLibrary();
    void Pump();
    void MoveBytes();

    std::unique_ptr<Library> _library; // Opened for the first exchange.
    bool _cannotOpen = false;
    std::list<Transfer> _transfers;
};

} // namespace vallowyn
