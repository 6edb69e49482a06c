/*
 * Plays one looping music track and overlapping one-shot sounds through SDL_mixer, whose functions
 * are looked up at run time and called through one process-wide table. Open has to succeed before
 * anything is loaded or played: it loads the library, starts SDL's audio subsystem, opens the
 * device and then starts music requested earlier. Volumes, mute switches and the music name are
 * kept while the device is closed. Sounds stay in a cache by name until Close, while music is
 * loaded afresh for each start.
 */
#include "engine/audio/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <type_traits>
#include <utility>

namespace cw {
namespace {

// SDL_mixer has one device per process.
bool gDeviceInUse = false;

// SDL_mixer and the decoders it brings (a few dozen libraries) are loaded when audio is first
// opened, not with the program: a start without sound (headless) never maps them.
struct MixerApi {
  // decltype takes only the type from the SDL_mixer header, so these fields create no link-time
  // reference to the library.
  decltype(&::Mix_Init) Init = nullptr;
  decltype(&::Mix_Quit) Quit = nullptr;
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&::Mix_PausedMusic) PausedMusic = nullptr;
  decltype(&::Mix_PauseMusic) PauseMusic = nullptr;
  decltype(&::Mix_ResumeMusic) ResumeMusic = nullptr;

  // The 1 hands the SDL_RWops over to the loader, which closes it.
  Mix_Chunk* LoadWAV(const char* file) const { return LoadWAV_RW(SDL_RWFromFile(file, "rb"), 1); }
  int PlayChannel(int channel, Mix_Chunk* chunk, int loops) const { return PlayChannelTimed(channel, chunk, loops, -1); }
};

MixerApi gMix;

// Loads SDL_mixer once per process (it stays loaded); false with the reason when it cannot be.
bool LoadMixer(std::string& error) {
  // Both outcomes are remembered for the process: a loaded library is reused, and a failure
  // returns its first reason again without another attempt.
  static void* library = nullptr;
  static std::string failure;
  if (library) return true;
  if (!failure.empty()) {
    error = failure;
    return false;
  }
  for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"})
    if ((library = SDL_LoadObject(name))) break;
  if (!library) {
    failure = std::string("SDL_mixer could not be loaded (") + SDL_GetError() + ")";
    error = failure;
    return false;
  }
  // Filled locally and copied to gMix only when complete, so gMix never holds a partial table.
  MixerApi api;
  bool complete = true;
  // Casts each symbol to the type of the field it fills. One missing symbol leaves complete false,
  // though the remaining lookups still run.
  auto bind = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_LoadFunction(library, name));
    complete = complete && function != nullptr;
  };
  bind(api.Init, "Mix_Init");
  bind(api.Quit, "Mix_Quit");
  bind(api.OpenAudio, "Mix_OpenAudio");
  bind(api.CloseAudio, "Mix_CloseAudio");
  bind(api.AllocateChannels, "Mix_AllocateChannels");
  bind(api.Volume, "Mix_Volume");
  bind(api.VolumeMusic, "Mix_VolumeMusic");
  bind(api.HaltChannel, "Mix_HaltChannel");
  bind(api.HaltMusic, "Mix_HaltMusic");
  bind(api.LoadWAV_RW, "Mix_LoadWAV_RW");
  bind(api.LoadMUS, "Mix_LoadMUS");
  bind(api.FreeChunk, "Mix_FreeChunk");
  bind(api.FreeMusic, "Mix_FreeMusic");
  bind(api.PlayChannelTimed, "Mix_PlayChannelTimed");
  bind(api.PlayMusic, "Mix_PlayMusic");
  bind(api.PlayingMusic, "Mix_PlayingMusic");
  bind(api.PausedMusic, "Mix_PausedMusic");
  bind(api.PauseMusic, "Mix_PauseMusic");
  bind(api.ResumeMusic, "Mix_ResumeMusic");
  if (!complete) {
    failure = std::string("SDL_mixer lacks a function we use (") + SDL_GetError() + ")";
    SDL_UnloadObject(library);
    // Without this reset the next call would take the stale handle for a loaded mixer and return
    // true.
    library = nullptr;
    error = failure;
    return false;
  }
  gMix = api;
  return true;
}

