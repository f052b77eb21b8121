// Window messages between processes: the frame layout, where endpoints may
// live, the reply and timeout rules, and peers that misbehave.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/ipc/client.h"
#include "platform/ipc/endpoint.h"
#include "platform/ipc/frame.h"
#include "platform/ipc/messages.h"
#include "platform/ipc/server.h"
#include "tests/ipc/ipc_fixture.h"

namespace {

namespace fs = std::filesystem;
using ipc_test::RawConnect;
using ipc_test::RuntimeDirTest;
using ipc_test::ServedWindow;
using ipc_test::WaitUntil;

// Milliseconds on a clock that changes of the system time don't move. Only the difference between
// two calls means anything, and each call cuts to whole milliseconds.
int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// ---- wire format -------------------------------------------------------------------

TEST(FrameTest, LayoutIsLittleEndianAtFixedOffsets) {
  // The values are picked so that each field shows a mistake: wParam has eight different bytes, so
  // a swapped order can't go unseen, and lParam is negative, so its sign must survive all 64 bits.
  const ipc::FrameBytes b =
      ipc::EncodeFrame({ipc::FrameKind::kMessage, 0x4C8, 0x1122334455667788ull, -2});
  // Bytes 4 to 7 hold the frame's whole length, 0x20 = 32, and the kind sits at 8, the message at
  // 12, wParam at 16 and lParam at 24. Message 0x4C8 becomes C8 04 00 00, and -2 becomes FE
  // followed by seven FF.
  const std::vector<uint8_t> expected = {
      0x54, 0x56, 0x50, 0x4D,  0x20, 0, 0, 0,  1, 0, 0, 0,  0xC8, 0x04, 0, 0,
      0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,
      0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.end()), expected);
  const auto back = ipc::DecodeFrame(b);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->kind, ipc::FrameKind::kMessage);
  EXPECT_EQ(back->message, 0x4C8u);
  EXPECT_EQ(back->wParam, 0x1122334455667788ull);
  EXPECT_EQ(back->lParam, -2);
}

TEST(FrameTest, ForeignFramesAreRefused) {
  // Each row spoils one byte of a valid frame, so the refusal can only come from that byte. Offset
  // 7 is the top byte of the little-endian size: 0x01 there turns 32 into 0x01000020, which a
  // check of the low byte alone would let pass.
  const struct {
    const char* name;
    int offset;
    uint8_t value;
  } cases[] = {
      {"magic", 0, 0x00}, {"size", 4, 0x21}, {"size high byte", 7, 0x01},
      {"kind 0", 8, 0x00}, {"kind 3", 8, 0x03},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Encoded afresh for each row, or the damage of earlier rows would add up and hide which byte
    // was refused.
    ipc::FrameBytes b = ipc::EncodeFrame({ipc::FrameKind::kReply, 0x52D, 0, 0});
    b[c.offset] = c.value;
    EXPECT_FALSE(ipc::DecodeFrame(b));
  }
}

// ---- endpoints -----------------------------------------------------------------------

class EndpointTest : public RuntimeDirTest {};

