/*
 * Plays short effects and one looping music track through SDL_mixer. Open brings up SDL's audio
 * subsystem and then the mixer; Close releases what was loaded and takes both down again. Names
 * are looked up as files in the sounds directory, with effects cached by name and music held one
 * track at a time. The wanted track, the volumes and the mute flags are kept while the device is
 * closed, so they may be set before Open and take effect once it succeeds. Failures are passed to
 * the error sink as text.
 */
#include "engine/audio/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

namespace cw {
namespace {

// SDL_mixer has one device per process.
bool gDeviceInUse = false;

// The mixer takes whole steps from 0 to MIX_MAX_VOLUME, which is 128: 0.5 gives 64, and 1.7 is
// clamped to 1 and gives 128.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// An empty name, a leading dot or a path separator is refused, so a name like "../click" is never
// turned into a path.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

void AudioPlayer::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
void AudioPlayer::MusicDeleter::operator()(_Mix_Music* music) const { Mix_FreeMusic(music); }

AudioPlayer::AudioPlayer(std::filesystem::path soundsDirectory, ErrorSink onError)
    : _directory(std::move(soundsDirectory)), _onError(std::move(onError)) {}

AudioPlayer::~AudioPlayer() { Close(); }

void AudioPlayer::Report(const std::string& message) {
  if (_onError) _onError(message);
}

bool AudioPlayer::Open(const AudioDeviceOptions& options) {
  if (_open) return true;
  // A failed attempt is final for this object: later calls return false without trying or
  // reporting again.
  if (_failed) return false;
  auto fail = [this](const std::string& why) {
    _failed = true;
    Report("Audio is off: " + why);
    return false;
  };
  if (gDeviceInUse) return fail("another audio player holds the device");

  // An explicit driver wins over SDL_AUDIODRIVER in the environment; none goes back to it.
  if (options.driver.empty())
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  else
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return fail(std::string("no audio device (") + SDL_GetError() + ")");
  _subsystemUp = true;
  // Only Ogg needs a decoder library; WAV always works, so a missing one is reported when an Ogg
  // file fails to load, not here.
  Mix_Init(MIX_INIT_OGG);
  // The output is stereo, and the buffer never goes below 256 sample frames, even if the options
  // ask for 64.
  if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, std::max(256, options.chunkSize)) != 0) {
    // The error text is copied before the shutdown calls, which may change it.
    std::string why = std::string("the audio device did not open (") + Mix_GetError() + ")";
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _subsystemUp = false;
    return fail(why);
  }
  Mix_AllocateChannels(std::max(1, options.mixChannels));
  gDeviceInUse = true;
  _open = true;
  // Volumes set before the device opened were only stored; channel -1 applies this one to all
  // channels.
  Mix_Volume(-1, MixerVolume(_soundVolume));
  ApplyMusicVolume();
  // A track asked for before Open, or still remembered from before a Close, starts now.
  if (!_musicName.empty() && !_musicMuted) StartMusic();
  return true;
}