int MixerVolume(float volume) {
  // MIX_MAX_VOLUME is 128, so 0.5 gives 64 and 1.5 is clamped to 128. The clamp also keeps out
  // negative values, which SDL_mixer treats as a query instead of a new volume.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool IsPlainName(const std::string& name) {
  // Names refer to files directly in the sounds folder: "click.v2" passes, "ui/click" and ".click"
  // do not.
  return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

void AudioPlayer::ChunkDeleter::operator()(Mix_Chunk* chunk) const { gMix.FreeChunk(chunk); }
void AudioPlayer::MusicDeleter::operator()(_Mix_Music* music) const { gMix.FreeMusic(music); }

AudioPlayer::AudioPlayer(std::filesystem::path soundsDirectory, ErrorSink onError)
    : _directory(std::move(soundsDirectory)), _onError(std::move(onError)) {}

AudioPlayer::~AudioPlayer() { Close(); }

void AudioPlayer::Report(const std::string& message) {
  if (_onError) _onError(message);
}

bool AudioPlayer::Open(const AudioDeviceOptions& options) {
  if (_open) return true;
  if (_failed) return false;
  // Every failure below goes through here and is permanent for this player, even when the cause
  // was another player that closes later.
  auto fail = [this](const std::string& why) {
    _failed = true;
    Report("Audio is off: " + why);
    return false;
  };
  if (gDeviceInUse) return fail("another audio player holds the device");
  if (std::string error; !LoadMixer(error)) return fail(error);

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
  gMix.Init(MIX_INIT_OGG);
  if (gMix.OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, 2, std::max(256, options.chunkSize)) != 0) {
    // The reason is copied before the cleanup calls, which could replace SDL's error text.
    std::string why = std::string("the audio device did not open (") + SDL_GetError() + ")";
    gMix.Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _subsystemUp = false;
    return fail(why);
  }
  gMix.AllocateChannels(std::max(1, options.mixChannels));
  gDeviceInUse = true;
  _open = true;
  // Channel -1 means all allocated channels, so this has to follow AllocateChannels.
  gMix.Volume(-1, MixerVolume(_soundVolume));
  ApplyMusicVolume();
  // Picks up a track named before the device was open; a muted one waits for SetMusicMuted(false).
  if (!_musicName.empty() && !_musicMuted) StartMusic();
  return true;
}

void AudioPlayer::Close() {
  if (!_open) return;
  // Playback stops first, then chunks and track are freed while the mixer is still open, and the
  // device closes last. _musicName survives, so a later Open starts the track again.
  gMix.HaltChannel(-1);
  gMix.HaltMusic();
  _chunks.clear();
  _music.reset();
  _musicStarted = false;
  gMix.CloseAudio();
  gMix.Quit();
  if (_subsystemUp) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _subsystemUp = false;
  gDeviceInUse = false;
  _open = false;
}

// Tries .ogg before .wav, so the Ogg file wins when both exist. The error_code overload turns a
// file system error into "not found" instead of an exception.
std::filesystem::path AudioPlayer::Resolve(const std::string& name) {
  if (IsPlainName(name)) {
    for (const char* extension : {".ogg", ".wav"}) {
      std::filesystem::path path = _directory / (name + extension);
      std::error_code ec;
      if (std::filesystem::is_regular_file(path, ec)) return path;
    }
  }
  // insert reports true only for a new name; music and sounds share this set.
  if (_reportedMissing.insert(name).second)
    Report("Sound \"" + name + "\" not found in " + _directory.string());
  return {};
}

// The returned pointer is borrowed from the cache and stays valid until Close; null means the
// sound is missing or broken.
Mix_Chunk* AudioPlayer::LoadChunk(const std::string& name) {
  auto it = _chunks.find(name);
  if (it != _chunks.end()) return it->second.get();
  ChunkPtr chunk;
  if (std::filesystem::path path = Resolve(name); !path.empty()) {
    chunk.reset(gMix.LoadWAV(path.string().c_str()));
    if (!chunk) Report("Sound \"" + name + "\" could not be loaded (" + SDL_GetError() + ")");
  }
  // Failures are remembered too, so a broken file is reported once, not on every tap.
  return _chunks.emplace(name, std::move(chunk)).first->second.get();
}

