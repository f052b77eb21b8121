// The registry stand-in: typed values under HKEY_CURRENT_USER-like keys, kept
// in one .reg text file ("Windows Registry Editor Version 5.00" syntax).
//
// Where the file lives: $TORVANE_REGISTRY if set, else
// ${XDG_CONFIG_HOME:-~/.config}/torvane-ptz/registry.reg. The path is looked
// up at every create, so a test can point it elsewhere with setenv.
//
// How writes reach the file: a key handle sees the file as it was when the
// key was opened, plus its own writes. Its writes are kept in the handle and
// committed by RegFlushKey or RegCloseKey: under an advisory lock the file is
// read afresh, only this handle's changes are applied to it, and the result
// is written to a temporary file, flushed to disk and renamed over the old
// one. So a crash never leaves half a file, two processes never lose each
// other's values, and keys and values nobody touched survive as they were.
//
// A file that cannot be parsed reads as empty. It is never overwritten: the
// first commit moves it aside as <file>.bad-<UTC time> and starts a new one.
// A read-only file (no write permission bits, or not writable by us) is left
// alone and the commit fails. Every failure to commit is told on standard
// error (or to the sink set below), naming the file and the reason.
//
// A registry file that is a symbolic link is updated where it points.
// Temporary files of a writer that died before its rename are removed by the
// next commit.
//
// New files are created with mode 0600 (they may hold a password) in folders
// created with mode 0700; a replaced file keeps its permission bits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Result codes, numbered as the Windows ones they stand for.
#define PLATFORM_REGISTRY_RESULTS(X)                                    \
  X(kRegSuccess, 0, "done")                                             \
  X(kRegNotFound, 2, "no such value")                                   \
  X(kRegPathNotFound, 3, "the registry file has no usable location")   \
  X(kRegAccessDenied, 5, "the registry file cannot be read or written") \
  X(kRegInvalidHandle, 6, "not an open key")                            \
  X(kRegInvalidParameter, 87, "invalid argument")                       \
  X(kRegMoreData, 234, "the buffer is too small for the value")         \
  X(kRegWriteFailed, 1013, "the registry file could not be written")

enum RegResult : int {
#define PLATFORM_REGISTRY_ENUM(name, code, text) name = code,
  PLATFORM_REGISTRY_RESULTS(PLATFORM_REGISTRY_ENUM)
#undef PLATFORM_REGISTRY_ENUM
};

// The text of a result code ("unknown result" for others).
const char* RegResultText(int result);

// Value types, with the Windows numbers; types other than these are kept as they are.
inline constexpr uint32_t REG_NONE = 0;
inline constexpr uint32_t REG_SZ = 1;         // narrow text with its terminating zero
inline constexpr uint32_t REG_EXPAND_SZ = 2;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;      // 4 bytes, little-endian
inline constexpr uint32_t REG_MULTI_SZ = 7;
inline constexpr uint32_t REG_QWORD = 11;

// A key handle. HKEY_CURRENT_USER is the only root.
enum class HKEY : uint32_t {};
inline constexpr HKEY HKEY_CURRENT_USER = HKEY{0x80000001u};

// Creates root\subKey if absent, or opens it, with full access. root is
// HKEY_CURRENT_USER or an open key. subKey: backslash-separated names, none
// empty, no control characters. On success *out is a new handle to close with
// RegCloseKey and *disposition (if not null) is 1 when the key is new, 2 when
// it existed. Fails with kRegPathNotFound when no file location can be found,
// kRegAccessDenied when the file exists but cannot be read.
int RegCreateKeyEx(HKEY root, std::string_view subKey, HKEY* out, uint32_t* disposition = nullptr);

// Reads a value into the caller's buffer. *size is the buffer's capacity on
// entry and the value's size on return; *type (if not null) its type. data
// may be null to ask only for the size and type. A buffer smaller than the
// value gives kRegMoreData and receives nothing. kRegNotFound: no such value.
int RegQueryValueEx(HKEY key, std::string_view name, uint32_t* type, void* data, uint32_t* size);

// Sets a value (name "" is the key's default value) of any type to size bytes
// of data. Names with line breaks or zeros are refused (kRegInvalidParameter).
// The change is seen by this handle at once and reaches the file at
// RegFlushKey or RegCloseKey.
int RegSetValueEx(HKEY key, std::string_view name, uint32_t type, const void* data, uint32_t size);

// Commits the handle's changes to the file (see above). kRegWriteFailed or
// kRegAccessDenied when the file could not be written; the changes stay
// pending, so a later flush or the close tries again.
int RegFlushKey(HKEY key);

// Commits like RegFlushKey, then frees the handle whatever the commit gave.
// Returns the commit's result.
int RegCloseKey(HKEY key);

// The file the registry uses now ("" when there is no usable location).
std::string RegistryFilePath();

// Where failure messages go (one line each, without newline). An empty
// function restores the default, standard error. The sink is called with the
// registry's lock held and must not call back into the registry.
void SetRegistryMessageSink(std::function<void(std::string_view)> sink);

}  // namespace platform