void AudioPlayer::Close() {
  if (!_open) return;
  // The order matters: playback stops, the chunks and the music are freed while the mixer is still
  // open, and only then do the mixer and the subsystem go down.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  _chunks.clear();
  _music.reset();
  _musicStarted = false;
  Mix_CloseAudio();
  Mix_Quit();
  if (_subsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _subsystemUp = false;
  gDeviceInUse = false;
  _open = false;
}

std::filesystem::path AudioPlayer::Resolve(const std::string& name) {
  if (IsPlainName(name)) {
    // Ogg wins when both files exist: "click" tries click.ogg, then click.wav. A filesystem error
    // counts as not found.
    for (const char* extension : {".ogg", ".wav"}) {
      std::filesystem::path path = _directory / (name + extension);
      std::error_code ec;
      if (std::filesystem::is_regular_file(path, ec)) return path;
    }
  }
  // The insert succeeds only for a new name, so a missing sound is reported once however often it
  // is asked for.
  if (_reportedMissing.insert(name).second)
    Report("Sound \"" + name + "\" not found in " + _directory.string());
  return {};
}

Mix_Chunk* AudioPlayer::LoadChunk(const std::string& name) {
  auto it = _chunks.find(name);
  // A hit may be null from an earlier failure, and the file is not tried again until Close empties
  // the cache.
  if (it != _chunks.end()) return it->second.get();
  ChunkPtr chunk;
  if (std::filesystem::path path = Resolve(name); !path.empty()) {
    chunk.reset(Mix_LoadWAV(path.string().c_str()));
    if (!chunk) Report("Sound \"" + name + "\" could not be loaded (" + Mix_GetError() + ")");
  }
  // Failures are remembered too, so a broken file is reported once, not on every tap.
  return _chunks.emplace(name, std::move(chunk)).first->second.get();
}

bool AudioPlayer::Preload(const std::string& name) { return _open && LoadChunk(name) != nullptr; }

bool AudioPlayer::PlaySound(const std::string& name) {
  if (!_open || _soundsMuted) return false;
  Mix_Chunk* chunk = LoadChunk(name);
  if (!chunk) return false;
  // All channels busy means this click is dropped; that is fine for short effects.
  return Mix_PlayChannel(-1, chunk, 0) != -1;
}

bool AudioPlayer::PlayMusic(const std::string& name) {
  // Asking again for the track already started leaves it running instead of restarting it.
  if (name == _musicName && _musicStarted) return true;
  _musicName = name;
  _musicStarted = false;
  if (!_open) return false;
  Mix_HaltMusic();
  _music.reset();
  if (_musicMuted) return true;  // starts when music is unmuted
  StartMusic();
  return _musicStarted;
}

void AudioPlayer::StartMusic() {
  std::filesystem::path path = Resolve(_musicName);
  MusicPtr music;
  if (!path.empty()) {
    music.reset(Mix_LoadMUS(path.string().c_str()));
    if (!music) Report("Music \"" + _musicName + "\" could not be loaded (" + Mix_GetError() + ")");
  }
  if (!music) {
    _musicStarted = false;
    return;
  }
  // A loop count of -1 repeats the track without end.
  if (Mix_PlayMusic(music.get(), -1) != 0) {
    Report("Music \"" + _musicName + "\" could not start (" + Mix_GetError() + ")");
    _musicStarted = false;
  } else {
    _musicStarted = true;
  }
  // The music must outlive its playback, so it moves into the member; the local would free it when
  // this function returns.
  _music = std::move(music);
  ApplyMusicVolume();
}

void AudioPlayer::StopMusic() {
  _musicName.clear();
  _musicStarted = false;
  if (!_open) return;
  Mix_HaltMusic();
  _music.reset();
}

bool AudioPlayer::IsMusicPlaying() const {
  return _open && _musicStarted && !_musicMuted && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void AudioPlayer::ApplyMusicVolume() {
  if (_open) Mix_VolumeMusic(MixerVolume(_musicVolume));
}

void AudioPlayer::SetMusicVolume(float volume) {
  _musicVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyMusicVolume();
}

void AudioPlayer::SetSoundVolume(float volume) {
  _soundVolume = std::clamp(volume, 0.0f, 1.0f);
  if (_open) Mix_Volume(-1, MixerVolume(_soundVolume));
}

void AudioPlayer::SetMusicMuted(bool muted) {
  if (muted == _musicMuted) return;
  _musicMuted = muted;
  // Without a device the flag is enough, because Open reads it before starting music.
  if (!_open) return;
  // Muting pauses rather than stops, so unmuting carries on where the loop was.
  if (muted) {
    if (_musicStarted) Mix_PauseMusic();
  } else if (_musicStarted) {
    Mix_ResumeMusic();
  } else if (!_musicName.empty()) {
    // No track is under way, because it was chosen while muted or an earlier start failed, so it
    // is loaded now.
    StartMusic();
  }
}

void AudioPlayer::SetSoundsMuted(bool muted) {
  _soundsMuted = muted;
  // Effects are halted rather than paused, so those cut off do not come back on unmuting.
  if (muted && _open) Mix_HaltChannel(-1);
}

}  // namespace cw
