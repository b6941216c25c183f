// Builds the resource database "db.qvt" from the manifests in data/: every
// picture drawn and every sound synthesised here, so the game ships no art.
//
//   dbbuild --out FILE --fonts DIR MANIFEST...
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

#include "manifest.h"
#include "tavrenix/resource_schema.h"
#include "paint.h"
#include "synth.h"

namespace dbbuild {
namespace {

// (No commas in the comments: SQLite finds a column's start by the comma before it
// when a column is dropped.)
const char* const kSchema = R"sql(
CREATE TABLE images (
  key TEXT PRIMARY KEY,
  label TEXT NOT NULL,
  role TEXT NOT NULL,
  frame_width INTEGER NOT NULL,
  frame_height INTEGER NOT NULL,
  frame_count INTEGER NOT NULL,
  circle INTEGER NOT NULL,
  frame_labels TEXT NOT NULL,  -- one line per frame
  png BLOB NOT NULL,           -- the frames left to right
  tile_height INTEGER NOT NULL, -- 0 or the strip is this tall and each frame repeats it downwards
  ink_x INTEGER NOT NULL,       -- ink_width > 0: the strip holds of each frame only the part
  ink_y INTEGER NOT NULL,       -- this large at ink_x ink_y in it and the rest is clear
  ink_width INTEGER NOT NULL,
  ink_height INTEGER NOT NULL
);
CREATE TABLE effects (
  key TEXT PRIMARY KEY,
  label TEXT NOT NULL,
  additive INTEGER NOT NULL
);
CREATE TABLE sounds (
  key TEXT PRIMARY KEY,
  label TEXT NOT NULL,
  kind TEXT NOT NULL CHECK (kind IN ('sound', 'music')),
  data BLOB NOT NULL           -- WAV
);
)sql";

// Owns one SQLite connection to the database being built; every failing call becomes a
// std::runtime_error carrying SQLite's own message.
class Db {
 public:
  // Creates the file if needed, creates the three tables and stamps user_version with the resource
  // schema version. It then opens one transaction that stays open until the caller executes
  // COMMIT. Journalling and syncing are off because the file is written under a temporary name.
  // CREATE TABLE has no IF NOT EXISTS, so the file must not already hold these tables.
  explicit Db(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      Fail("open " + path);
    }
    Exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA page_size = 4096;");
    Exec(kSchema);
    Exec(("PRAGMA user_version = " + std::to_string(tavrenix::kResourceSchemaVersion)).c_str());
    Exec("BEGIN");
  }
  // Closing before COMMIT drops the rows of the open transaction.
  ~Db() { sqlite3_close(db_); }

