// Misbehaving peers on the station's window socket, with the frame timer
// running for real: the preview goes on reading frames and a well-behaved
// host is still answered.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <string>

#include "app/host_link.h"
#include "platform/ipc/client.h"
#include "platform/ipc/endpoint.h"
#include "platform/ipc/frame.h"
#include "platform/ipc/messages.h"
#include "tests/app/child_process.h"
#include "tests/app/station_fixture.h"

namespace {

using testing_support::FakeRequest;

// Raw sockets are connected to the station's endpoint and sent bad or unread traffic, while the
// test turns the Qt event loop by hand and counts frame reads in the fake device's log. The frame
// timer advances only while those events are processed, so any wait in the test has to go through
// RunEventsFor. Peers stay open until TearDown, so the station has to cope with all of them at
// once.
int ConnectTo(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  return fd;
}

void RunEventsFor(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class BadPeerTest : public station_test::StationTest {
 protected:
  // The runtime directory is made before the station and released after it, so it outlasts the
  // link and its socket. One queued frame is enough, as the device repeats it.
  void SetUp() override {
    runtime_ = std::make_unique<test_process::PrivateRuntimeDir>();
    StationTest::SetUp();
    HealthyCamera();
    device_->QueueFrame(station_test::TestFrame(1));
    device_->SetRepeatLastFrame(true);
    Start();
  }
  // The link goes before the base class tears down, because it was built on the dialog held there.
  void TearDown() override {
    for (int fd : peers_) close(fd);
    link_.reset();
    StationTest::TearDown();
    runtime_.reset();
  }
  // Counts every read since the start, so progress is the difference between two calls.
  int FrameReads() const {
    int n = 0;
    for (const FakeRequest& r : device_->Log()) n += r.kind == FakeRequest::kRead;
    return n;
  }
  int Peer(const std::string& path) {
    const int fd = ConnectTo(path);
    if (fd >= 0) peers_.push_back(fd);
    return fd;
  }

  std::unique_ptr<test_process::PrivateRuntimeDir> runtime_;
  std::unique_ptr<app::HostLink> link_;
  std::vector<int> peers_;
};

TEST_F(BadPeerTest, PreviewAndHostsGoOnWhilePeersMisbehave) {
  link_ = std::make_unique<app::HostLink>(*dlg_);
  ASSERT_TRUE(link_->Listen()) << link_->error();
  const std::string path = ipc::ResolveEndpoint(ipc::kStationTitle, false).path;
  ASSERT_FALSE(path.empty());

  RunEventsFor(300);
  const int before = FrameReads();
  ASSERT_GT(before, 0) << "the frame timer runs";

  // Garbage, a header announcing a huge frame, and a peer that floods valid
  // messages but never reads a reply.
  const int garbage = Peer(path);
  ASSERT_GE(garbage, 0);
  const char text[] = "GET / HTTP/1.1\r\nHost: station\r\n\r\nand some more bytes";
  ASSERT_GT(write(garbage, text, sizeof text), 0);
  const int huge = Peer(path);
  ASSERT_GE(huge, 0);
  // A valid empty frame has the four bytes at offset 4 overwritten with 1 << 30, and only its
  // first 8 bytes are sent; the announced rest never comes.
  ipc::FrameBytes header = ipc::EncodeFrame({});
  const uint32_t hugeSize = 1u << 30;
  std::memcpy(header.data() + 4, &hugeSize, 4);
  ASSERT_GT(write(huge, header.data(), 8), 0);
  const int silent = Peer(path);
  ASSERT_GE(silent, 0);
  const ipc::FrameBytes ping = ipc::EncodeFrame({ipc::FrameKind::kMessage, 0, 0, 0});
  for (int i = 0; i < 4096; ++i) {
    // MSG_DONTWAIT ends the loop once the socket buffer is full, where a blocking send could stall
    // the thread that runs the station's events. MSG_NOSIGNAL turns a closed connection into an
    // error instead of SIGPIPE.
    if (send(silent, ping.data(), ping.size(), MSG_DONTWAIT | MSG_NOSIGNAL) <= 0) break;
  }

  RunEventsFor(600);
  EXPECT_GE(FrameReads(), before + 5) << "the preview keeps reading frames";

  // The call waits for its reply, so it runs on another thread while this one keeps processing
  // events.
  auto reply = std::async(std::launch::async, [] {
    return ipc::SendMessage(ipc::kStationTitle, 0, 0, 0, 10000).status;
  });
  while (reply.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) RunEventsFor(10);
  EXPECT_EQ(reply.get(), ipc::SendStatus::kReplied);
}

}  // namespace