bool AudioPlayer::Preload(const std::string& name) { return _open && LoadChunk(name) != nullptr; }

bool AudioPlayer::PlaySound(const std::string& name) {
  // Checked before LoadChunk, so a muted sound does not touch the disk.
  if (!_open || _soundsMuted) return false;
  Mix_Chunk* chunk = LoadChunk(name);
  if (!chunk) return false;
  // All channels busy means this click is dropped; that is fine for short effects.
  return gMix.PlayChannel(-1, chunk, 0) != -1;
}

bool AudioPlayer::PlayMusic(const std::string& name) {
  // A track that is loaded but paused by muting also counts as started. One that failed to start
  // does not, so asking again retries it.
  if (name == _musicName && _musicStarted) return true;
  _musicName = name;
  _musicStarted = false;
  if (!_open) return false;
  // The old track is dropped even while muted; with _musicStarted false, unmuting then loads the
  // new one instead of resuming.
  gMix.HaltMusic();
  _music.reset();
  if (_musicMuted) return true;  // starts when music is unmuted
  StartMusic();
  return _musicStarted;
}

void AudioPlayer::StartMusic() {
  std::filesystem::path path = Resolve(_musicName);
  MusicPtr music;
  if (!path.empty()) {
    music.reset(gMix.LoadMUS(path.string().c_str()));
    if (!music) Report("Music \"" + _musicName + "\" could not be loaded (" + SDL_GetError() + ")");
  }
  if (!music) {
    _musicStarted = false;
    return;
  }
  // -1 loops without end. On failure _musicName is kept, so a later unmute or PlayMusic can try
  // again.
  if (gMix.PlayMusic(music.get(), -1) != 0) {
    Report("Music \"" + _musicName + "\" could not start (" + SDL_GetError() + ")");
    _musicStarted = false;
  } else {
    _musicStarted = true;
  }
  // The mixer plays from this object, so the player must own it for as long as it plays.
  _music = std::move(music);
  ApplyMusicVolume();
}

void AudioPlayer::StopMusic() {
  // Cleared even when closed, so that a later Open finds no track to start.
  _musicName.clear();
  _musicStarted = false;
  if (!_open) return;
  gMix.HaltMusic();
  _music.reset();
}

bool AudioPlayer::IsMusicPlaying() const {
  // SDL_mixer counts paused music as playing, hence the separate PausedMusic check.
  return _open && _musicStarted && !_musicMuted && gMix.PlayingMusic() != 0 && gMix.PausedMusic() == 0;
}

void AudioPlayer::ApplyMusicVolume() {
  if (_open) gMix.VolumeMusic(MixerVolume(_musicVolume));
}

void AudioPlayer::SetMusicVolume(float volume) {
  _musicVolume = std::clamp(volume, 0.0f, 1.0f);
  ApplyMusicVolume();
}

void AudioPlayer::SetSoundVolume(float volume) {
  _soundVolume = std::clamp(volume, 0.0f, 1.0f);
  if (_open) gMix.Volume(-1, MixerVolume(_soundVolume));
}

void AudioPlayer::SetMusicMuted(bool muted) {
  if (muted == _musicMuted) return;
  _musicMuted = muted;
  if (!_open) return;
  // Muting pauses rather than stops, so unmuting carries on where the loop was.
  if (muted) {
    if (_musicStarted) gMix.PauseMusic();
  } else if (_musicStarted) {
    gMix.ResumeMusic();
  } else if (!_musicName.empty()) {
    // Reached when the track was chosen while muted, or its earlier start failed.
    StartMusic();
  }
}

void AudioPlayer::SetSoundsMuted(bool muted) {
  _soundsMuted = muted;
  // Halts instead of pausing: effects cut off here do not return on unmute.
  if (muted && _open) gMix.HaltChannel(-1);
}

}  // namespace cw
