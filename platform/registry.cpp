/*
 * Offers registry-style keys and values kept in one text file. RegCreateKeyEx takes a snapshot of
 * a key into an OpenKey, RegQueryValueEx reads that snapshot, and RegSetValueEx changes it and
 * queues the write. Nothing reaches the disk until RegFlushKey or RegCloseKey calls Commit, which
 * locks a neighbouring lock file, reads the registry file again, applies the queued writes and
 * replaces the file by a rename. g_mutex orders threads within the process, while the lock file
 * orders separate processes.
 */
#include "platform/registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <vector>

#include "platform/registry_file.h"

namespace platform {
namespace {

// view answers queries and pending feeds the next save. They are kept apart because view may be
// out of date for values this handle never wrote, and saving it whole would undo what other
// writers stored since the key was opened.
struct OpenKey {
  std::string path;                    // full path with the root name
  std::vector<regfile::Value> view;    // the values as this handle sees them
  std::vector<regfile::Value> pending; // this handle's writes, in order
  bool dirty = false;                  // the key is new or values are pending
};

std::mutex g_mutex;  // guards everything below, and serialises commits within the process
std::map<uint32_t, OpenKey> g_keys;
// Numbers are not reused when a key closes, so a closed handle stays unknown until the 32-bit
// counter wraps.
uint32_t g_nextHandle = 1;
std::function<void(std::string_view)> g_sink;

constexpr std::string_view kRootName = "HKEY_CURRENT_USER";

// Called with g_mutex held, which is not recursive: a sink that calls back into a function taking
// that mutex would deadlock.
void Report(const std::string& message) {
  if (g_sink) {
    g_sink(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

std::string ErrnoText(int err) { return std::strerror(err); }

// Closes a descriptor on every way out.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Gives up ownership: the destructor then closes nothing, and the caller must close the returned
  // descriptor.
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

struct FileContents {
  bool exists = false;
  int error = 0;  // errno of a failed read other than "no such file"
  std::string bytes;
  mode_t mode = 0;
};

// A missing file is no error: exists stays false and error stays 0, which callers treat as an
// empty registry. exists becomes true only after the last byte is read, so a partial read is never
// taken for the whole file.
FileContents ReadWhole(const std::string& path) {
  FileContents out;
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno != ENOENT) out.error = errno;
    return out;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    out.error = errno;
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    // Stands for everything that is not a regular file, such as a device or a pipe, not only for
    // directories.
    out.error = EISDIR;
    return out;
  }
  // Drops the file type bits and keeps the permissions, which Commit later passes on to the
  // replacement file.
  out.mode = st.st_mode & 07777;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.error = errno;
      return out;
    }
    if (n == 0) break;
    out.bytes.append(buf, static_cast<size_t>(n));
  }
  out.exists = true;
  return out;
}

std::optional<regfile::Document> ParseContents(const std::string& bytes, regfile::ParseError* err) {
  return regfile::Parse(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), err);
}

// "/a/b.reg" gives "/a", "/b.reg" gives "/", and a bare "b.reg" gives ".", so the result can
// always be opened as a directory.
std::string Folder(const std::string& file) {
  size_t slash = file.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return file.substr(0, slash);
}

// mkdir -p with mode 0700 for what it creates.
bool MakeFolders(const std::string& dir, std::string* failed) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    *failed = dir;
    errno = ENOTDIR;
    return false;
  }
  // Makes each leading part in turn: "/a/b" gives "/a" at position 2 and "/a/b" at position 4.
  // Starting at 1 skips the leading slash. Parts that exist already, or that another process makes
  // meanwhile, are accepted, and the stat after the loop confirms the final directory.
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && dir[pos] != '/') continue;
    std::string part = dir.substr(0, pos);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      *failed = part;
      return false;
    }
  }
  if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    *failed = dir;
    if (errno == 0) errno = ENOTDIR;
    return false;
  }
  return true;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm {};
  ::gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Moves an unparseable file to <file>.bad-<time>[-n], never replacing an earlier one.
bool MoveAside(const std::string& file, std::string* kept) {
  std::string base = file + ".bad-" + UtcStamp();
  // The first name has no number and the second ends in "-2". link fails with EEXIST when the name
  // is taken, so finding a free name and claiming it are one step; rename would silently replace
  // an earlier copy.
  for (int n = 1; n < 1000; ++n) {
    std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    if (::link(file.c_str(), name.c_str()) == 0) {
      ::unlink(file.c_str());
      *kept = name;
      return true;
    }
    if (errno == EEXIST) continue;
    // Some file systems have no hard links: check, then rename (we hold the lock).
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0) continue;
    if (::rename(file.c_str(), name.c_str()) == 0) {
      *kept = name;
      return true;
    }
    return false;
  }
  errno = EEXIST;
  return false;
}

