#pragma once
// A tiny HTTP server on 127.0.0.1 for download tests: it answers every
// request the same way, or takes the request and never answers.
#include <atomic>
#include <string>
#include <thread>

namespace nadi::test {

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        bool silent = false;  // read the request, then say nothing until stopped
        bool noLength = false;  // send no Content-Length: the body ends when the connection does
        std::string raw = {};   // when given, the whole answer as it stands, head and all
    };
    explicit LocalHttpServer(Reply reply);
    ~LocalHttpServer();
    int Port() const { return port; }
    std::string Url(const std::string& path = "/q.xml") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    int Requests() const { return requests.load(); }
    // A port on 127.0.0.1 that nobody listens on.
    static int ClosedPort();

private:
    void Serve();
    Reply reply;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::atomic<int> requests{0};
    std::thread worker;
};

}  // namespace nadi::test
