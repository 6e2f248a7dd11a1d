// A scripted run may go on for hours without reading its log: what the
// harness records for it stays bounded, newest first to survive.
#include <gtest/gtest.h>

#include <sstream>

#include "app/program/ControlMode.h"
#include "app/SceneRegistry.h"
#include "platform/core/Log.h"
#include "platform/fakes/Fakes.h"
#include "platform/fakes/Harness.h"

namespace nadi {
namespace {

TEST(BoundedRecords, TheLogKeepsTheNewestLinesAndSaysHowManyWentAway) {
    LogCapture log(3);
    for (int i = 1; i <= 5; ++i) Log::Info("line " + std::to_string(i));
    EXPECT_EQ(log.Dropped(), 2u);
    const auto lines = log.TakeLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front().text, "line 3");
    EXPECT_EQ(lines.back().text, "line 5");
    EXPECT_EQ(log.Dropped(), 0u);
}

TEST(BoundedRecords, ControlModeLogSaysWhenOldLinesWereNotKept) {
    LogCapture log(2);
    Harness h;
    h.resources->texts[LevelTable::kPath] = "";  // no levels: only the test's own lines are logged
    RegisterAllScenes(h.engine());
    ControlMode control(h, log, nullptr);
    for (int i = 0; i < 4; ++i) Log::Warning("w" + std::to_string(i));
    std::ostringstream out;
    control.Execute("log", out);
    EXPECT_EQ(out.str(), "info 2 older log lines were not kept\nwarning w2\nwarning w3\nok\n");
}

TEST(BoundedRecords, RecordedSoundsKeepTheNewest) {
    RecordingAudio audio;
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tick";
    for (std::size_t i = 0; i < RecordingAudio::kKept + 10; ++i) audio.Play(clip, SoundKind::Effect, 1, 1, false);
    EXPECT_EQ(audio.played.size(), RecordingAudio::kKept);
    EXPECT_EQ(audio.played.back().voice, VoiceId(RecordingAudio::kKept + 10));
}

}  // namespace
}  // namespace nadi
