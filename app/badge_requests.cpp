/*
 * Decides whether a badge call may go ahead, starts it at the desk and holds its reply until the
 * desk reports the end. A reply held in capture_ or frame_ makes the service busy, so at most one
 * of the two is filled at a time. Each ending moves the reply out and empties the slot before
 * calling it, so a reply that calls back in does not find its own old entry.
 */
#include "app/badge_requests.h"

#include <utility>

#include "capture/output.h"

namespace app {
namespace {

BusReply Error(const char* name, std::string text) { return {BusError{name, std::move(text)}, {}}; }

constexpr char kBusyText[] =
    "A photograph or a framing is already under way at the station; try again when it has ended.";
constexpr char kNoCameraText[] = "No picture from the camera: check that it is plugged in and switched on.";

}  // namespace

bool ValidSubject(std::string_view subject) {
  // The length counts bytes. Letters outside ASCII fail the loop below, since their bytes lie
  // outside its ranges, and so does a slash.
  if (subject.empty() || subject.size() > 64 || subject.front() == '.') return false;
  for (const char c : subject) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string SubjectPath(const settings::SettingsRecord& record, std::string_view subject, bool forHost) {
  const bool jpg = record.Capture_Type != capture::kCaptureBmp;
  // Whatever is neither kCaptureBmp nor kCaptureJpg counts as the clipboard, and its file name
  // ends in .jpg.
  const bool clipboard = jpg && record.Capture_Type != capture::kCaptureJpg;
  std::string folder = record.Path;
  if (record.Save_File_Type != 1) {
    // With a fixed name the folder is the part up to its last slash: "/a/b.jpg" gives "/a/". A
    // name without a slash leaves record.Path in force.
    const size_t slash = record.JPG_File_Name.find_last_of('/');
    if (slash != std::string::npos) folder = record.JPG_File_Name.substr(0, slash + 1);
  }
  // A station never set up for files keeps its photographs on the clipboard only.
  if (clipboard && (!forHost || folder.empty())) return {};
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + std::string(subject) + (jpg ? ".jpg" : ".BMP");
}

bool BadgeRequests::Refused(std::string_view subject, const ReplyTo& reply) {
  // The subject is checked first, then busy, then the camera, so a bad name is told even while the
  // station is busy. True means the reply has already been used.
  if (!ValidSubject(subject)) {
    reply(Error(kBadSubject,
                "The subject must be 1 to 64 letters, digits, '-', '_' or '.', not starting with '.'; it names "
                "the photograph's file."));
    return true;
  }
  if (Busy()) reply(Error(kBusy, kBusyText));
  else if (!desk_.Live()) reply(Error(kNoCamera, kNoCameraText));
  else return false;
  return true;
}

void BadgeRequests::Capture(std::string_view subject, ReplyTo reply) {
  if (Refused(subject, reply)) return;
  // Stored before the desk is asked, so an end reported during that call would still find its
  // reply.
  capture_ = std::move(reply);
  subject_ = std::string(subject);
  ready_ = false;
  desk_.TakePhotograph(SubjectPath(desk_.Record(), subject, desk_.WindowHostRegistered()));
}

void BadgeRequests::CaptureWhenReady(std::string_view subject, uint32_t timeoutMs, ReplyTo reply) {
  if (Refused(subject, reply)) return;
  capture_ = std::move(reply);
  subject_ = std::string(subject);
  ready_ = true;
  // True leaves the reply waiting for CaptureEnded or ReadyEnded. On false it is taken back and
  // answered here, which also frees the service for the next call.
  if (desk_.CaptureWhenReady(SubjectPath(desk_.Record(), subject, desk_.WindowHostRegistered()), timeoutMs)) return;
  ReplyTo r = std::move(*capture_);
  capture_.reset();
  ready_ = false;
  // Showing the window may be what found the camera gone.
  r(desk_.Live() ? Error(kBusy, kBusyText) : Error(kNoCamera, kNoCameraText));
}

void BadgeRequests::ReadyEnded(const capture::ReadyEnd& end) {
  using R = capture::ReadyEnd::Result;
  // A wait that ends by taking the photograph keeps its reply for CaptureEnded. The ready_ test
  // keeps the end of a desk wait from answering a plain Capture call.
  if (!capture_ || !ready_ || end.result == R::kTake) return;
  ReplyTo reply = std::move(*capture_);
  capture_.reset();
  ready_ = false;
  if (end.result == R::kNoCamera) return reply(Error(kNoCamera, kNoCameraText));
  if (end.result == R::kStopped) {
    reply(Error(kCancelled, "The wait for the subject was stopped at the station; no photograph was taken."));
    return;
  }
  std::string names;
  // The comma is left out while names is empty, so "a" and "b" give "a, b".
  for (const std::string& n : end.keptFailing) names += (names.empty() ? "" : ", ") + n;
  reply(Error(kNotReady, "The subject was not ready in time; nothing was written. Kept failing: " + names));
}

void BadgeRequests::Frame(ReplyTo reply) {
  if (Busy()) return reply(Error(kBusy, kBusyText));
  if (!desk_.Live()) return reply(Error(kNoCamera, kNoCameraText));
  frame_ = std::move(reply);
  // On true FramingEnded answers later; on false no framing was started, so the reply is given
  // here.
  if (desk_.FrameFace()) return;
  ReplyTo r = std::move(*frame_);
  frame_.reset();
  // Showing the window may be what found the camera gone.
  if (!desk_.Live()) return r(Error(kNoCamera, kNoCameraText));
  r(Error(kCannotFrame, "This camera cannot be framed: it has no measured pan, tilt and zoom moves."));
}

std::optional<Delivery> BadgeRequests::CaptureEnded(const capture::CaptureEnd& end) {
  using R = capture::CaptureEnd::Result;
  std::optional<Delivery> delivered;
  // Built before capture_ is emptied, because subject_ keeps its last value after a call ends.
  // Without the test, a photograph taken at the desk would carry the previous caller's subject.
  if (end.result == R::kDelivered) delivered = Delivery{end.path, capture_ ? subject_ : std::string(), end.report};
  if (!capture_) return delivered;
  ReplyTo reply = std::move(*capture_);
  capture_.reset();
  ready_ = false;
  switch (end.result) {
    case R::kDelivered:
      reply({std::nullopt, {end.path, end.report}});
      break;
    case R::kCancelled:
      reply(Error(kCancelled, "The photograph was not kept (\"Don't Save\" at the station)."));
      break;
    case R::kNoPicture:
      reply(Error(kNoCamera, end.why.empty() ? kNoCameraText : end.why));
      break;
    case R::kNotSaved:
      reply(Error(kNotSaved, end.why.empty() ? "The photograph could not be saved." : end.why));
      break;
  }
  return delivered;
}

void BadgeRequests::FramingEnded(framing::Outcome outcome) {
  if (!frame_) return;
  ReplyTo reply = std::move(*frame_);
  frame_.reset();
  // Each outcome goes back as a value, not as an error; the caller reads from the text how the
  // framing went.
  reply({std::nullopt, {std::string(framing::OutcomeText(outcome))}});
}

void BadgeRequests::Closing() {
  if (capture_) {
    ReplyTo reply = std::move(*capture_);
    capture_.reset();
    ready_ = false;
    reply(Error(kCancelled, "The station closed before the photograph was kept."));
  }
  if (frame_) {
    ReplyTo reply = std::move(*frame_);
    frame_.reset();
    reply(Error(kCancelled, "The station closed during the framing."));
  }
}

}  // namespace app
