// Whole-file replacement for the picture writers: a reader of `path` sees
// either the earlier file or the complete new one, never a part, also after
// the writer was killed at any moment.
#ifndef TORVANE_PLATFORM_IMAGING_ATOMIC_FILE_H
#define TORVANE_PLATFORM_IMAGING_ATOMIC_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace imaging {

// Writes the bytes to a new temporary "path.torvane-PID-XXXXXX" in the same
// folder (PID this process's id, XXXXXX six random letters or digits), syncs
// and closes it, renames it over `path` and syncs the folder. On any failure
// the temporary is removed, `path` is left as it was, and the result is
// false; `why`, when given, then says which step failed and the system's
// reason ("cannot rename the temporary over /x/y.json: Is a directory").
// Before writing, the stale temporaries in that folder are removed (below).
bool ReplaceFile(const std::string& path, const uint8_t* data, size_t size, std::string* why = nullptr);

// The same, but only where no file of that name exists yet: an existing one
// is never replaced (the result is then false, the reason "File exists").
bool WriteNewFile(const std::string& path, const uint8_t* data, size_t size, std::string* why = nullptr);

// Both of the above; `replace` chooses.
bool WriteWhole(const std::string& path, const uint8_t* data, size_t size, std::string* why, bool replace);

// A temporary left by a writer that was killed: removes from `folder` each
// regular file named like ReplaceFile's temporaries whose process is gone,
// or that nobody has written to for a minute (its process id may since have
// been given to another program). A save still running in a live process
// keeps its temporary; nothing else in the folder is touched. Returns how
// many were removed.
int RemoveStaleTemporaries(const std::string& folder);

// Whether a file name (without folder) is one of ReplaceFile's temporaries;
// its process id in *pid.
bool IsTemporaryName(const std::string& name, long* pid = nullptr);

}  // namespace imaging

#endif  // TORVANE_PLATFORM_IMAGING_ATOMIC_FILE_H
