#include "resource_db.h"

#include <SDL.h>
#include <zlib.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "tavrenix/resource_schema.h"

namespace tavrenix {

namespace {

struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

// Binds the key, steps once and resets afterwards, so the statement can be
// reused for the next look-up.
class Lookup {
 public:
  Lookup(sqlite3_stmt* stmt, const std::string& key) : stmt_(stmt) {
    if (stmt_ == nullptr) return;
    sqlite3_bind_text(stmt_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    found_ = sqlite3_step(stmt_) == SQLITE_ROW;
  }
  ~Lookup() {
    if (stmt_ == nullptr) return;
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  Lookup(const Lookup&) = delete;
  Lookup& operator=(const Lookup&) = delete;

  bool Found() const { return found_; }
  int Int(int column) const { return sqlite3_column_int(stmt_, column); }
  std::string Text(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
  }
  std::vector<uint8_t> Blob(int column) const {
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return data ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>();
  }

 private:
  sqlite3_stmt* stmt_;
  bool found_ = false;
};

uint32_t BigEndian(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

bool Within(int value, int low, int high) { return value >= low && value <= high; }

// Why a picture's facts and the start of its strip cannot make a picture;
// empty when they can. The strip's size comes from the PNG header, so nothing
// is decoded here.
std::string PictureFault(const ImageInfo& info, const std::vector<uint8_t>& head) {
  static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const std::string limits = " (at most " + std::to_string(ResourceDb::kMaxStripSide) + " a side and " +
                             std::to_string(ResourceDb::kMaxStripPixels) + " pixels)";
  // (A frame is drawn from its strip, cut to it or repeating its tile, so
  // only its width is bound by the strip's.)
  if (!Within(info.frameWidth, 1, ResourceDb::kMaxStripSide) || !Within(info.frameHeight, 1, ResourceDb::kMaxFrameHeight)) {
    return "frame size " + std::to_string(info.frameWidth) + " x " + std::to_string(info.frameHeight) + " out of range";
  }
  if (!Within(info.frameCount, 1, ResourceDb::kMaxFrameCount)) {
    return "frame count " + std::to_string(info.frameCount) + " out of range";
  }
  if (!Within(info.tileHeight, 0, ResourceDb::kMaxFrameHeight)) {
    return "tile height " + std::to_string(info.tileHeight) + " out of range";
  }
  if (info.inkWidth != 0 || info.inkHeight != 0 || info.inkX != 0 || info.inkY != 0) {
    if (info.tileHeight > 0 || !Within(info.inkWidth, 1, info.frameWidth) || !Within(info.inkHeight, 1, info.frameHeight) ||
        !Within(info.inkX, 0, info.frameWidth - info.inkWidth) || !Within(info.inkY, 0, info.frameHeight - info.inkHeight)) {
      return "the stored part " + std::to_string(info.inkWidth) + " x " + std::to_string(info.inkHeight) + " at (" +
             std::to_string(info.inkX) + ", " + std::to_string(info.inkY) + ") does not lie in its frame";
    }
  }
  // Drawn scaled or turned, a picture stored as its inked parts is laid out
  // as whole frames: as large as a strip may be, no more.
  if (info.Inked() && (info.frameHeight > ResourceDb::kMaxStripSide ||
                       int64_t{info.frameWidth} * info.frameHeight * info.frameCount > ResourceDb::kMaxStripPixels)) {
    return "frame size " + std::to_string(info.frameWidth) + " x " + std::to_string(info.frameHeight) + " (" +
           std::to_string(info.frameCount) + " frames) out of range laid out whole" + limits;
  }
  if (head.size() < 24 || std::memcmp(head.data(), kSignature, sizeof kSignature) != 0 ||
      std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
    return "the stored picture is not a PNG";
  }
  const uint32_t width = BigEndian(head.data() + 16);
  const uint32_t height = BigEndian(head.data() + 20);
  if (width == 0 || height == 0 || width > ResourceDb::kMaxStripSide || height > ResourceDb::kMaxStripSide ||
      int64_t{width} * height > ResourceDb::kMaxStripPixels) {
    return "the stored picture's size " + std::to_string(width) + " x " + std::to_string(height) + " out of range" +
           limits;
  }
  // (An untiled frame taller than its strip is how a database from before
  // tiling reads a tiled picture: it stays readable.)
  if (static_cast<uint32_t>(info.StoredWidth()) > width || static_cast<uint32_t>(info.tileHeight) > height ||
      (info.Inked() && static_cast<uint32_t>(info.inkHeight) > height)) {
    return "frames larger than the stored picture (" + std::to_string(width) + " x " + std::to_string(height) + ")";
  }
  return {};
}

uint32_t BigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Walks the PNG's chunks to its end, each checked against its CRC: broken or
// cut data is known here, by its key, before it is drawn. Only checksums are
// computed, so a run that never draws does not pay for decoding its pictures.
std::string PngDecodeFault(const std::vector<uint8_t>& bytes) {
  const std::string fault = "the stored picture cannot be decoded: ";
  size_t at = 8;  // past the signature, which the header check has seen
  bool image = false;
  while (true) {
    if (bytes.size() - at < 12) return fault + "the data ends too early";
    const uint32_t length = BigEndian32(&bytes[at]);
    if (length > bytes.size() - at - 12) return fault + "the data ends too early";
    const uint8_t* type = &bytes[at + 4];
    const uLong crc = crc32(0L, type, length + 4);
    if (crc != BigEndian32(type + 4 + length)) return fault + "a chunk's CRC does not match its data";
    image = image || std::memcmp(type, "IDAT", 4) == 0;
    at += 12 + length;
    if (std::memcmp(type, "IEND", 4) == 0) break;
  }
  if (!image) return fault + "no image data";
  return std::string();
}

uint32_t LittleEndian(const uint8_t* bytes) {
  return uint32_t{bytes[3]} << 24 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[1]} << 8 | bytes[0];
}

// The sizes a WAV declares, its own and each chunk's, checked against its
// record: SDL takes a data chunk's size on trust and reserves all of it.
std::string WavSizeFault(const std::vector<uint8_t>& bytes) {
  const auto fault = [&](const std::string& what, uint32_t size) {
    return "the stored sound cannot be decoded: its " + what + " claims " + std::to_string(size) +
           " bytes, more than its record of " + std::to_string(bytes.size()) + " holds";
  };
  if (const uint32_t riff = LittleEndian(&bytes[4]); riff > bytes.size() - 8) return fault("RIFF header", riff);
  for (size_t at = 12; bytes.size() - at >= 8;) {
    const uint32_t size = LittleEndian(&bytes[at + 4]);
    if (size > bytes.size() - at - 8) {
      return fault("\"" + std::string(reinterpret_cast<const char*>(&bytes[at]), 4) + "\" chunk", size);
    }
    at += 8 + size + (size & 1);  // chunks keep to even offsets
    if (at > bytes.size()) break;
  }
  return std::string();
}

// A WAV is decoded whole by SDL (no sound device needed); of an OGG stream the
// pages are walked to its end.
std::string SoundDecodeFault(const std::vector<uint8_t>& bytes) {
  if (std::memcmp(bytes.data(), "RIFF", 4) == 0) {
    if (std::string fault = WavSizeFault(bytes); !fault.empty()) return fault;
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr || SDL_LoadWAV_RW(source, 1, &spec, &samples, &length) == nullptr) {
      return std::string("the stored sound cannot be decoded: ") + SDL_GetError();
    }
    SDL_FreeWAV(samples);
    return length > 0 ? std::string() : "the stored sound holds no samples";
  }
  size_t at = 0;
  while (at < bytes.size()) {
    constexpr size_t kHeader = 27;
    if (bytes.size() - at < kHeader || std::memcmp(bytes.data() + at, "OggS", 4) != 0 ||
        bytes.size() - at < kHeader + bytes[at + 26]) {
      return "the stored sound cannot be decoded: a broken OGG page at byte " + std::to_string(at);
    }
    size_t body = 0;
    for (size_t i = 0; i < bytes[at + 26]; ++i) body += bytes[at + kHeader + i];
    at += kHeader + bytes[at + 26] + body;
  }
  return at == bytes.size() ? std::string() : "the stored sound cannot be decoded: the OGG stream ends too early";
}

bool IsSound(const std::vector<uint8_t>& bytes) {
  const auto at = [&](size_t offset, const char* tag) {
    return bytes.size() >= offset + 4 && std::memcmp(bytes.data() + offset, tag, 4) == 0;
  };
  return (at(0, "RIFF") && at(8, "WAVE")) || at(0, "OggS");
}

}  // namespace

struct ResourceDb::Impl {
  sqlite3* db = nullptr;
  Statement image, imagePng, effect, sound;
  // Image and effect facts are asked for every time a sprite is made, so they
  // are kept; a miss is kept too. Pixel and sound bytes are cached by their users.
  std::unordered_map<std::string, std::optional<ImageInfo>> images;
  std::unordered_map<std::string, std::optional<EffectInfo>> effects;
  std::unordered_map<std::string, std::string> faults;
  std::unordered_set<std::string> soundsChecked;
  std::vector<std::string> rejected;  // by Reject, not yet taken

