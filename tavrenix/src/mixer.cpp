#include "mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>

#include "resource_db.h"

namespace tavrenix {

namespace {

bool Mapped(int channel) { return channel >= 0 && channel < Mixer::kChannels; }

// ALSA prints every step of a failed device search to standard error. SDL
// reports the failure itself, and the engine logs it once.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

Mixer::Mixer() {
  snd_lib_error_set_handler(QuietAlsa);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
    error_ = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels + kSpareChannels);
  // Sounds on unnumbered channels never take one of the game's own.
  Mix_ReserveChannels(kChannels);
}

Mixer::~Mixer() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  ClearChunks();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Mixer::SetResources(ResourceDb* db) {
  if (open_) Mix_HaltChannel(-1);
  ClearChunks();
  db_ = db;
}

void Mixer::ClearChunks() {
  for (auto& [key, chunk] : chunks_)
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  chunks_.clear();
}

Mix_Chunk* Mixer::ChunkFor(const std::string& key) {
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (db_ != nullptr) {
    const std::vector<uint8_t> bytes = db_->Sound(key);
    if (!bytes.empty()) chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  }
  chunks_.emplace(key, chunk);  // a key without a sound stays silent (the scene logs it)
  return chunk;
}

void Mixer::Play(const std::string& key, int channel, int volume, int pan) {
  if (!open_) return;
  Mix_Chunk* chunk = ChunkFor(key);
  if (chunk == nullptr) return;
  if (!Mapped(channel)) {
    Mix_PlayChannel(-1, chunk, 0);
    return;
  }
  SetChannel(channel, volume, pan);
  Mix_PlayChannel(channel, chunk, 0);
}

void Mixer::SetChannel(int channel, int volume, int pan) {
  if (!open_ || !Mapped(channel)) return;
  Mix_Volume(channel, std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100);
  // The side away from the pan is turned down; the near side stays full.
  const int p = std::clamp(pan, -100, 100);
  const int left = p <= 0 ? 255 : 255 * (100 - p) / 100;
  const int right = p >= 0 ? 255 : 255 * (100 + p) / 100;
  Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

}  // namespace tavrenix
