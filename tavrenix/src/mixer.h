// The sound device through SDL_mixer: the game's channels are mixer channels,
// sounds and music are decoded from the resource database on first use and
// kept. SDL_mixer is loaded with the first mixer. Without it or without a
// device everything is silently skipped.
#pragma once

#include <string>
#include <unordered_map>

#ifndef TAVRENIX_INTERNAL_API
#define TAVRENIX_INTERNAL_API __attribute__((visibility("default")))
#endif

struct Mix_Chunk;

namespace tavrenix {

class ResourceDb;

class TAVRENIX_INTERNAL_API Mixer {
 public:
  // Short, so that a sound follows the action within a frame or two.
  static constexpr int kBufferFrames = 1024;
  // Game channels 0 to kChannels - 1 are the mixer channels of the same
  // number; other channel numbers share the spare ones.
  static constexpr int kChannels = 16;
  static constexpr int kSpareChannels = 8;

  Mixer();  // loads SDL_mixer, opens the default device
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  bool IsOpen() const { return open_; }
  const std::string& Error() const { return error_; }  // why there is no device

  // The database the sounds come from (null: none); drops the kept ones.
  void SetResources(ResourceDb* db);
  // Plays the sound of the key on the channel (replacing what plays there)
  // at volume 0 to 100 and pan -100 (left) to 100 (right).
  void Play(const std::string& key, int channel, int volume, int pan);
  void SetChannel(int channel, int volume, int pan);

 private:
  Mix_Chunk* ChunkFor(const std::string& key);
  void ClearChunks();

  bool open_ = false;
  std::string error_;
  ResourceDb* db_ = nullptr;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // null: not in the database
};

}  // namespace tavrenix
