// torvane-ptz --set-password: sets or clears the administrator password
// without starting the station.
#ifndef TORVANE_APP_SET_PASSWORD_H
#define TORVANE_APP_SET_PASSWORD_H

#include <cstdio>

namespace app {

// On a terminal asks twice without echo; otherwise takes one line from
// `in`. An empty entry clears the password. Writes only the hash into the
// load key; tells on `err` what was done, never the password. Returns the
// exit code: 0 done, 1 not done (entries differ, no input, write failed).
int SetPassword(std::FILE* in, std::FILE* err);

}  // namespace app

#endif  // TORVANE_APP_SET_PASSWORD_H
