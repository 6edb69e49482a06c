/*
 * Checks an audio player through its public calls: opening a device, playing music and sounds,
 * muting, volumes, error reports and handing the device on. Players here are built from a sound
 * folder and an error callback, and those that are meant to work are opened with the driver named
 * "dummy". The callback appends to a list in the fixture, so a test can check both what a call
 * returned and how many messages it caused. Opening comes before playing, and a player whose
 * opening failed refuses later requests without adding messages.
 */
#include "engine/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/DataRoot.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

const std::filesystem::path kSounds = DataRoot::Assets() / "sounds";

class AudioPlayerTest : public testing::Test {
 protected:
  // The returned callback keeps a pointer to the fixture, so it must not outlive it. Players are
  // locals of the test body and are gone before the fixture is destroyed.
  AudioPlayer::ErrorSink Collect() {
    return [this](const std::string& message) { errors.push_back(message); };
  }

  AudioDeviceOptions Dummy() {
    AudioDeviceOptions options;
    options.driver = "dummy";
    return options;
  }

  std::vector<std::string> errors;
};

TEST_F(AudioPlayerTest, PlaysMusicAndSoundsOnTheDummyDevice) {
  AudioPlayer audio(kSounds, Collect());
  ASSERT_TRUE(audio.Open(Dummy())) << (errors.empty() ? "" : errors[0]);
  EXPECT_TRUE(audio.PlayMusic("music"));
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_EQ(audio.CurrentMusic(), "music");
  EXPECT_TRUE(audio.PlayMusic("music")) << "asking again keeps the loop going";
  EXPECT_TRUE(audio.Preload("click"));
  EXPECT_TRUE(audio.PlaySound("click"));
  EXPECT_TRUE(audio.PlaySound("click"));

  // Out-of-range volumes are clamped to 0..1 rather than refused: 1.7 reads back as 1.0 and -1.0
  // as 0.0.
  audio.SetMusicVolume(1.7f);
  audio.SetSoundVolume(-1.0f);
  EXPECT_EQ(audio.MusicVolume(), 1.0f);
  EXPECT_EQ(audio.SoundVolume(), 0.0f);

  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_TRUE(audio.CurrentMusic().empty());
  // Reading errors[0] is fine here because the streamed message is evaluated only when the check
  // fails, which means the list has an entry.
  EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(AudioPlayerTest, MusicAndSoundsMuteSeparately) {
  AudioPlayer audio(kSounds, Collect());
  ASSERT_TRUE(audio.Open(Dummy()));
  audio.SetMusicMuted(true);
  // The request is accepted although nothing is heard yet; unmuting below starts it without a
  // second PlayMusic.
  EXPECT_TRUE(audio.PlayMusic("music"));
  EXPECT_FALSE(audio.IsMusicPlaying()) << "muted music waits";
  EXPECT_TRUE(audio.PlaySound("click")) << "sounds are not muted with the music";
  audio.SetMusicMuted(false);
  EXPECT_TRUE(audio.IsMusicPlaying());

  audio.SetSoundsMuted(true);
  EXPECT_FALSE(audio.PlaySound("click"));
  EXPECT_TRUE(audio.IsMusicPlaying());
  audio.SetMusicMuted(true);
  EXPECT_FALSE(audio.IsMusicPlaying());
  audio.SetMusicMuted(false);
  EXPECT_TRUE(audio.IsMusicPlaying()) << "unmuting resumes the paused loop";
  EXPECT_TRUE(errors.empty());
}

TEST_F(AudioPlayerTest, MissingOrBrokenFilesAreReportedOnceAndSkipped) {
  test::TempDir dir;
  std::ofstream(dir.Path() / "broken.wav") << "not a wave file";
  AudioPlayer audio(dir.Path(), Collect());
  ASSERT_TRUE(audio.Open(Dummy()));
  EXPECT_FALSE(audio.PlaySound("nothing"));
  EXPECT_FALSE(audio.PlaySound("nothing"));
  EXPECT_FALSE(audio.PlaySound("broken"));
  EXPECT_FALSE(audio.PlaySound("broken"));
  EXPECT_FALSE(audio.PlaySound("../sounds/click"));
  EXPECT_FALSE(audio.PlayMusic("nothing"));
  // Six failing calls leave three messages: one for "nothing", one for "broken" and one for the
  // path. Repeats add none, and neither does asking for "nothing" as music after it was reported
  // as a sound.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("\"nothing\" not found"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("\"broken\" could not be loaded"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("\"../sounds/click\" not found"), std::string::npos) << errors[2];
}

TEST_F(AudioPlayerTest, WithoutADeviceEveryCallIsAQuietNoOp) {
  AudioPlayer audio(kSounds, Collect());
  AudioDeviceOptions options;
  options.driver = "no-such-driver";
  EXPECT_FALSE(audio.Open(options));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Audio is off"), std::string::npos) << errors[0];

  EXPECT_FALSE(audio.IsOpen());
  EXPECT_FALSE(audio.PlayMusic("music"));
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_FALSE(audio.PlaySound("click"));
  EXPECT_FALSE(audio.Preload("click"));
  audio.SetMusicMuted(true);
  audio.SetSoundVolume(0.25f);
  EXPECT_TRUE(audio.IsMusicMuted()) << "settings are still remembered";
  EXPECT_EQ(audio.SoundVolume(), 0.25f);
  audio.StopMusic();
  EXPECT_FALSE(audio.Open(Dummy())) << "no second attempt";
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(AudioPlayerTest, OnlyOnePlayerHoldsTheDeviceAndItIsFreeAgainAfterClose) {
  AudioPlayer first(kSounds, Collect());
  ASSERT_TRUE(first.Open(Dummy()));
  {
    AudioPlayer second(kSounds, Collect());
    EXPECT_FALSE(second.Open(Dummy()));
    // Both players write to the same list, so a count of one also shows that the first player
    // reported nothing.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("another audio player"), std::string::npos);
  }
  EXPECT_TRUE(first.PlaySound("click")) << "the refused player left the device alone";
  first.Close();
  AudioPlayer third(kSounds, Collect());
  EXPECT_TRUE(third.Open(Dummy()));
  EXPECT_TRUE(third.PlayMusic("music"));
}

}  // namespace
}  // namespace cw
