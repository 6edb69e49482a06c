#pragma once
// Music and sound effects on SDL2_mixer.
//
// Sounds are files in one folder, played by name: "click" plays click.ogg or click.wav. One music
// track loops at a time; sound effects are one-shots mixed over it. Music and sounds have their
// own volume and mute switch (the settings screen binds to them).
//
// A phone without a working audio device must still play the game: when the device cannot be
// opened the reason is reported once through the error callback, Open returns false, and every
// later call is a quiet no-op (volumes and mute switches are still remembered). A missing or
// broken sound file is reported once per name and then skipped.
//
// SDL_mixer is one global device, so one player is open at a time. The player is owned by the
// game instance; main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct Mix_Chunk;
struct _Mix_Music;

namespace cw {

struct AudioDeviceOptions {
  // SDL audio driver to use; empty lets SDL choose. "dummy" gives a device that plays into
  // nothing (headless runs, tests).
  std::string driver;
  int frequency = 44100;
  int chunkSize = 1024;  // samples per mixing buffer: latency against CPU
  int mixChannels = 16;  // sound effects that can overlap
};

class AudioPlayer {
 public:
  using ErrorSink = std::function<void(const std::string& message)>;

  explicit AudioPlayer(std::filesystem::path soundsDirectory, ErrorSink onError = {});
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;
  ~AudioPlayer();

  // Opens the audio device. Returns whether sound will play; after a failure the player stays
  // silent for good and does not try again.
  bool Open(const AudioDeviceOptions& options = {});
  // Stops everything and releases the device.
  void Close();
  [[nodiscard]] bool IsOpen() const { return _open; }

  // Starts `name` looping (restarting nothing when it already plays). While music is muted the
  // track is remembered and starts when music is unmuted. Returns false when it cannot play.
  bool PlayMusic(const std::string& name);
  void StopMusic();
  [[nodiscard]] const std::string& CurrentMusic() const { return _musicName; }
  // Audible music is playing right now.
  [[nodiscard]] bool IsMusicPlaying() const;

  // Plays a one-shot sound; returns false when it cannot play (no device, muted, no such file).
  bool PlaySound(const std::string& name);
  // Loads a sound ahead of its first use, so the first tap does not wait on the disk.
  bool Preload(const std::string& name);

  // Volumes run from 0 to 1.
  void SetMusicVolume(float volume);
  void SetSoundVolume(float volume);
  [[nodiscard]] float MusicVolume() const { return _musicVolume; }
  [[nodiscard]] float SoundVolume() const { return _soundVolume; }
  void SetMusicMuted(bool muted);
  void SetSoundsMuted(bool muted);
  [[nodiscard]] bool IsMusicMuted() const { return _musicMuted; }
  [[nodiscard]] bool AreSoundsMuted() const { return _soundsMuted; }

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  struct MusicDeleter {
    void operator()(_Mix_Music* music) const;
  };
  using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
  using MusicPtr = std::unique_ptr<_Mix_Music, MusicDeleter>;

  void Report(const std::string& message);
  // The file for a sound name, or empty (reported once) when there is none.
  std::filesystem::path Resolve(const std::string& name);
  Mix_Chunk* LoadChunk(const std::string& name);
  void StartMusic();
  void ApplyMusicVolume();

  std::filesystem::path _directory;
  ErrorSink _onError;
  bool _open = false;
  bool _failed = false;      // the device could not be opened: stay silent
  bool _subsystemUp = false;
  std::unordered_map<std::string, ChunkPtr> _chunks;  // null: reported missing or broken
  std::unordered_set<std::string> _reportedMissing;
  std::string _musicName;
  MusicPtr _music;
  bool _musicStarted = false;
  float _musicVolume = 1.0f;
  float _soundVolume = 1.0f;
  bool _musicMuted = false;
  bool _soundsMuted = false;
};

}  // namespace cw