TEST_F(EndpointTest, RefusesPlacesOtherUsersCouldReach) {
  const fs::path open = runtime_ / "open";
  fs::create_directory(open);
  // chmod sets the exact mode; the mode a new directory gets depends on the umask of whoever runs
  // the test.
  chmod(open.c_str(), 0755);
  const fs::path openFolder = runtime_ / "openfolder";
  fs::create_directories(openFolder / "torvane-ptz");
  chmod((openFolder / "torvane-ptz").c_str(), 0770);
  const fs::path file = runtime_ / "file";
  std::ofstream(file).put('x');
  // The runtime pointers borrow from the paths above, which therefore have to outlive the loop. A
  // name of 120 characters can't fit sun_path, which holds 108 bytes on Linux, whatever directory
  // comes before it.
  const struct {
    const char* name;
    const char* runtime;  // nullptr: unset
    std::string endpoint;
  } cases[] = {
      {"unset", nullptr, "w"},
      {"relative", "run/user", "w"},
      {"missing", "/nonexistent/torvane", "w"},
      {"group and others may enter", open.c_str(), "w"},
      {"endpoint folder open to the group", openFolder.c_str(), "w"},
      {"not a directory", file.c_str(), "w"},
      {"name with a slash", runtime_.c_str(), "../w"},
      {"name too long for a socket address", runtime_.c_str(), std::string(120, 'n')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The environment belongs to the whole process, so each row sets or clears the variable itself
    // and nothing of the row before it remains.
    if (c.runtime) setenv("XDG_RUNTIME_DIR", c.runtime, 1);
    else unsetenv("XDG_RUNTIME_DIR");
    const ipc::EndpointPath e = ipc::ResolveEndpoint(c.endpoint, true);
    // A refusal has two marks: an empty path and a text that says why.
    EXPECT_TRUE(e.path.empty()) << e.path;
    EXPECT_FALSE(e.error.empty());
    ipc::PollLoop loop;
    ipc::Server server(loop, [](const ipc::Frame&) { return 0; });
    // Server and client are asked separately from the resolver, as each must refuse by itself. The
    // client gives kNoRuntimeDir for every row, also for the two where the name is at fault and
    // not the directory.
    EXPECT_FALSE(server.Listen(c.endpoint));
    EXPECT_EQ(ipc::SendMessage(c.endpoint, 1, 0, 0, 1000).status, ipc::SendStatus::kNoRuntimeDir);
  }
  // Nothing was put anywhere on the way.
  EXPECT_FALSE(fs::exists(open / "torvane-ptz"));
}

TEST_F(EndpointTest, SocketIsOwnerOnlyInAPrivateFolder) {
  // The window needs no handler here, since no message is sent to it.
  ServedWindow window(std::string(ipc::kStationTitle), nullptr);
  ASSERT_TRUE(window.listening()) << window.error();
  const fs::path folder = runtime_ / "torvane-ptz";
  const fs::path socketPath = folder / "Torvane PTZ Identity Camera";
  struct stat st {};
  // lstat doesn't follow links, so a symbolic link in place of the folder or the socket would fail
  // the type checks instead of passing for its target.
  ASSERT_EQ(lstat(folder.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, geteuid());
  ASSERT_EQ(lstat(socketPath.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_uid, geteuid());
}

TEST_F(EndpointTest, AnotherUserCannotConnect) {
  // Only a privileged process can switch to a foreign user id, so the test is skipped for ordinary
  // users.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  ServedWindow window("w", nullptr);
  ASSERT_TRUE(window.listening()) << window.error();
  // Worked out before the fork: the child has only the forking thread, so it should keep to plain
  // system calls and leave alone anything that may need a lock another thread held.
  const std::string path = ipc::ResolveEndpoint("w", false).path;
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first, because after giving up the user id the process may no longer change
    // its group.
    if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(10);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int rc = connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr));
    // _exit ends the child without running the test program's own cleanup a second time. Only
    // EACCES counts as success; a connection refused for another reason would prove nothing about
    // permissions.
    _exit(rc == 0 ? 11 : errno == EACCES ? 0 : 12);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 setuid failed, 11 connected, 12 other error";
  EXPECT_TRUE(window.Received().empty());
}

// ---- messages and replies ----------------------------------------------------------

class MessageTest : public RuntimeDirTest {};

TEST_F(MessageTest, ReplyCarriesTheHandlersResult) {
  // The sum takes in all three fields, so a field lost or cut on the way changes the result.
  // wParam needs 40 bits: 1224 + 1099511627520 + 5 = 1099511628749, which a 32-bit step could not
  // carry.
  ServedWindow window("w", [](const ipc::Frame& f) {
    return static_cast<int64_t>(f.message) + static_cast<int64_t>(f.wParam) + f.lParam;
  });
  ASSERT_TRUE(window.listening()) << window.error();
  const ipc::SendResult r = ipc::SendMessage("w", 0x4C8, 0xFFFFFFFF00ull, 5, 5000);
  EXPECT_EQ(r.status, ipc::SendStatus::kReplied);
  EXPECT_EQ(r.result, 0x4C8 + 0xFFFFFFFF00ll + 5);
  const auto got = window.Received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].message, 0x4C8u);
  EXPECT_EQ(got[0].wParam, 0xFFFFFFFF00ull);
  EXPECT_EQ(got[0].lParam, 5);
}

TEST_F(MessageTest, SeveralFramesOnOneConnectionAreAnsweredInOrder) {
  ServedWindow window("w", [](const ipc::Frame& f) { return static_cast<int64_t>(f.message) * 2; });
  ASSERT_TRUE(window.listening());
  const int fd = RawConnect("w");
  ASSERT_GE(fd, 0);
  // All three frames are sent before any reply is read, so the window may find several of them
  // waiting in one read and must split them itself.
  for (uint32_t m : {1u, 2u, 3u}) {
    const ipc::FrameBytes b = ipc::EncodeFrame({ipc::FrameKind::kMessage, m, 0, 0});
    ASSERT_EQ(write(fd, b.data(), b.size()), 32);
  }
  for (uint32_t m : {1u, 2u, 3u}) {
    ipc::FrameBytes reply{};
    size_t got = 0;
    // A stream keeps no frame borders, so a reply may come in pieces. Reading goes on until 32
    // bytes are there; 0 (hung up) or -1 (error) fails the test.
    while (got < reply.size()) {
      const ssize_t n = read(fd, reply.data() + got, reply.size() - got);
      ASSERT_GT(n, 0);
      got += static_cast<size_t>(n);
    }
    const auto f = ipc::DecodeFrame(reply);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->kind, ipc::FrameKind::kReply);
    // A reply repeats the number of the message it answers and carries the handler's result in
    // lParam: message 3 comes back as 3 with 6.
    EXPECT_EQ(f->message, m);
    EXPECT_EQ(f->lParam, m * 2);
  }
  close(fd);
}

