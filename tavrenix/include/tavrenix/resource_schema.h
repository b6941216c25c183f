// The layout version of "db.qvt", kept in SQLite's user_version. The builder
// writes it; the engine refuses a database newer than it can read.
#pragma once

namespace tavrenix {

// 2: corner pictures are stored without their clear margins (ink columns).
inline constexpr int kResourceSchemaVersion = 2;

}  // namespace tavrenix