  void Close() {
    for (Statement* s : {&image, &imagePng, &effect, &sound}) {
      sqlite3_finalize(s->stmt);
      s->stmt = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
    images.clear();
    effects.clear();
    faults.clear();
    soundsChecked.clear();
    rejected.clear();
  }

  bool Prepare(Statement& s, const char* sql) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s.stmt, nullptr) == SQLITE_OK;
  }
};

ResourceDb::ResourceDb() : impl_(std::make_unique<Impl>()) {}

ResourceDb::~ResourceDb() { impl_->Close(); }

bool ResourceDb::Open(const std::string& path, std::string* why) {
  impl_->Close();
  const auto refuse = [&](const std::string& reason) {
    if (why != nullptr) *why = reason;
    impl_->Close();
    return false;
  };
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return refuse(std::strerror(errno));
  if (!S_ISREG(file.st_mode)) return refuse("not a file");
  // Without SQLITE_OPEN_CREATE a missing file fails here instead of leaving
  // an empty database behind.
  if (sqlite3_open_v2(path.c_str(), &impl_->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    return refuse(impl_->db != nullptr ? sqlite3_errmsg(impl_->db) : "cannot open");
  }
  // Opening is lazy in SQLite: a file that is not a database only shows
  // itself when the schema is read, which preparing does.
  const auto pragma = [&](const char* sql, int64_t& value) {
    Statement st;
    if (sqlite3_prepare_v2(impl_->db, sql, -1, &st.stmt, nullptr) != SQLITE_OK || sqlite3_step(st.stmt) != SQLITE_ROW) {
      return false;
    }
    value = sqlite3_column_int64(st.stmt, 0);
    return true;
  };
  int64_t version = 0, pages = 0, pageSize = 0;
  if (!pragma("PRAGMA user_version", version) || !pragma("PRAGMA page_count", pages) ||
      !pragma("PRAGMA page_size", pageSize)) {
    return refuse(sqlite3_errmsg(impl_->db));
  }
  if (version > kResourceSchemaVersion) {
    return refuse("schema version " + std::to_string(version) + ", this engine reads up to " +
                  std::to_string(kResourceSchemaVersion));
  }
  if (pages * pageSize > static_cast<int64_t>(file.st_size)) {
    return refuse("cut short: " + std::to_string(file.st_size) + " of " + std::to_string(pages * pageSize) + " bytes");
  }
  // Databases made before tiled pictures have no tile_height (none is
  // tiled), those made before pictures were stored without their clear
  // margins no ink columns (each frame is stored whole).
  std::unordered_set<std::string> columns;
  {
    Statement st;
    if (sqlite3_prepare_v2(impl_->db, "SELECT name FROM pragma_table_info('images')", -1, &st.stmt, nullptr) !=
        SQLITE_OK) {
      return refuse(sqlite3_errmsg(impl_->db));
    }
    while (sqlite3_step(st.stmt) == SQLITE_ROW) {
      if (const auto* name = sqlite3_column_text(st.stmt, 0)) columns.insert(reinterpret_cast<const char*>(name));
    }
  }
  std::string imageSql = "SELECT frame_width, frame_height, frame_count, circle, label, role, substr(png, 1, 24)";
  for (const char* column : {"tile_height", "ink_x", "ink_y", "ink_width", "ink_height"}) {
    imageSql += columns.count(column) != 0 ? std::string(", ") + column : std::string(", 0");
  }
  imageSql += " FROM images WHERE key = ?1";
  const bool ok =
      impl_->Prepare(impl_->image, imageSql.c_str()) &&
      impl_->Prepare(impl_->imagePng, "SELECT png FROM images WHERE key = ?1") &&
      impl_->Prepare(impl_->effect, "SELECT additive, label FROM effects WHERE key = ?1") &&
      impl_->Prepare(impl_->sound, "SELECT data FROM sounds WHERE key = ?1");
  if (!ok) return refuse(sqlite3_errmsg(impl_->db));
  return true;
}

bool ResourceDb::IsOpen() const { return impl_->db != nullptr; }

std::optional<ImageInfo> ResourceDb::Image(const std::string& key) {
  if (!IsOpen()) return std::nullopt;
  if (auto it = impl_->images.find(key); it != impl_->images.end()) return it->second;
  std::optional<ImageInfo> info;
  {
    Lookup row(impl_->image.stmt, key);
    if (row.Found()) {
      info = ImageInfo{row.Int(0), row.Int(1), row.Int(2), row.Int(3) != 0, row.Text(4), row.Int(7), row.Text(5) == "number",
                       row.Int(8), row.Int(9), row.Int(10), row.Int(11)};
      if (std::string fault = PictureFault(*info, row.Blob(6)); !fault.empty()) {
        impl_->faults[key] = std::move(fault);
        info.reset();
      }
    }
  }
  if (info) {
    if (std::string fault = PngDecodeFault(ImagePng(key)); !fault.empty()) {
      impl_->faults[key] = std::move(fault);
      info.reset();
    }
  }
  impl_->images.emplace(key, info);
  return info;
}

void ResourceDb::Reject(const std::string& key, const std::string& fault) {
  if (!impl_->faults.emplace(key, fault).second) return;
  impl_->images[key].reset();
  impl_->rejected.push_back(key);
}

std::vector<std::string> ResourceDb::TakeRejected() { return std::exchange(impl_->rejected, {}); }

std::vector<uint8_t> ResourceDb::ImagePng(const std::string& key) {
  if (!IsOpen()) return {};
  Lookup row(impl_->imagePng.stmt, key);
  return row.Found() ? row.Blob(0) : std::vector<uint8_t>();
}

std::optional<EffectInfo> ResourceDb::Effect(const std::string& key) {
  if (!IsOpen()) return std::nullopt;
  if (auto it = impl_->effects.find(key); it != impl_->effects.end()) return it->second;
  std::optional<EffectInfo> info;
  {
    Lookup row(impl_->effect.stmt, key);
    if (row.Found()) info = EffectInfo{row.Int(0) != 0, row.Text(1)};
  }
  impl_->effects.emplace(key, info);
  return info;
}

std::vector<uint8_t> ResourceDb::Sound(const std::string& key) {
  if (!IsOpen()) return {};
  Lookup row(impl_->sound.stmt, key);
  if (!row.Found()) return {};
  std::vector<uint8_t> bytes = row.Blob(0);
  if (!IsSound(bytes)) {
    impl_->faults[key] = "the stored sound is neither WAV nor OGG";
    return {};
  }
  // Checked once per key: the scene and the mixer both ask.
  if (impl_->soundsChecked.insert(key).second) {
    if (std::string fault = SoundDecodeFault(bytes); !fault.empty()) impl_->faults[key] = std::move(fault);
  }
  if (impl_->faults.count(key) != 0) return {};
  return bytes;
}

std::string ResourceDb::Fault(const std::string& key) const {
  const auto it = impl_->faults.find(key);
  return it != impl_->faults.end() ? it->second : std::string();
}

SDL_Surface* WholeFrames(SDL_Surface* stored, const ImageInfo& info) {
  const bool alpha = stored->format->BitsPerPixel == 32 && stored->format->Amask != 0;
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, info.frameWidth * info.frameCount, info.frameHeight, 32,
                                                      alpha ? stored->format->format : Uint32{SDL_PIXELFORMAT_RGBA32});
  if (whole == nullptr) return nullptr;
  SDL_SetSurfaceBlendMode(stored, SDL_BLENDMODE_NONE);
  for (int f = 0; f < info.frameCount; ++f) {
    SDL_Rect from{f * info.inkWidth, 0, info.inkWidth, info.inkHeight};
    SDL_Rect to{f * info.frameWidth + info.inkX, info.inkY, info.inkWidth, info.inkHeight};
    SDL_BlitSurface(stored, &from, whole, &to);
  }
  return whole;
}

}  // namespace tavrenix