TEST_F(MessageTest, NoWindowFailsAtOnce) {
  const int64_t start = NowMs();
  EXPECT_EQ(ipc::SendMessage("nobody", ipc::kMsgStationClosed, 0, 0, 5000).status,
            ipc::SendStatus::kNoWindow);
  // The limit lies far below the 5000 ms allowed for the send, so a missing window has to be
  // noticed from the failed connect and not by waiting.
  EXPECT_LT(NowMs() - start, 1000);
  EXPECT_EQ(ipc::Probe("nobody"), ipc::Presence::kAbsent);
}

TEST_F(MessageTest, AWindowThatNeverAnswersCostsTheTimeoutOnly) {
  // Listening, but nobody accepts or reads: connect and send succeed, no reply comes.
  const std::string path = ipc::ResolveEndpoint("hung", true).path;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)), 0);
  // The kernel completes a connect into the listen queue without an accept, which is what lets the
  // sender get as far as waiting for a reply.
  ASSERT_EQ(listen(fd, 1), 0);
  const int64_t start = NowMs();
  EXPECT_EQ(ipc::SendMessage("hung", ipc::kMsgStationClosed, 0, 0, 300).status,
            ipc::SendStatus::kTimeout);
  const int64_t took = NowMs() - start;
  // The lower bound leaves 10 ms for rounding below the 300 asked for; the upper one is wide
  // enough for a busy machine.
  EXPECT_GE(took, 290);
  EXPECT_LT(took, 3000);
  close(fd);
}

TEST_F(MessageTest, StaleSocketIsDetectedAndReplaced) {
  const std::string path = ipc::ResolveEndpoint("w", true).path;
  {
    // A program that ended without removing its socket.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)), 0);
    // Closing a bound socket leaves its file in place, and as nobody listens on it, a connect is
    // refused.
    close(fd);
  }
  // Probe tells a leftover file (kStale) from no file at all (kAbsent), while a sender gets
  // kNoWindow for both.
  EXPECT_EQ(ipc::Probe("w"), ipc::Presence::kStale);
  EXPECT_EQ(ipc::SendMessage("w", 1, 0, 0, 1000).status, ipc::SendStatus::kNoWindow);
  // bind fails as long as the path exists, so the window can only listen here once the old file is
  // out of the way.
  ServedWindow window("w", [](const ipc::Frame&) { return 7; });
  ASSERT_TRUE(window.listening()) << window.error();
  EXPECT_EQ(ipc::Probe("w"), ipc::Presence::kLive);
  EXPECT_EQ(ipc::SendMessage("w", 1, 0, 0, 5000).result, 7);
}

TEST_F(MessageTest, ALiveWindowIsNotTakenOver) {
  ServedWindow first("w", [](const ipc::Frame&) { return 1; });
  ASSERT_TRUE(first.listening());
  {
    // The inner block ends the second window before the send below, so the check covers its
    // destructor too. The answer, 1 or 2, tells which window served it.
    ServedWindow second("w", [](const ipc::Frame&) { return 2; });
    EXPECT_FALSE(second.listening());
    EXPECT_NE(second.error().find("already in use"), std::string::npos) << second.error();
  }
  // The refused one left the first one's socket alone.
  EXPECT_EQ(ipc::SendMessage("w", 1, 0, 0, 5000).result, 1);
}

TEST_F(MessageTest, ClosedWindowRemovesItsSocket) {
  { ServedWindow window("w", nullptr); }
  // The destructor has returned by now, so the removal has to be finished by then and not merely
  // under way.
  EXPECT_FALSE(fs::exists(runtime_ / "torvane-ptz" / "w"));
  EXPECT_EQ(ipc::Probe("w"), ipc::Presence::kAbsent);
}

// ---- peers that misbehave ----------------------------------------------------------

class BadPeerTest : public RuntimeDirTest {};

std::vector<uint8_t> Bytes(const ipc::FrameBytes& b) { return {b.begin(), b.end()}; }

