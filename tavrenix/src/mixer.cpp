#include "mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>

#include "loaded_library.h"
#include "resource_db.h"

namespace tavrenix {

namespace {

// SDL_mixer, loaded with the first mixer: a headless run never loads it.
struct MixLibrary {
  LoadedLibrary library{"libSDL2_mixer-2.0.so.0"};
  TAVRENIX_LOADED_FUNCTION(library, Mix_OpenAudio);
  TAVRENIX_LOADED_FUNCTION(library, Mix_CloseAudio);
  TAVRENIX_LOADED_FUNCTION(library, Mix_AllocateChannels);
  TAVRENIX_LOADED_FUNCTION(library, Mix_ReserveChannels);
  TAVRENIX_LOADED_FUNCTION(library, Mix_LoadWAV_RW);
  TAVRENIX_LOADED_FUNCTION(library, Mix_FreeChunk);
  TAVRENIX_LOADED_FUNCTION(library, Mix_PlayChannelTimed);
  TAVRENIX_LOADED_FUNCTION(library, Mix_HaltChannel);
  TAVRENIX_LOADED_FUNCTION(library, Mix_Volume);
  TAVRENIX_LOADED_FUNCTION(library, Mix_SetPanning);
};

MixLibrary& Mix() {
  static MixLibrary mix;
  return mix;
}

bool Mapped(int channel) { return channel >= 0 && channel < Mixer::kChannels; }

// ALSA prints every step of a failed device search to standard error. SDL
// reports the failure itself, and the engine logs it once.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

Mixer::Mixer() {
  MixLibrary& mix = Mix();
  if (!mix.library.Error().empty()) {
    error_ = mix.library.Error();
    return;
  }
  snd_lib_error_set_handler(QuietAlsa);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  if (mix.Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    error_ = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  mix.Mix_AllocateChannels(kChannels + kSpareChannels);
  // Sounds on unnumbered channels never take one of the game's own.
  mix.Mix_ReserveChannels(kChannels);
}

Mixer::~Mixer() {
  if (!open_) return;
  Mix().Mix_HaltChannel(-1);
  ClearChunks();
  Mix().Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::SetResources(ResourceDb* db) {
  if (open_) Mix().Mix_HaltChannel(-1);
  ClearChunks();
  db_ = db;
}

void Mixer::ClearChunks() {
  for (auto& [key, chunk] : chunks_)
    if (chunk != nullptr) Mix().Mix_FreeChunk(chunk);
  chunks_.clear();
}

Mix_Chunk* Mixer::ChunkFor(const std::string& key) {
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (db_ != nullptr) {
    const std::vector<uint8_t> bytes = db_->Sound(key);
    if (!bytes.empty())
      chunk = Mix().Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  }
  chunks_.emplace(key, chunk);  // a key without a sound stays silent (the scene logs it)
  return chunk;
}

void Mixer::Play(const std::string& key, int channel, int volume, int pan) {
  if (!open_) return;
  Mix_Chunk* chunk = ChunkFor(key);
  if (chunk == nullptr) return;
  if (!Mapped(channel)) {
    Mix().Mix_PlayChannelTimed(-1, chunk, 0, -1);
    return;
  }
  SetChannel(channel, volume, pan);
  Mix().Mix_PlayChannelTimed(channel, chunk, 0, -1);
}

void Mixer::SetChannel(int channel, int volume, int pan) {
  if (!open_ || !Mapped(channel)) return;
  Mix().Mix_Volume(channel, std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100);
  // The side away from the pan is turned down; the near side stays full.
  const int p = std::clamp(pan, -100, 100);
  const int left = p <= 0 ? 255 : 255 * (100 - p) / 100;
  const int right = p >= 0 ? 255 : 255 * (100 + p) / 100;
  Mix().Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

}  // namespace tavrenix
