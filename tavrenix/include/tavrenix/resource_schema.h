// The layout version of "db.qvt", kept in SQLite's user_version. The builder
// writes it; the engine refuses a database newer than it can read.
#pragma once

namespace tavrenix {

inline constexpr int kResourceSchemaVersion = 1;

}  // namespace tavrenix