TEST_F(BadPeerTest, ForeignBytesDropTheConnectionAndTheWindowGoesOn) {
  ipc::FrameBytes huge = ipc::EncodeFrame({ipc::FrameKind::kMessage, ipc::kMsgShow, 0, 0});
  // The size field becomes 0x7FFFFFFF, low byte first.
  huge[4] = 0xFF, huge[5] = 0xFF, huge[6] = 0xFF, huge[7] = 0x7F;  // announces 2 GB
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"garbage", std::vector<uint8_t>(64, 0xAB)},
      {"huge frame header", std::vector<uint8_t>(huge.begin(), huge.begin() + 8)},
      {"huge frame with body", [&] {
         std::vector<uint8_t> v(huge.begin(), huge.end());
         v.resize(4096, 0x55);
         return v;
       }()},
      {"a reply sent as a message", Bytes(ipc::EncodeFrame({ipc::FrameKind::kReply, 1, 0, 0}))},
      {"a text line", {'s', 'h', 'o', 'w', '\n', 0, 0, 0}},
  };
  ServedWindow window("w", [](const ipc::Frame&) { return 9; });
  ASSERT_TRUE(window.listening());
  int dropped = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int fd = RawConnect("w");
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, c.bytes.data(), c.bytes.size()), static_cast<ssize_t>(c.bytes.size()));
    // The window hangs up without answering.
    uint8_t reply[32];
    ssize_t n = 0;
    do n = read(fd, reply, sizeof reply);
    while (n < 0 && errno == EINTR);
    // Both endings count as a hang-up: 0 is an orderly close, and ECONNRESET comes when the window
    // closes with bytes of ours still unread.
    EXPECT_TRUE(n == 0 || (n < 0 && errno == ECONNRESET)) << n;
    close(fd);
    // The count is raised on the window's thread and may trail the hang-up, so it is waited for.
    // It must grow by exactly one per bad connection.
    EXPECT_TRUE(WaitUntil([&] { return window.Dropped() == dropped + 1; }));
    dropped = window.Dropped();
    EXPECT_EQ(ipc::SendMessage("w", 1, 0, 0, 5000).result, 9);
  }
  // No foreign bytes reached the handler.
  for (const ipc::Frame& f : window.Received()) EXPECT_EQ(f.message, 1u);
}

TEST_F(BadPeerTest, APeerThatNeverReadsIsDropped) {
  ServedWindow window("w", [](const ipc::Frame&) { return 3; });
  ASSERT_TRUE(window.listening());
  const int fd = RawConnect("w");
  ASSERT_GE(fd, 0);
  // Without this a send into a full buffer would block, and the loop could no longer look at its
  // deadline.
  fcntl(fd, F_SETFL, O_NONBLOCK);
  const ipc::FrameBytes b = ipc::EncodeFrame({ipc::FrameKind::kMessage, 2, 0, 0});
  // Keep sending, never read: the replies pile up until the window gives up on us.
  bool reset = false;
  const int64_t end = NowMs() + 20000;
  while (!reset && NowMs() < end) {
    // MSG_NOSIGNAL turns a send to a closed peer into EPIPE; otherwise SIGPIPE would end the whole
    // test program.
    const ssize_t n = send(fd, b.data(), b.size(), MSG_NOSIGNAL);
    if (n < 0 && (errno == EPIPE || errno == ECONNRESET)) reset = true;
    else if (n < 0 && errno == EAGAIN) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (window.Dropped() > 0) reset = true;
  }
  close(fd);
  EXPECT_TRUE(reset);
  EXPECT_TRUE(WaitUntil([&] { return window.Dropped() == 1; }));
  EXPECT_EQ(ipc::SendMessage("w", 1, 0, 0, 5000).result, 3);
}

TEST_F(BadPeerTest, IdleConnectionsCannotCrowdOutAHost) {
  ServedWindow window("w", [](const ipc::Frame&) { return 4; });
  ASSERT_TRUE(window.listening());
  std::vector<int> idle;
  // Eight more connections than the window may hold, none of which sends a byte.
  for (int i = 0; i < ipc::Server::kMaxConnections + 8; ++i) {
    const int fd = RawConnect("w");
    ASSERT_GE(fd, 0);
    idle.push_back(fd);
  }
  EXPECT_TRUE(WaitUntil([&] { return window.Connections() == ipc::Server::kMaxConnections; }));
  // The idle ones are still open on this side, so an answer means that the window made room for
  // the newcomer, and the next check that it did so within its limit.
  EXPECT_EQ(ipc::SendMessage("w", 1, 0, 0, 5000).result, 4);
  EXPECT_LE(window.Connections(), ipc::Server::kMaxConnections);
  for (int fd : idle) close(fd);
}

}  // namespace
