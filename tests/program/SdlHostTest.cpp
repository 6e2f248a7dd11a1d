#include "platform/sdl/SdlHost.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/InputState.h"

namespace nadi {
namespace {

TEST(SdlHost, OpensOnlyWebAddresses) {
    for (const char* ok : {"https://example.org/nadi", "http://example.org", "HTTPS://EXAMPLE.ORG/a?b=c"})
        EXPECT_TRUE(SdlHost::IsWebAddress(ok)) << ok;
    for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm",
                            "ftp://example.org", "https://example.org/a b", "https://example.org/\n--x", "mailto:a@b"})
        EXPECT_FALSE(SdlHost::IsWebAddress(bad)) << bad;

    // Kept closed in control mode: the address is only logged.
    LogCapture log;
    SdlHost host(false);
    host.OpenURL("https://example.org/store");
    host.OpenURL("file:///etc/passwd");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Host] Open URL: https://example.org/store"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "file:///etc/passwd"));
}

TEST(SdlHost, MultiTouchSwitchReachesTheInputOnceAttached) {
    SdlHost host(false);
    host.SetMultiTouch(false);  // before the engine exists
    InputState input;
    host.Attach(&input);
    EXPECT_FALSE(input.MultiTouch());
    host.SetMultiTouch(true);
    EXPECT_TRUE(input.MultiTouch());
}

}  // namespace
}  // namespace nadi