  void Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
  }

  // Inserts one row; values are text, integers or blobs in column order.
  struct Value {
    enum { Text, Int, Blob } type;
    std::string text;
    int64_t number = 0;
    // Borrowed: the vector must outlive the Insert call that binds it.
    const std::vector<uint8_t>* blob = nullptr;
  };
  // Prepares sql afresh for each row, binds values[i] to parameter i+1 and steps once; an INSERT
  // must finish in that one step with SQLITE_DONE. SQLite copies text at bind time, while blobs
  // are bound in place; this holds because the statement is finalized before Insert returns.
  void Insert(const char* sql, const std::vector<Value>& values) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) Fail(sql);
    for (size_t i = 0; i < values.size(); ++i) {
      const Value& v = values[i];
      const int col = static_cast<int>(i) + 1;
      if (v.type == Value::Text) sqlite3_bind_text(st, col, v.text.c_str(), -1, SQLITE_TRANSIENT);
      if (v.type == Value::Int) sqlite3_bind_int64(st, col, v.number);
      if (v.type == Value::Blob) sqlite3_bind_blob(st, col, v.blob->data(), static_cast<int>(v.blob->size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(st);
    // Finalized before the check, so a failing row still releases its statement.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) Fail(sql);
  }

 private:
  [[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("sqlite: " + what + ": " + sqlite3_errmsg(db_));
  }
  sqlite3* db_ = nullptr;
};

// Text owns its string, while Blob only points at the caller's bytes.
Db::Value Text(std::string s) { return {Db::Value::Text, std::move(s)}; }
Db::Value Int(int64_t n) { return {Db::Value::Int, {}, n}; }
Db::Value Blob(const std::vector<uint8_t>& b) { return {Db::Value::Blob, {}, 0, &b}; }

// Runs job(i) for i in [0, n) on a few threads; the results land by index, so
// the output does not depend on the threads' timing.
template <typename Job>
void ForEach(size_t n, Job job) {
  // hardware_concurrency may report 0 when unknown; the clamp turns that into 1 worker and caps
  // larger machines at 4.
  const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  std::atomic<size_t> next{0};
  // The fault of the earliest entry is reported, whichever thread meets it.
  std::exception_ptr failure;
  // n means no failure yet, since every real index is smaller.
  size_t failedAt = n;
  std::mutex failureMutex;
  std::vector<std::thread> threads;
  for (size_t w = 0; w < workers; ++w) {
    threads.emplace_back([&] {
      // next++ is atomic, so each index in [0, n) goes to exactly one thread. A failing job does
      // not stop the others, and each thread stops once the counter passes n.
      for (size_t i; (i = next++) < n;) {
        try {
          job(i);
        } catch (...) {
          std::lock_guard lock(failureMutex);
          // Keeping the lowest index makes the reported error the same on every run. Example: if
          // jobs 7 and 3 both throw, 3's exception is rethrown whichever failed first.
          if (i < failedAt) failure = std::current_exception(), failedAt = i;
        }
      }
    });
  }
  for (auto& t : threads) t.join();
  // Rethrown only after every thread has joined.
  if (failure) std::rethrow_exception(failure);
}

// The map keeps the first definition, so the error names the later entry's place and cites the
// earlier one. Example: a sound "hit" at a:3 and a music "hit" at b:9 fail at b:9.
void CheckUnique(const std::vector<Entry>& entries) {
  // Sounds and music share one table; images and effects have their own.
  std::map<std::pair<std::string, std::string>, const Entry*> seen;
  for (const Entry& e : entries) {
    const std::string table = e.kind == "music" ? "sound" : e.kind;
    const auto [it, fresh] = seen.emplace(std::make_pair(table, e.key), &e);
    if (!fresh) throw ManifestError(e.where + ": " + e.key + " is already defined at " + it->second->where);
  }
}

int Run(int argc, char** argv) {
  std::string out, fonts = "/usr/share/fonts/truetype/dejavu";
  std::vector<std::string> manifests;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (arg == "--fonts" && i + 1 < argc) {
      fonts = argv[++i];
    } else {
      manifests.push_back(arg);
    }
  }
  if (out.empty() || manifests.empty()) {
    std::cerr << "usage: dbbuild --out FILE [--fonts DIR] MANIFEST...\n";
    return 2;
  }
  // Sorting makes the entry order, and with it the row order and which duplicate gets reported,
  // independent of the order of the arguments.
  std::sort(manifests.begin(), manifests.end());

  std::vector<Entry> entries;
  for (const auto& m : manifests) ReadManifest(m, entries);
  CheckUnique(entries);

  std::vector<const Entry*> images, sounds;
  for (const Entry& e : entries) {
    if (e.kind == "image") images.push_back(&e);
    if (e.kind == "sound" || e.kind == "music") sounds.push_back(&e);
  }

  Painter painter(fonts);
  struct Made {
    Picture picture;
    std::vector<uint8_t> bytes;  // PNG or WAV
  };
  // One slot per job: images take [0, images.size()) and sounds follow, so sound i is at
  // images.size() + i.
  std::vector<Made> made(images.size() + sounds.size());
  ForEach(made.size(), [&](size_t i) {
    if (i < images.size()) {
      made[i].picture = painter.Paint(*images[i]);
      made[i].bytes = EncodePng(made[i].picture.strip);
      // Only the PNG bytes and the frame numbers are read after this, so the painted strip is
      // replaced by a 1×1 canvas.
      made[i].picture.strip = Canvas(1, 1);
    } else {
      const Entry& e = *sounds[i - images.size()];
      made[i].bytes = e.kind == "music" ? SynthesiseMusic(e) : SynthesiseSound(e);
    }
  });

  // Written aside and moved into place, so a failed build never leaves a
  // half-made database where the game looks.
  const std::string tmp = out + ".tmp";
  // Clears a leftover from an earlier failed run, since the schema's CREATE TABLE would fail on
  // it.
  std::filesystem::remove(tmp);
  {
    // The block closes the connection before the file is renamed.
    Db db(tmp);
    for (size_t i = 0; i < images.size(); ++i) {
      const Entry& e = *images[i];
      const Picture& p = made[i].picture;
      std::string frameLabels;
      // Gives one newline-separated label per painted frame, with an empty line for a frame that
      // has none. Example: three frames with only frame 1 labelled "go" give "\ngo\n".
      for (int f = 0; f < p.frameCount; ++f) frameLabels += (f ? "\n" : "") + e.FrameLabel(f);
      db.Insert("INSERT INTO images VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {Text(e.key), Text(e.label.empty() ? e.key : e.label), Text(e.role), Int(p.frameWidth),
                 Int(p.frameHeight), Int(p.frameCount), Int(p.circle), Text(frameLabels), Blob(made[i].bytes),
                 Int(p.tileHeight), Int(p.inkX), Int(p.inkY), Int(p.inkWidth), Int(p.inkHeight)});
    }
    // Effects are neither painted nor synthesised, so they come straight from the entries.
    for (const Entry& e : entries) {
      if (e.kind != "effect") continue;
      db.Insert("INSERT INTO effects VALUES (?, ?, ?)",
                {Text(e.key), Text(e.label.empty() ? e.key : e.label), Int(e.additive)});
    }
    for (size_t i = 0; i < sounds.size(); ++i) {
      const Entry& e = *sounds[i];
      db.Insert("INSERT INTO sounds VALUES (?, ?, ?, ?)",
                {Text(e.key), Text(e.label.empty() ? e.key : e.label), Text(e.kind), Blob(made[images.size() + i].bytes)});
    }
    // Everything inserted since the constructor's BEGIN is committed at once here.
    db.Exec("COMMIT");
  }
  // Reached only when every step above succeeded.
  std::filesystem::rename(tmp, out);
  // Effects are counted as the remainder, which holds because the reader accepts only the four
  // kinds.
  std::cout << "dbbuild: " << out << ": " << images.size() << " images, "
            << entries.size() - images.size() - sounds.size() << " effects, " << sounds.size() << " sounds\n";
  return 0;
}

}  // namespace
}  // namespace dbbuild

// Any exception ends the run with its message and exit code 1; a usage error returns 2 instead.
int main(int argc, char** argv) {
  try {
    return dbbuild::Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "dbbuild: " << e.what() << "\n";
    return 1;
  }
}
