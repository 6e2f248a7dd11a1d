/*
 * Runs a one-thread HTTP server on a loopback port that the kernel picks. The constructor opens
 * the listener and then starts the worker, which takes one connection at a time, reads the request
 * head, counts it and sends the fixed reply or holds the connection open. The atomic stop flag
 * ends each wait, so the destructor can join the worker.
 */
#include "tests/zar/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace nadi::test {

namespace {
int ListenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// Waits (at most a tenth of a second at a time, so that a stop is seen) for
// the socket to become readable.
bool Readable(int fd, const std::atomic<bool>& stop) {
    while (!stop) {
        pollfd p{fd, POLLIN, 0};
        const int n = ::poll(&p, 1, 100);
        if (n > 0) return true;
        if (n < 0) return false;
    }
    return false;
}
}  // namespace

LocalHttpServer::LocalHttpServer(Reply r) : reply(std::move(r)) {
    listener = ListenOnLoopback(port);
    worker = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The order matters: the flag ends the worker's waits, the join lets it finish, and only then
    // is the listener it polls closed.
    stop = true;
    if (worker.joinable()) worker.join();
    if (listener >= 0) ::close(listener);
}

int LocalHttpServer::ClosedPort() {
    int port = 0;
    const int fd = ListenOnLoopback(port);
    if (fd >= 0) ::close(fd);
    return port;
}

void LocalHttpServer::Serve() {
    std::vector<int> held;
    while (listener >= 0 && Readable(listener, stop)) {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) continue;
        std::string request;
        char buffer[2048];
        // Searches all that has arrived, so a blank line split between two reads is still found.
        while (request.find("\r\n\r\n") == std::string::npos && Readable(client, stop)) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, size_t(n));
        }
        ++requests;
        if (reply.silent) {
            // Closing now would tell the client the exchange is over; it has to stay waiting until
            // the server stops.
            held.push_back(client);
            continue;
        }
        const std::string head = "HTTP/1.1 " + std::to_string(reply.status) + (reply.status == 200 ? " OK" : " Not Found") +
                                 "\r\nContent-Type: application/xml\r\n" +
                                 (reply.noLength ? std::string() : "Content-Length: " + std::to_string(reply.body.size()) + "\r\n") +
                                 "Connection: close\r\n\r\n";
        const std::string all = reply.raw.empty() ? head + reply.body : reply.raw;
        size_t sent = 0;
        while (sent < all.size()) {
            // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client's
            // hang-up into an error instead of a SIGPIPE that would end the test process.
            const ssize_t n = ::send(client, all.data() + sent, all.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += size_t(n);
        }
        ::close(client);
    }
    for (int c : held) ::close(c);
}

}  // namespace nadi::test
