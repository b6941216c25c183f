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
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_SetPanning) SetPanning = nullptr;
  std::string error;  // empty: all of it found
};

const MixLibrary& Mix() {
  static const MixLibrary mix = [] {
    MixLibrary m;
    LoadedLibrary library("libSDL2_mixer-2.0.so.0");
    const bool found = library.Find("Mix_OpenAudio", m.OpenAudio) && library.Find("Mix_CloseAudio", m.CloseAudio) &&
                       library.Find("Mix_AllocateChannels", m.AllocateChannels) &&
                       library.Find("Mix_ReserveChannels", m.ReserveChannels) &&
                       library.Find("Mix_LoadWAV_RW", m.LoadWAV_RW) && library.Find("Mix_FreeChunk", m.FreeChunk) &&
                       library.Find("Mix_PlayChannelTimed", m.PlayChannelTimed) &&
                       library.Find("Mix_HaltChannel", m.HaltChannel) && library.Find("Mix_Volume", m.Volume) &&
                       library.Find("Mix_SetPanning", m.SetPanning);
    if (!found) m.error = library.Error();
    return m;
  }();
  return mix;
}

bool Mapped(int channel) { return channel >= 0 && channel < Mixer::kChannels; }

// ALSA prints every step of a failed device search to standard error. SDL
// reports the failure itself, and the engine logs it once.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

Mixer::Mixer() {
  const MixLibrary& mix = Mix();
  if (!mix.error.empty()) {
    error_ = mix.error;
    return;
  }
  snd_lib_error_set_handler(QuietAlsa);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  if (mix.OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    error_ = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  mix.AllocateChannels(kChannels + kSpareChannels);
  // Sounds on unnumbered channels never take one of the game's own.
  mix.ReserveChannels(kChannels);
}

Mixer::~Mixer() {
  if (!open_) return;
  Mix().HaltChannel(-1);
  ClearChunks();
  Mix().CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::SetResources(ResourceDb* db) {
  if (open_) Mix().HaltChannel(-1);
  ClearChunks();
  db_ = db;
}

void Mixer::ClearChunks() {
  for (auto& [key, chunk] : chunks_)
    if (chunk != nullptr) Mix().FreeChunk(chunk);
  chunks_.clear();
}

Mix_Chunk* Mixer::ChunkFor(const std::string& key) {
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (db_ != nullptr) {
    const std::vector<uint8_t> bytes = db_->Sound(key);
    if (!bytes.empty()) chunk = Mix().LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  }
  chunks_.emplace(key, chunk);  // a key without a sound stays silent (the scene logs it)
  return chunk;
}

void Mixer::Play(const std::string& key, int channel, int volume, int pan) {
  if (!open_) return;
  Mix_Chunk* chunk = ChunkFor(key);
  if (chunk == nullptr) return;
  if (!Mapped(channel)) {
    Mix().PlayChannelTimed(-1, chunk, 0, -1);
    return;
  }
  SetChannel(channel, volume, pan);
  Mix().PlayChannelTimed(channel, chunk, 0, -1);
}

void Mixer::SetChannel(int channel, int volume, int pan) {
  if (!open_ || !Mapped(channel)) return;
  Mix().Volume(channel, std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100);
  // The side away from the pan is turned down; the near side stays full.
  const int p = std::clamp(pan, -100, 100);
  const int left = p <= 0 ? 255 : 255 * (100 - p) / 100;
  const int right = p >= 0 ? 255 : 255 * (100 + p) / 100;
  Mix().SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

}  // namespace tavrenix
