// The administrator password behind "&Adjust".
//
// `PassWord` in the load key holds a salted Argon2id hash (libsodium's
// crypto_pwhash_str format). "None" and the empty text mean no password. A
// value an administrator wrote by hand in plain text still works: it is
// compared in constant time and, once entered correctly, replaced by its hash.
// Nothing here prints, logs or shows a password or a hash.
#ifndef TORVANE_SETTINGS_PASSWORD_H
#define TORVANE_SETTINGS_PASSWORD_H

#include <optional>
#include <string>
#include <string_view>

namespace settings {

inline constexpr std::string_view kNoPassword = "None";

// Whether the stored value asks for a password (exact, case-sensitive).
bool PasswordSet(std::string_view stored);

// Whether the stored value is a hash rather than plain text.
bool IsPasswordHash(std::string_view stored);

// A new salted hash of `password`; nothing when hashing failed (out of memory).
std::optional<std::string> HashPassword(std::string_view password);

enum class PasswordCheck {
  kWrong,
  kRight,
  kRightStoredInClear,  // right, and the stored plain text should become a hash
};
PasswordCheck CheckPassword(std::string_view stored, std::string_view entered);

// Writes `value` as `PassWord` into the load key; false when it could not.
bool StorePasswordValue(const std::string& value);

}  // namespace settings

#endif  // TORVANE_SETTINGS_PASSWORD_H
