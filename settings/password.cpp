/*
 * Checks an entered password against the stored text, which is either a libsodium hash or plain
 * text, and makes and stores new hashes. Hashing and checking first pass through SodiumReady, and
 * without libsodium no entry is accepted.
 */
#include "settings/password.h"

#include <sodium.h>

#include <string>

#include "platform/registry.h"
#include "settings/settings_store.h"

namespace settings {
namespace {
bool SodiumReady() {
  // The static runs sodium_init once, even with several threads; it returns 1 when already
  // initialised, which also counts as ready.
  static const bool ready = sodium_init() >= 0;
  return ready;
}
}  // namespace

bool PasswordSet(std::string_view stored) { return !stored.empty() && stored != kNoPassword; }

bool IsPasswordHash(std::string_view stored) {
  // substr shortens itself to the text's length, so a stored value shorter than the prefix simply
  // compares unequal.
  return stored.substr(0, std::string_view(crypto_pwhash_STRPREFIX).size()) ==
         crypto_pwhash_STRPREFIX;
}

std::optional<std::string> HashPassword(std::string_view password) {
  if (!SodiumReady()) return std::nullopt;
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return std::nullopt;
  }
  std::string hash(out);
  sodium_memzero(out, sizeof out);
  return hash;
}

PasswordCheck CheckPassword(std::string_view stored, std::string_view entered) {
  if (!SodiumReady()) return PasswordCheck::kWrong;
  if (IsPasswordHash(stored)) {
    // The verifier needs a terminated string, which a string_view does not promise.
    const std::string hash(stored);
    return crypto_pwhash_str_verify(hash.c_str(), entered.data(), entered.size()) == 0
               ? PasswordCheck::kRight
               : PasswordCheck::kWrong;
  }
  // Plain text: the bytes are compared in constant time over the stored
  // length, so the time taken tells nothing about how much of the entry matched.
  std::string padded(entered.substr(0, stored.size()));
  // Gives the comparison as many bytes as it reads when the entry is shorter.
  padded.resize(stored.size(), '\0');
  const bool sameBytes = sodium_memcmp(padded.data(), stored.data(), stored.size()) == 0;
  sodium_memzero(padded.data(), padded.size());
  // The length decides last: for stored "abc" the entry "abcd" passes the byte comparison but
  // fails here.
  const bool same = sameBytes && entered.size() == stored.size();
  return same ? PasswordCheck::kRightStoredInClear : PasswordCheck::kWrong;
}

bool StorePasswordValue(const std::string& value) {
  platform::HKEY key{};
  if (platform::RegCreateKeyEx(platform::HKEY_CURRENT_USER, kLoadKey, &key) != platform::kRegSuccess) {
    return false;
  }
  // Counts as written once the flush has succeeded too.
  const bool written = platform::RegSetValueEx(key, kPasswordName, platform::REG_SZ, value.c_str(),
                                               static_cast<uint32_t>(value.size() + 1)) ==
                           platform::kRegSuccess &&
                       platform::RegFlushKey(key) == platform::kRegSuccess;
  platform::RegCloseKey(key);
  return written;
}

}  // namespace settings
