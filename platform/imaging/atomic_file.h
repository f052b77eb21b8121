// Whole-file replacement for the picture writers: a reader of `path` sees
// either the earlier file or the complete new one, never a part.
#ifndef TORVANE_PLATFORM_IMAGING_ATOMIC_FILE_H
#define TORVANE_PLATFORM_IMAGING_ATOMIC_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace imaging {

// Writes the bytes to a new temporary "path.XXXXXX" in the same folder,
// syncs and closes it, then renames it over `path`. On any failure the
// temporary is removed, `path` is left as it was, and the result is false;
// `why`, when given, then says which step failed and the system's reason
// ("cannot rename the temporary over /x/y.json: Is a directory").
bool ReplaceFile(const std::string& path, const uint8_t* data, size_t size, std::string* why = nullptr);

}  // namespace imaging

#endif  // TORVANE_PLATFORM_IMAGING_ATOMIC_FILE_H