// write may take only part of the text, so the loop goes on from where the last call stopped.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Temporary file beside the target, flushed, renamed over it, folder flushed.
bool ReplaceFile(const std::string& file, const std::string& text, mode_t mode, std::string* step) {
  // The file must be in the target's own folder, since rename works only within one file system.
  // The ".tmp-" part must match the prefix that RemoveStaleTemporaries looks for.
  std::string tmp = file + ".tmp-XXXXXX";
  Fd fd(::mkostemp(tmp.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    *step = "cannot create a temporary file beside it";
    return false;
  }
  auto fail = [&](const char* what) {
    // unlink may change errno, and Commit builds its message from errno after the return.
    int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    *step = what;
    return false;
  };
  // mkostemp creates the file with mode 0600, so the wanted mode has to be set explicitly; fchmod
  // is not affected by the umask.
  if (::fchmod(fd.get(), mode) != 0) return fail("cannot set the permissions of the temporary file");
  if (!WriteAll(fd.get(), text)) return fail("cannot write the temporary file");
  // Flushed before the rename, so that after a crash the registry's name does not lead to a file
  // whose contents never reached the disk.
  if (::fsync(fd.get()) != 0) return fail("cannot flush the temporary file");
  // Closed by hand so that a late write error is noticed; release keeps the destructor from
  // closing the same number a second time.
  if (::close(fd.release()) != 0) return fail("cannot close the temporary file");
  if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("cannot rename the temporary file over it");
  Fd dir(::open(Folder(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());  // the rename is done; this only hastens its durability
  return true;
}

// Temporary files are only made by a lock holder, so any found while we hold
// the lock were left by a writer that died before its rename.
void RemoveStaleTemporaries(const std::string& file) {
  const std::string folder = Folder(file);
  // Without a slash, rfind returns npos, and adding 1 wraps to 0, which takes the whole name.
  const std::string prefix = file.substr(file.rfind('/') + 1) + ".tmp-";
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* e = ::readdir(dir)) {
    if (std::string_view(e->d_name).starts_with(prefix)) ::unlink((folder + "/" + e->d_name).c_str());
  }
  ::closedir(dir);
}

// A registry file that is a symbolic link is updated where the link points.
std::string WriteTarget(const std::string& file) {
  struct stat st {};
  // A rename onto a link would replace the link itself, hence the resolved path. A path that does
  // not exist, the empty one included, comes back unchanged, and Commit tests for empty
  // afterwards.
  if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return file;
  char real[PATH_MAX];
  if (::realpath(file.c_str(), real) == nullptr) return file;
  return real;
}

// The caller must hold g_mutex. On failure pending and dirty stay as they were, so a later flush
// can try again.
int Commit(OpenKey& key) {
  if (!key.dirty) return kRegSuccess;
  const std::string file = WriteTarget(RegistryFilePath());
  const std::string what = "registry: changes to " + key.path + " were not saved: ";
  if (file.empty()) {
    Report(what + "no location for the registry file (set TORVANE_REGISTRY or HOME)");
    return kRegPathNotFound;
  }
  std::string failedFolder;
  if (!MakeFolders(Folder(file), &failedFolder)) {
    Report(what + "cannot create the folder " + failedFolder + ": " + ErrnoText(errno));
    return kRegWriteFailed;
  }
  const std::string lockName = file + ".lock";
  // The lock is on a separate file because the registry file is replaced at each save: a lock on
  // the old file would not hold back a process that opens the new one. It is released when lock
  // goes out of scope, on every return path.
  Fd lock(::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.get() < 0) {
    Report(what + "cannot open the lock file " + lockName + ": " + ErrnoText(errno));
    return kRegWriteFailed;
  }
  while (::flock(lock.get(), LOCK_EX) != 0) {
    if (errno != EINTR) {
      Report(what + "cannot lock " + lockName + ": " + ErrnoText(errno));
      return kRegWriteFailed;
    }
  }

  RemoveStaleTemporaries(file);

  // Read again under the lock, because another process may have saved since this key was opened.
  FileContents current = ReadWhole(file);
  if (current.error != 0) {
    Report(what + "cannot read " + file + ": " + ErrnoText(current.error));
    return kRegAccessDenied;
  }
  regfile::Document doc;
  mode_t mode = 0600;
  if (current.exists) {
    // A file without write permission is the administrator's way of freezing it.
    if ((current.mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0) {
      Report(what + file + " is read-only");
      return kRegAccessDenied;
    }
    mode = current.mode;
    regfile::ParseError err;
    if (auto parsed = ParseContents(current.bytes, &err)) {
      doc = std::move(*parsed);
    } else {
      std::string kept;
      if (!MoveAside(file, &kept)) {
        Report(what + file + " cannot be parsed and cannot be moved aside: " + ErrnoText(errno));
        return kRegWriteFailed;
      }
      Report("registry: " + file + " could not be parsed; it is kept as " + kept +
             " and a new file is started");
      // Forces the write below even if the new document ends up equal to the empty one it started
      // from.
      current.exists = false;
      mode = 0600;
    }
  }

  // Copied before the key is added, so a new key without values still counts as a change and is
  // saved.
  const regfile::Document before = doc;
  regfile::Key* target = regfile::FindKey(doc, key.path);
  if (target == nullptr) {
    doc.keys.push_back(regfile::Key{key.path, {}});
    // Taken after push_back, which may move the elements and would leave earlier pointers
    // dangling.
    target = &doc.keys.back();
  }
  // Applied to the contents just read and not to view, in the order written, so the last write to
  // a name wins and values this handle did not touch keep what the file has now.
  for (regfile::Value& v : key.pending) regfile::SetValue(*target, v.name, v.type, v.data);

  // Unchanged content is not rewritten, so a hand-made file keeps its comments and layout.
  if (!current.exists || doc != before) {
    std::string step;
    if (!ReplaceFile(file, regfile::Serialize(doc), mode, &step)) {
      Report(what + file + ": " + step + ": " + ErrnoText(errno));
      return kRegWriteFailed;
    }
  }
  key.pending.clear();
  key.dirty = false;
  return kRegSuccess;
}

// Accepts one or more names separated by single backslashes: "A\B" passes, while "\A", "A\" and an
// empty string are refused, as are control characters.
bool ValidSubKey(std::string_view sub) {
  if (sub.empty() || sub.front() == '\\' || sub.back() == '\\') return false;
  if (sub.find("\\\\") != std::string_view::npos) return false;
  for (char c : sub) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and names in
    // UTF-8 would be refused as control characters.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

// The caller must hold g_mutex, and the pointer is good only until the entry is erased.
OpenKey* Find(HKEY key) {
  auto it = g_keys.find(static_cast<uint32_t>(key));
  return it == g_keys.end() ? nullptr : &it->second;
}

}  // namespace

const char* RegResultText(int result) {
  switch (result) {
// Each entry of the result list becomes one case here, so a code added to the list gets its text
// without a change to this function.
#define PLATFORM_REGISTRY_TEXT(name, code, text) \
  case code:                                     \
    return text;
    PLATFORM_REGISTRY_RESULTS(PLATFORM_REGISTRY_TEXT)
#undef PLATFORM_REGISTRY_TEXT
  }
  return "unknown result";
}

std::string RegistryFilePath() {
  const char* explicitPath = std::getenv("TORVANE_REGISTRY");
  if (explicitPath != nullptr && explicitPath[0] != '\0') return explicitPath;
  std::string base;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    std::string homeDir = home != nullptr ? home : "";
    // An unset and an empty HOME are treated alike: the user database is asked instead.
    if (homeDir.empty()) {
      struct passwd pw {};
      struct passwd* found = nullptr;
      char buf[4096];
      if (::getpwuid_r(::getuid(), &pw, buf, sizeof buf, &found) == 0 && found != nullptr &&
          found->pw_dir != nullptr) {
        homeDir = found->pw_dir;
      }
    }
    if (homeDir.empty()) return "";
    base = homeDir + "/.config";
  }
  return base + "/torvane-ptz/registry.reg";
}

void SetRegistryMessageSink(std::function<void(std::string_view)> sink) {
  std::lock_guard lock(g_mutex);
  g_sink = std::move(sink);
}

int RegCreateKeyEx(HKEY root, std::string_view subKey, HKEY* out, uint32_t* disposition) {
  if (out == nullptr || !ValidSubKey(subKey)) return kRegInvalidParameter;
  std::lock_guard lock(g_mutex);
  std::string path;
  if (root == HKEY_CURRENT_USER) {
    path = kRootName;
  } else if (OpenKey* parent = Find(root)) {
    // The parent's full path is put in front: "App" under a handle for
    // "HKEY_CURRENT_USER\Software" becomes "HKEY_CURRENT_USER\Software\App".
    path = parent->path;
  } else {
    return kRegInvalidHandle;
  }
  path += '\\';
  path += subKey;

  const std::string file = RegistryFilePath();
  if (file.empty()) {
    Report("registry: no location for the registry file (set TORVANE_REGISTRY or HOME)");
    return kRegPathNotFound;
  }
  // No file lock is needed to read: a save swaps the file by rename, so an open descriptor sees
  // either the old or the new contents, not a mixture.
  FileContents contents = ReadWhole(file);
  if (contents.error != 0) {
    Report("registry: cannot read " + file + ": " + ErrnoText(contents.error));
    return kRegAccessDenied;
  }
  OpenKey key;
  key.path = path;
  if (contents.exists) {
    regfile::ParseError err;
    if (auto doc = ParseContents(contents.bytes, &err)) {
      if (const regfile::Key* k = regfile::FindKey(*doc, path)) {
        key.path = k->path;  // keep the spelling the file has
        key.view = k->values;
      } else {
        // Marks the key for saving though no value is set yet, so closing the handle is enough to
        // create it in the file.
        key.dirty = true;
      }
    } else {
      Report("registry: " + file + " cannot be parsed (line " + std::to_string(err.line) + ": " + err.message +
             "); its values read as missing, and it is kept aside at the next save");
      key.dirty = true;
    }
  } else {
    key.dirty = true;
  }
  // 1 reports a new key and 2 an existing one, as in the Windows call. A key in a file that cannot
  // be parsed counts as new.
  if (disposition != nullptr) *disposition = key.dirty ? 1 : 2;
  uint32_t handle = g_nextHandle++;
  g_keys.emplace(handle, std::move(key));
  *out = HKEY{handle};
  return kRegSuccess;
}

int RegQueryValueEx(HKEY key, std::string_view name, uint32_t* type, void* data, uint32_t* size) {
  if (data != nullptr && size == nullptr) return kRegInvalidParameter;
  std::lock_guard lock(g_mutex);
  OpenKey* k = Find(key);
  if (k == nullptr) return kRegInvalidHandle;
  const regfile::Value* v = nullptr;
  for (const regfile::Value& candidate : k->view) {
    // The loop does not stop at a match, so the last of several equal names wins.
    if (regfile::SameName(candidate.name, name)) v = &candidate;
  }
  if (v == nullptr) return kRegNotFound;
  if (type != nullptr) *type = v->type;
  if (size == nullptr) return kRegSuccess;
  auto needed = static_cast<uint32_t>(v->data.size());
  // A buffer that is too small gets nothing, not a part: for a 4-byte value and *size of 2, *size
  // becomes 4 and kRegMoreData is returned. A null data skips this test and just asks for the type
  // and size.
  if (data != nullptr && *size < needed) {
    *size = needed;
    return kRegMoreData;
  }
  if (data != nullptr && needed != 0) std::memcpy(data, v->data.data(), needed);
  *size = needed;
  return kRegSuccess;
}

int RegSetValueEx(HKEY key, std::string_view name, uint32_t type, const void* data, uint32_t size) {
  if (data == nullptr && size != 0) return kRegInvalidParameter;
  // The length 3 is given because the literal starts with a null character; without it the set
  // would be empty and nothing would be refused.
  if (name.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos) return kRegInvalidParameter;
  std::lock_guard lock(g_mutex);
  OpenKey* k = Find(key);
  if (k == nullptr) return kRegInvalidHandle;
  const auto* bytes = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> value(bytes, bytes + size);
  // SetValue works on a Key, so the values are moved into a temporary one and back instead of
  // being copied.
  regfile::Key view{k->path, std::move(k->view)};
  regfile::SetValue(view, name, type, value);
  k->view = std::move(view.values);
  // The bytes are moved only here, after SetValue has used them for the view.
  k->pending.push_back(regfile::Value{std::string(name), type, std::move(value)});
  k->dirty = true;
  return kRegSuccess;
}

int RegFlushKey(HKEY key) {
  std::lock_guard lock(g_mutex);
  OpenKey* k = Find(key);
  if (k == nullptr) return kRegInvalidHandle;
  return Commit(*k);
}

int RegCloseKey(HKEY key) {
  std::lock_guard lock(g_mutex);
  auto it = g_keys.find(static_cast<uint32_t>(key));
  if (it == g_keys.end()) return kRegInvalidHandle;
  // The handle is erased even if the save fails, and its pending writes go with it. A caller that
  // wants to retry should use RegFlushKey first, which leaves the key open.
  int result = Commit(it->second);
  g_keys.erase(it);
  return result;
}

}  // namespace platform
