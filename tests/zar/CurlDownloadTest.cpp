// The libcurl download against a server the test starts on 127.0.0.1.
#include <gtest/gtest.h>

#include "platform/download/CurlDownload.h"
#include "tests/zar/LocalHttpServer.h"

#include <cstdlib>

namespace nadi::test {
namespace {

// Whatever proxy the machine names, these transfers stay on the loopback.
const bool kNoProxy = [] { return ::setenv("NO_PROXY", "127.0.0.1,localhost", 1) == 0; }();

// Drives a request without frames: waits on its sockets a little at a time,
// a bounded number of times (far longer than any limit used here).
bool RunToEnd(IDownloadRequest& r) {
    for (int i = 0; i < 400 && !r.IsDone(); ++i) CurlDownload::WaitForActivity(r, 50);
    return r.IsDone();
}

TEST(CurlDownload, FetchesADocument) {
    LocalHttpServer server({200, "<quiz><record/></quiz>", false});
    CurlDownload download;
    auto r = download.Get(server.Url());
    ASSERT_TRUE(RunToEnd(*r));
    EXPECT_EQ(r->Error(), "");
    EXPECT_EQ(r->Outcome(), DownloadOutcome::Ok);
    EXPECT_EQ(r->Text(), "<quiz><record/></quiz>");
}

TEST(CurlDownload, FailuresCarryTheWordsThePanelLooksFor) {
    struct Case {
        const char* name;
        LocalHttpServer::Reply reply;
        bool refused;
        std::size_t cap;
        const char* expected;
        DownloadOutcome outcome;
    };
    const std::string big(4096, 'x');
    const Case cases[] = {
        {"missing document", {404, "<html>gone</html>", false}, false, 1 << 20, "404", DownloadOutcome::NotFound},
        {"refused connection", {}, true, 1 << 20, "Failed", DownloadOutcome::Refused},
        {"body over the cap", {200, big, false}, false, 1024, "Failed", DownloadOutcome::TooLarge},
        {"body over the cap, length not given", {200, big, false, true}, false, 1024, "Failed",
         DownloadOutcome::TooLarge},
        {"server that never answers", {200, "", true}, false, 1 << 20, "Failed", DownloadOutcome::TimedOut},
    };
    for (const Case& c : cases) {
        LocalHttpServer server(c.reply);
        DownloadLimits limits;
        limits.maxBytes = c.cap;
        limits.timeoutSeconds = 0.5;  // the silent server must not keep anyone waiting
        const std::string url =
            c.refused ? "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/q.xml" : server.Url();
        CurlDownload download;
        auto r = download.Get(url, limits);
        ASSERT_TRUE(RunToEnd(*r)) << c.name;
        EXPECT_NE(r->Error().find(c.expected), std::string::npos) << c.name << ": " << r->Error();
        EXPECT_EQ(r->Outcome(), c.outcome) << c.name;
        EXPECT_EQ(r->Text(), "") << c.name << ": nothing of a failed body is handed on";
        if (std::string(c.expected) != "404") {
            EXPECT_EQ(r->Error().find("404"), std::string::npos) << c.name << ": " << r->Error();
        }
    }
}

// A server that answers with something other than HTTP, or with a head too
// large to read, is told as what happened, not as a wrong address or a lack of memory.
TEST(CurlDownload, AnAnswerThatIsNoHttpSaysSo) {
    const struct {
        const char* name;
        std::string raw;
        const char* expected;
    } cases[] = {
        {"garbage", "SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n\x01\x02garbage\r\n\r\n", "is not an HTTP answer"},
        {"a 200 KB header", "HTTP/1.1 200 OK\r\nX-Padding: " + std::string(200 * 1024, 'a') + "\r\n\r\n<quiz/>",
         "header is too large"},
    };
    for (const auto& c : cases) {
        LocalHttpServer::Reply reply;
        reply.raw = c.raw;
        LocalHttpServer server(reply);
        CurlDownload download;
        auto r = download.Get(server.Url());
        ASSERT_TRUE(RunToEnd(*r)) << c.name;
        EXPECT_NE(r->Error().find(c.expected), std::string::npos) << c.name << ": " << r->Error();
        EXPECT_EQ(r->Error().find("only http and https"), std::string::npos) << c.name;
        EXPECT_EQ(r->Error().find("Out of memory"), std::string::npos) << c.name;
        EXPECT_EQ(r->Outcome(), DownloadOutcome::Failed) << c.name;
    }
}

TEST(CurlDownload, OnlyWebAddressesAreFetched) {
    CurlDownload download;
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/q.xml", "gopher://x", "/etc/passwd", ""}) {
        auto r = download.Get(url);
        EXPECT_TRUE(r->IsDone()) << url;
        EXPECT_NE(r->Error().find("Failed"), std::string::npos) << url;
        EXPECT_EQ(r->Outcome(), DownloadOutcome::NotWeb) << url;
        EXPECT_EQ(r->Text(), "");
    }
}

// Name lookups would leave the machine, so the wording of that failure, and
// of the rest, is checked on the outcomes.
TEST(CurlDownload, ErrorTextsForEveryOutcome) {
    using O = DownloadOutcome;
    const DownloadLimits limits;
    EXPECT_EQ(CurlDownload::ErrorText(O::HostNotFound, 0, limits), "Host Not Found");
    EXPECT_EQ(CurlDownload::ErrorText(O::NotFound, 404, limits), "404 Not Found");
    EXPECT_EQ(CurlDownload::ErrorText(O::Ok, 200, limits), "");
    EXPECT_NE(CurlDownload::ErrorText(O::Failed, 500, limits).find("Failed"), std::string::npos);
    for (O o : {O::Refused, O::TimedOut, O::TooLarge, O::NotWeb, O::SecureFailed, O::Failed}) {
        const std::string text = CurlDownload::ErrorText(o, 0, limits);
        EXPECT_EQ(text.rfind("Failed", 0), 0u) << text;
        EXPECT_EQ(text.find("404"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace nadi::test
