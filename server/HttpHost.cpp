#include "server/HttpHost.h"

#include <atomic>
#include <condition_variable>
#include <future>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <httplib.h>

namespace vallowyn::server {
namespace {

constexpr const char* Loopback = "127.0.0.1";
constexpr std::chrono::seconds LongestListen{50};

// Whether the connection that this thread serves is one past the cap, to be told so and closed.
thread_local bool IsPastTheCap = false;

// Gives each connection a thread, since listeners would soon hold every thread of a pool. Past the cap, a connection is
// answered at once that the server is busy; past as many again, the next one waits to be accepted until one ends.
class ThreadPerConnection : public httplib::TaskQueue {
public:
    explicit ThreadPerConnection(std::size_t cap) : _cap(cap) {}

    void enqueue(std::function<void()> serve) override {
        _running.remove_if(
            [](auto& task) { return task.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });

        std::unique_lock lock(_mutex);
        _ended.wait(lock, [&] { return _served < _cap || _refused < _cap; });
        const bool isPastTheCap = _served >= _cap;
        ++(isPastTheCap ? _refused : _served);
        lock.unlock();

        _running.push_back(std::async(std::launch::async, [this, serve = std::move(serve), isPastTheCap] {
            IsPastTheCap = isPastTheCap;
            serve();
            const std::scoped_lock ended(_mutex);
            --(isPastTheCap ? _refused : _served);
            _ended.notify_all();
        }));
    }

    void shutdown() override { _running.clear(); }

private:
    const std::size_t _cap;
    std::list<std::future<void>> _running;
    std::mutex _mutex;
    std::condition_variable _ended;
    std::size_t _served = 0;  // Connections under way.
    std::size_t _refused = 0; // Connections past the cap that are being told so.
};

// The library's default would let a second server share the port, and take half the requests.
void SetSocketOptions(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    fcntl(socket, F_SETFD, FD_CLOEXEC);
}

void Send(const Response& response, httplib::Response& reply) {
    reply.status = response.Status;
    if (!response.Body.empty()) reply.set_content(response.Body, response.ContentType);
}

} // namespace

class HttpHost::Implementation : private httplib::Server {
public:
    Implementation(server::Server& server, int port, std::size_t maxConnections) : _server(server) {
        new_task_queue = [maxConnections] { return new ThreadPerConnection(maxConnections); };
        set_pre_routing_handler([](const auto&, auto& reply) {
            if (!IsPastTheCap) return HandlerResponse::Unhandled;
            Send({503, "TooManyConnections", "text/plain"}, reply);
            return HandlerResponse::Handled;
        });
        set_socket_options(SetSocketOptions);
        set_tcp_nodelay(true);
        set_keep_alive_max_count(1); // An idle connection would be polled a hundred times a second.
        Get(".*", [this](const auto& request, auto& reply) { Send(Answer(request, {}), reply); });
        const HandlerWithContentReader withBody = [this](const auto& request, auto& reply, const auto& reader) {
            Send(ReadAndAnswer(request, reader), reply);
        };
        Post(".*", withBody);
        Put(".*", withBody);

        const int bound = port == 0 ? bind_to_any_port(Loopback) : bind_to_port(Loopback, port) ? port : -1;
        if (bound < 0) throw std::runtime_error("Cannot listen on port " + std::to_string(port));
        Url = std::string("http://") + Loopback + ":" + std::to_string(bound);

        // The game asks for all its sheets at once; the library's backlog of five would drop most of them.
        ::listen(svr_sock_, SOMAXCONN);
        _accepting = std::async(std::launch::async, [this] { listen_after_bind(); });
    }

    ~Implementation() override {
        _stopping = true;
        _server.WakeListeners();

        // A stop that comes before the thread has begun to accept is lost.
        while (!is_running() && _accepting.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
        }
        stop();
        _accepting.wait();
    }

    std::string Url;

private:
    // The bound is applied here, where it also holds for chunked and compressed bodies.
    Response ReadAndAnswer(const httplib::Request& request, const httplib::ContentReader& reader) {
        std::string body;
        bool isTooLarge = false;
        const bool isWhole = !request.is_multipart_form_data() && reader([&](const char* bytes, std::size_t size) {
            isTooLarge = body.size() + size > MaxBodyBytes;
            if (!isTooLarge) body.append(bytes, size);
            return !isTooLarge;
        });
        if (isTooLarge) return {413, "BodyTooLarge", "text/plain"};
        if (!isWhole) return {422, "MalformedRequest", "text/plain"};
        return Answer(request, std::move(body));
    }

    Response Answer(const httplib::Request& received, std::string body) {
        const Request request{.Method = received.method,
                              .Path = received.target,
                              .Headers = {received.headers.begin(), received.headers.end()},
                              .Body = std::move(body),
                              .Origin = Url};
        const auto deadline = std::chrono::steady_clock::now() + LongestListen;
        while (true) {
            const std::uint64_t revision = _server.TreeRevision();
            Response response = _server.Handle(request);
            if (!response.NothingNew() || _stopping || !_server.WaitForTree(revision, deadline)) return response;
        }
    }

    server::Server& _server;
    std::atomic<bool> _stopping = false;
    std::future<void> _accepting;
};

HttpHost::HttpHost(Server& server, int port, std::size_t maxConnections)
    : _implementation(std::make_unique<Implementation>(server, port, maxConnections)) {}

HttpHost::~HttpHost() = default;

const std::string& HttpHost::Url() const {
    return _implementation->Url;
}

} // namespace vallowyn::server
