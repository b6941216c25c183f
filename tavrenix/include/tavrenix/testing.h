// The engine's testing interface: not part of what the game sees. Tests start a
// headless engine (virtual clock, seeded random sources, recorded sounds, no
// window), script keys by frame, run frames or the game's own main loop, and
// look at the scene, the sounds, the log and the message boxes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/tavrenix.h"

#define TAVRENIX_API __attribute__((visibility("default")))

namespace tavrenix::testing {

// Key names of scripts: enter z x c v up down left right escape.
struct Options {
  int frameMs = 16;         // virtual clock step per frame
  uint32_t seed = 1;        // random sources
  int quitAtFrame = -1;     // IsQuitRequested from this frame on (-1 never)
  std::string inputScript;  // lines "FRAME press|release|tap KEY", '#' comments
  bool drawing = false;     // draw each frame into the off-screen picture
};

// A copy of one sprite of the scene as the harness sees it.
struct SpriteView {
  ::Sprite* sprite = nullptr;  // lent: valid while the sprite is in the scene
  std::string name;
  std::string image;
  int layer = 0;
  float x = 0, y = 0;              // as set (relative to a parent when attached)
  float screenX = 0, screenY = 0;  // on the screen
  int frame = 0;
  bool visible = true;
  float transparency = 0;
  float scaleX = 100, scaleY = 100;
  float angle = 0;
  float intensity = 100;
  int anchor = 0;
  int tint = 0xFFFFFF;
  std::string text;
  int kind = 0;
  int tag = 0;
  bool hasListener = false;
  int Value(int id) const;  // user value, 0 when never set
  std::vector<std::pair<int, int>> values;
};

struct EmitterView {
  ::ParticleEmitter* emitter = nullptr;
  std::string effect;
  std::string image;
  int layer = 0;
  float x = 0, y = 0;
  int lifetime = 0;
  bool emitting = false;
  int sent = 0;   // particles sent so far
  int alive = 0;  // particles alive now
  bool finished = false;
};

struct SoundEvent {
  int frame = 0;
  std::string key;
  int channel = 0;
  int volume = 0;  // the channel's volume when it was played
  int pan = 0;
};

struct MessageBox {
  std::string text;
  std::string caption;
};

// Options for the next engine that AcquireEngine hands out. While set, every
// AcquireEngine makes a headless engine with them; Reset() clears them.
TAVRENIX_API void Configure(const Options& options);
TAVRENIX_API void Reset();

// A headless engine with the given options (one reference for the caller). It
// becomes the current one.
TAVRENIX_API SpriteEngine* StartHeadless(const Options& options = {});

// The current engine (the last one made in this process), or null.
TAVRENIX_API SpriteEngine* Current();

// Scripted input on the current engine, by frame number (the frame that the
// next BeginFrame starts is Frame()).
TAVRENIX_API void PressKey(const std::string& key, int atFrame);
TAVRENIX_API void ReleaseKey(const std::string& key, int atFrame);
TAVRENIX_API void TapKey(const std::string& key, int atFrame);  // press, release a frame later
TAVRENIX_API void RequestQuit();
TAVRENIX_API void RequestClose();
TAVRENIX_API int Frame();  // frames begun so far
// Moves the current engine's clock on by `ms` before its next frame, without
// a frame's elapsed time: for runs near the time where the clock stops.
TAVRENIX_API void SkipClock(int64_t ms);

// Runs n whole frames (BeginFrame then EndFrame).
TAVRENIX_API void RunFrames(int n);

// Called at every BeginFrame (after input and clock), with the frame number.
TAVRENIX_API void OnBeginFrame(std::function<void(int frame)> hook);

// Inspecting the scene.
TAVRENIX_API std::vector<SpriteView> Sprites();  // creation order
TAVRENIX_API std::vector<SpriteView> SpritesByImage(const std::string& image);
TAVRENIX_API std::vector<EmitterView> Emitters();
TAVRENIX_API int RegisteredListeners();
TAVRENIX_API bool Paused();
TAVRENIX_API int TimeMs();
TAVRENIX_API std::string Title();
TAVRENIX_API std::string ResourceFile();
TAVRENIX_API std::vector<std::pair<int, int>> CollisionPairs();
TAVRENIX_API float LayerOffset(int layer);
TAVRENIX_API int ChannelVolume(int channel);
TAVRENIX_API int ChannelPan(int channel);
TAVRENIX_API std::vector<SoundEvent> Sounds();
TAVRENIX_API std::vector<std::string> LogLines();
TAVRENIX_API std::vector<std::string> MissingResources();
TAVRENIX_API std::vector<int> BlastEffects();  // TriggerBlastEffect strengths, in order
TAVRENIX_API std::vector<MessageBox> MessageBoxes();  // boxes shown since Configure/StartHeadless
TAVRENIX_API void ClearRecords();                     // sounds, log lines, blasts and boxes

// The picture of the last frame drawn (engines started with Options::drawing):
// the colour 0xRRGGBB at (x, y) of the 800 x 600 screen; 0 outside it or
// before the first frame.
TAVRENIX_API uint32_t PixelAt(int x, int y);
// Writes that picture as a PNG file; false when nothing was drawn or the
// file cannot be written.
TAVRENIX_API bool SaveScreenshot(const std::string& path);

// Makes the named operation ("Sprite::SetX", "SpriteEngine::CreateSprite",
// ...) fail with the status, the next `times` calls (-1: until Reset). The
// failure carries error information "injected failure of NAME" from source
// "tavrenix".
TAVRENIX_API void FailOperation(const std::string& operation, HRESULT status = E_FAIL, int times = 1);

}  // namespace tavrenix::testing
