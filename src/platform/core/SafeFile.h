#pragma once
// Reading and writing the player's files inside the data folder, treating the folder as hostile:
// names are single path components opened relative to the folder, links are never followed, only
// regular files are read (a FIFO or a device never blocks or floods us), every read is capped at a
// size its format can hold, and a write replaces the file atomically (a temporary file
// created exclusively, synced, then renamed over the old name) so that a crash leaves the old or
// the new content.
// Nothing here throws; errors come back as text for the log.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Qent::SafeFile {

enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Error };

struct ReadResult {
    ReadStatus status = ReadStatus::Error;
    std::string content;  // set when Ok
    std::string error;    // why it failed, for the log
    bool ok() const { return status == ReadStatus::Ok; }
};

// Steps of a write, for tests that simulate a crash or a full disk: a hook returning false makes
// that step fail as if the system had refused it.
enum class Step { Write, Sync, Rename };
using FaultHook = std::function<bool(Step, std::string_view name)>;

// The temporary name a replacement of `name` is written under before it is renamed.
std::string TempName(std::string_view name);

// True for a plain file name: not empty, no "/", not "." or "..", no zero byte.
bool IsPlainName(std::string_view name);

// Reads folder/name when it is a regular file of at most `cap` bytes.
ReadResult Read(const std::string& folder, std::string_view name, size_t cap);

// Writes `content` to folder/TempName(name), freshly created (a link or anything else already
// there under that name is removed, never followed), and syncs it. Error text on failure, and
// then no temporary file is left.
std::optional<std::string> Stage(const std::string& folder, std::string_view name, std::string_view content,
                                 const FaultHook& fault = {});
// Renames the staged file over folder/name (a link there is replaced, not followed). On failure
// the staged file stays: it may be the only copy of what another file already vouches for.
std::optional<std::string> Publish(const std::string& folder, std::string_view name,
                                   const FaultHook& fault = {});
// Removes the staged copy of folder/name. False when it could not.
bool Unstage(const std::string& folder, std::string_view name);
// Makes earlier renames in the folder durable.
std::optional<std::string> SyncFolder(const std::string& folder);
// Stage, Publish and SyncFolder in one; a failure leaves no temporary file behind.
std::optional<std::string> Replace(const std::string& folder, std::string_view name, std::string_view content,
                                   const FaultHook& fault = {});

// Checks that files can be created and written in the folder: folder/name is created the way a
// save creates its temporary file (whatever sat there removed, no link followed), written, and
// removed again. Error text when it cannot be.
std::optional<std::string> ProbeWritable(const std::string& folder, std::string_view name);

// Renames folder/name (whatever it is) to a free "name.damaged" (or "name.damaged.N") so that an
// earlier copy is never overwritten. The new name on success.
std::optional<std::string> MoveAside(const std::string& folder, std::string_view name, std::string* error = nullptr);
// Keeps `content` as a free "name.damaged" copy beside the file, which itself stays.
std::optional<std::string> CopyAside(const std::string& folder, std::string_view name, std::string_view content,
                                     std::string* error = nullptr);
// Removes folder/name itself (a link is removed, not its target). False when it could not.
bool Remove(const std::string& folder, std::string_view name);
// True when folder/name exists as anything (lstat).
bool Exists(const std::string& folder, std::string_view name);

// Splits "dir/name" into the folder and the name (the folder is "." without a "/").
std::pair<std::string, std::string> SplitPath(std::string_view path);

}  // namespace Qent::SafeFile
