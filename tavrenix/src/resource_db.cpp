#include "resource_db.h"

#include <sqlite3.h>

#include <unordered_map>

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

}  // namespace

struct ResourceDb::Impl {
  sqlite3* db = nullptr;
  Statement image, imagePng, effect, sound;
  // Image and effect facts are asked for every time a sprite is made, so they
  // are kept; a miss is kept too. Pixel and sound bytes are cached by their users.
  std::unordered_map<std::string, std::optional<ImageInfo>> images;
  std::unordered_map<std::string, std::optional<EffectInfo>> effects;

  void Close() {
    for (Statement* s : {&image, &imagePng, &effect, &sound}) {
      sqlite3_finalize(s->stmt);
      s->stmt = nullptr;
    }
    if (db) sqlite3_close(db);
    db = nullptr;
    images.clear();
    effects.clear();
  }

  bool Prepare(Statement& s, const char* sql) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s.stmt, nullptr) == SQLITE_OK;
  }
};

ResourceDb::ResourceDb() : impl_(std::make_unique<Impl>()) {}

ResourceDb::~ResourceDb() { impl_->Close(); }

bool ResourceDb::Open(const std::string& path) {
  impl_->Close();
  // Without SQLITE_OPEN_CREATE a missing file fails here instead of leaving
  // an empty database behind.
  if (sqlite3_open_v2(path.c_str(), &impl_->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    impl_->Close();
    return false;
  }
  // Opening is lazy in SQLite: a file that is not a database only shows
  // itself when the schema is read, which preparing does.
  // Databases made before tiled pictures have no tile_height: none is tiled.
  const bool ok =
      (impl_->Prepare(impl_->image, "SELECT frame_width, frame_height, frame_count, circle, label, tile_height, role "
                                    "FROM images WHERE key = ?1") ||
       impl_->Prepare(impl_->image,
                      "SELECT frame_width, frame_height, frame_count, circle, label, 0, role FROM images WHERE key = ?1")) &&
      impl_->Prepare(impl_->imagePng, "SELECT png FROM images WHERE key = ?1") &&
      impl_->Prepare(impl_->effect, "SELECT additive, label FROM effects WHERE key = ?1") &&
      impl_->Prepare(impl_->sound, "SELECT data FROM sounds WHERE key = ?1");
  if (!ok) {
    impl_->Close();
    return false;
  }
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
      info = ImageInfo{row.Int(0), row.Int(1), row.Int(2), row.Int(3) != 0, row.Text(4), row.Int(5), row.Text(6) == "number"};
    }
  }
  impl_->images.emplace(key, info);
  return info;
}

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
  return row.Found() ? row.Blob(0) : std::vector<uint8_t>();
}

}  // namespace tavrenix
