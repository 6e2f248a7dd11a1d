// What a web server answers is outside data too: the raw bytes of an HTTP
// response, from a server on this machine, through the real download. Any
// answer ends in a document within the size cap or in an error line, never
// in a crash, a hang or both at once.
//
// The download follows redirects, so an answer naming another place would
// send the fuzzer's traffic off this machine: such answers are not tried
// (redirects are covered by the download's own tests, against 127.0.0.1).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/download/CurlDownload.h"

namespace {

int Listener(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        __builtin_trap();
    port = ntohs(address.sin_port);
    return fd;
}

// Takes one request and answers it with `response`, then hangs up.
void AnswerOnce(int listener, std::string response) {
    const int client = ::accept(listener, nullptr, nullptr);
    if (client < 0) return;
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, size_t(n));
    }
    for (size_t sent = 0; sent < response.size();) {
        const ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += size_t(n);
    }
    ::close(client);
}

bool NamesAnotherPlace(const std::uint8_t* data, std::size_t size) {
    static const char kWord[] = "location";
    for (std::size_t i = 0; i + 8 <= size; ++i) {
        std::size_t k = 0;
        while (k < 8 && (data[i + k] | 0x20) == std::uint8_t(kWord[k])) ++k;
        if (k == 8) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nadi::Log::SetPrinting(false);
    if (NamesAnotherPlace(data, size)) return 0;
    // Nothing may go through a proxy either.
    static const bool noProxy = [] {
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
            ::unsetenv(name);
        return true;
    }();
    (void)noProxy;
    static int port = 0;
    static const int listener = Listener(port);
    std::thread server(AnswerOnce, listener, std::string(reinterpret_cast<const char*>(data), size));

    nadi::DownloadLimits limits;
    limits.maxBytes = 2048;
    limits.timeoutSeconds = 0.5;
    limits.connectSeconds = 0.5;
    nadi::CurlDownload download;
    auto request = download.Get("http://127.0.0.1:" + std::to_string(port) + "/questions.xml", limits);
    while (!request->IsDone()) nadi::CurlDownload::WaitForActivity(*request, 20);
    server.join();

    if (request->Error().empty() ? request->Text().size() > limits.maxBytes : !request->Text().empty())
        __builtin_trap();
    return 0;
}
