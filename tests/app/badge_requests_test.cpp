/*
 * Checks how a badge program's calls become work at the station and one reply each, with a
 * scripted desk in place of the main window. A call is either refused on the spot or handed to
 * FakeDesk with its reply kept waiting. The test then plays the station's part by calling
 * CaptureEnded, FramingEnded, ReadyEnded or Closing, and reads what Replies collected. While one
 * call waits a new capture is told Busy, so an end needs nothing to say which call it belongs to.
 * The subject tests need no desk: they check the naming rules as plain functions.
 */
#include "app/badge_requests.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using app::BadgeRequests;
using app::BusReply;
using capture::CaptureEnd;
using Result = capture::CaptureEnd::Result;

// A desk whose answers are set by the test and which records what it was asked. It does not turn
// busy on by itself when a photograph starts, so an Error.Busy with busy still false comes from a
// call the requests hold waiting.
class FakeDesk : public app::BadgeDesk {
 public:
  bool live = true, busy = false, canFrame = true;
  settings::SettingsRecord record;
  std::vector<std::string> photographs;  // the paths asked for
  int framings = 0;
  std::function<void()> duringCapture;  // a photograph that ends before TakePhotograph returns

  bool Live() const override { return live; }
  bool CaptureBusy() const override { return busy; }
  const settings::SettingsRecord& Record() const override { return record; }
  void TakePhotograph(const std::string& namedPath) override {
    photographs.push_back(namedPath);
    if (duringCapture) duringCapture();
  }
  bool FrameFace() override {
    ++framings;
    // Live drops before the refusal is returned, so a caller that asks Live() again afterwards can
    // tell a lost camera from a framing that cannot start.
    if (lostOnShow) live = false;
    return canFrame && live;
  }
  bool lostOnShow = false;  // showing the window finds the camera gone
  bool CaptureWhenReady(const std::string& namedPath, int64_t timeoutMs) override {
    // Path and timeout are recorded even when the wait is then refused.
    readyPaths.push_back(namedPath);
    readyTimeouts.push_back(timeoutMs);
    if (lostOnShow) live = false;
    return canWait && live;
  }
  // False while live stays true stands for a wait that cannot start, which the caller hears as
  // Error.Busy.
  bool canWait = true;
  std::vector<std::string> readyPaths;
  std::vector<int64_t> readyTimeouts;
};

// The replies a call got, as "Error.Name" or its values joined by '|'.
struct Replies {
  // Tests compare the whole vector, so a second reply to the same call fails them as surely as a
  // wrong one.
  std::vector<std::string> got;
  app::ReplyTo To() {
    // The callback holds a pointer to this object, which must therefore still exist when a waiting
    // call is answered.
    return [this](const BusReply& r) {
      if (r.error) {
        got.push_back("Error." + r.error->name);
        // Some ends carry no reason, such as the cancelled one below, so the requests have to
        // supply a message of their own.
        EXPECT_FALSE(r.error->text.empty()) << r.error->name << " without a message";
        return;
      }
      std::string joined;
      // The separator goes before each value but the first: a path and a report give
      // "/p/E-1.jpg|{...}", and an empty path still shows as a leading "|".
      for (size_t i = 0; i < r.values.size(); ++i) joined += (i ? "|" : "") + r.values[i];
      got.push_back(joined);
    };
  }
};

// Builds the end of a photograph. The report is filled in for a delivered one alone, so the
// expected replies can spell it out.
CaptureEnd End(Result result, std::string path = {}, std::string why = {}) {
  CaptureEnd e;
  e.result = result;
  e.path = std::move(path);
  e.report = result == Result::kDelivered ? "{\"pass\": true}" : "";
  e.why = std::move(why);
  return e;
}

TEST(BadgeSubject, OnlyPlainFileNamesOfUpTo64Characters) {
  const struct {
    // A std::string, not a C string, so that the row with a NUL inside keeps its three bytes. Cut
    // at the NUL it would be "a", which is a valid name.
    std::string subject;
    bool valid;
  } rows[] = {
      {"E-1042", true},          {"a.b_c-9", true},     {"x", true},          {std::string(64, 'a'), true},
      {std::string(65, 'a'), false}, {"", false},       {".hidden", false},   {"..", false},
      {"../x", false},           {"a/b", false},        {"/etc/passwd", false}, {"a\\b", false},
      {"a b", false},            {"caf\xc3\xa9", false}, {"x\n", false},       {std::string("a\0b", 3), false},
  };
  for (const auto& r : rows) EXPECT_EQ(app::ValidSubject(r.subject), r.valid) << "\"" << r.subject << "\"";
}

// Save_File_Type 1 takes the folder from Path. With 0 it is the folder of the fixed name, or Path
// if that name has none: "photo" with "/p/" and type 2 gives "/p/E-1.BMP". Type 2 ends in .BMP,
// the others here in .jpg, and an empty result means there is no folder to write to.
TEST(BadgeSubject, ThePhotographGoesToTheFolderOfTheFileSettings) {
  const struct {
    const char* name;
    int captureType, saveFileType;
    const char* path;
    const char* fixedName;
    const char* want;
  } rows[] = {
      {"JPG, names typed into a folder", 1, 1, "/home/desk/Pictures/", "/x/badge.jpg", "/home/desk/Pictures/E-1.jpg"},
      {"the folder without its slash", 1, 1, "/home/desk/Pictures", "/x/badge.jpg", "/home/desk/Pictures/E-1.jpg"},
      {"BMP", 2, 1, "/p/", "/x/badge.jpg", "/p/E-1.BMP"},
      {"the fixed name's folder", 1, 0, "/p/", "/srv/badges/photo.jpg", "/srv/badges/E-1.jpg"},
      {"a fixed name with no folder", 2, 0, "/p/", "photo", "/p/E-1.BMP"},
      {"the clipboard, names typed", 0, 1, "/p/", "/x/badge.jpg", "/p/E-1.jpg"},
      {"the clipboard, a fixed BMP name", 0, 0, "/p/", "/srv/badges/photo.BMP", "/srv/badges/E-1.jpg"},
      {"the clipboard, no folder anywhere", 0, 0, "", "Torvane PTZ Identity Camera", ""},
      {"the clipboard, names typed into no folder", 0, 1, "", "/x/badge.jpg", ""},
  };
  for (const auto& r : rows) {
    settings::SettingsRecord record;
    record.Capture_Type = r.captureType;
    record.Save_File_Type = r.saveFileType;
    record.Path = r.path;
    record.JPG_File_Name = r.fixedName;
    EXPECT_EQ(app::SubjectPath(record, "E-1"), r.want) << r.name;
    // Without a window-message host the clipboard keeps it alone.
    if (r.captureType == 0) {
      // The same record with the last argument left out gave "/p/E-1.jpg" in the row with names
      // typed into "/p/".
      EXPECT_EQ(app::SubjectPath(record, "E-1", false), "") << r.name;
    }
  }
}

// Each row breaks one condition only, so the order in which the conditions are tested is not fixed
// here.
TEST(BadgeRequests, ACaptureIsRefusedUntilTheStationCanTakeIt) {
  const struct {
    const char* name;
    std::string subject;
    bool live, busy;
    const char* error;
  } rows[] = {
      {"a path for a subject", "../x", true, false, "Error.BadSubject"},
      {"an empty subject", "", true, false, "Error.BadSubject"},
      {"a review under way", "E-1", true, true, "Error.Busy"},
      {"the camera unplugged", "E-1", false, false, "Error.NoCamera"},
  };
  for (const auto& r : rows) {
    FakeDesk desk;
    desk.live = r.live;
    desk.busy = r.busy;
    BadgeRequests requests(desk);
    Replies replies;
    requests.Capture(r.subject, replies.To());
    EXPECT_EQ(replies.got, std::vector<std::string>{r.error}) << r.name;
    EXPECT_TRUE(desk.photographs.empty()) << r.name << ": a photograph was taken";
  }
}

// One BadgeRequests serves all the rows, so each row also shows that the end before it cleared the
// waiting call. Otherwise the next first call would collect Error.Busy.
TEST(BadgeRequests, EachCaptureGetsTheEndOfItsOwnPhotograph) {
  FakeDesk desk;
  desk.record.Capture_Type = 1;
  desk.record.Save_File_Type = 1;
  desk.record.Path = "/p/";
  BadgeRequests requests(desk);
  const struct {
    const char* name;
    CaptureEnd end;
    const char* reply;
  } rows[] = {
      {"delivered", End(Result::kDelivered, "/p/E-1.jpg"), "/p/E-1.jpg|{\"pass\": true}"},
      {"Don't Save", End(Result::kCancelled), "Error.Cancelled"},
      {"a full disk", End(Result::kNotSaved, {}, "Error in JPG file save: /p/E-1.jpg"), "Error.NotSaved"},
      {"no frame came", End(Result::kNoPicture, {}, "No picture from the camera. Nothing was saved."),
       "Error.NoCamera"},
  };
  for (const auto& r : rows) {
    Replies first, second;
    requests.Capture("E-1", first.To());
    // The list grows by one path per row, hence the last entry.
    ASSERT_EQ(desk.photographs.back(), "/p/E-1.jpg") << r.name;
    requests.Capture("E-2", second.To());
    EXPECT_EQ(second.got, std::vector<std::string>{"Error.Busy"}) << r.name << ": a second call while one waits";
    // The end answers the caller and also returns what to announce, which exists only for a
    // delivered photograph.
    const std::optional<app::Delivery> delivery = requests.CaptureEnded(r.end);
    EXPECT_EQ(first.got, std::vector<std::string>{r.reply}) << r.name;
    EXPECT_EQ(delivery.has_value(), r.end.result == Result::kDelivered) << r.name;
    if (delivery) {
      EXPECT_EQ(delivery->subject, "E-1");
    }
  }
  // A photograph taken at the desk: announced with no subject, nobody replied to.
  const std::optional<app::Delivery> desk_photo = requests.CaptureEnded(End(Result::kDelivered, "/p/x.JPG"));
  ASSERT_TRUE(desk_photo.has_value());
  EXPECT_EQ(desk_photo->subject, "");
  EXPECT_EQ(desk_photo->path, "/p/x.JPG");
}

TEST(BadgeRequests, APhotographDeliveredBeforeTheCallReturnsIsStillReplied) {
  // Without review the capture delivers inside the button's handler.
  FakeDesk desk;
  BadgeRequests requests(desk);
  // The end arrives while Capture is still running, so the reply has to be stored before the desk
  // is asked for the photograph. Stored afterwards, it would miss its end and wait for good.
  desk.duringCapture = [&] { requests.CaptureEnded(End(Result::kDelivered, "")); };
  Replies replies;
  requests.Capture("E-1", replies.To());
  EXPECT_EQ(replies.got, std::vector<std::string>{"|{\"pass\": true}"}) << "clipboard: the path is empty";
  Replies next;
  // Without the hook the second photograph stays open, so an empty list means accepted and
  // waiting, while a refusal would already have left an error.
  desk.duringCapture = nullptr;
  requests.Capture("E-2", next.To());
  EXPECT_TRUE(next.got.empty()) << "the first call left nothing waiting";
}

TEST(BadgeRequests, FrameRepliesWithTheOutcomeAndClosingCancelsWhatWaits) {
  FakeDesk desk;
  BadgeRequests requests(desk);
  Replies framed;
  requests.Frame(framed.To());
  EXPECT_EQ(desk.framings, 1);
  Replies busy;
  requests.Capture("E-1", busy.To());
  // The desk is not busy; the framing call still waiting is what refuses the capture.
  EXPECT_EQ(busy.got, std::vector<std::string>{"Error.Busy"});
  requests.FramingEnded(framing::Outcome::kFramed);
  EXPECT_EQ(framed.got, std::vector<std::string>{"Framed"});
  requests.FramingEnded(framing::Outcome::kStopped);  // one at the desk: no one waits
  EXPECT_EQ(framed.got.size(), 1u);

  desk.canFrame = false;
  Replies cannot;
  requests.Frame(cannot.To());
  EXPECT_EQ(cannot.got, std::vector<std::string>{"Error.CannotFrame"});
  desk.canFrame = true;
  desk.live = false;
  Replies lost;
  requests.Frame(lost.To());
  EXPECT_EQ(lost.got, std::vector<std::string>{"Error.NoCamera"});
  // Live when asked, but showing the window for the framing found the camera unplugged.
  desk.live = true;
  desk.lostOnShow = true;
  Replies unplugged;
  requests.Frame(unplugged.To());
  EXPECT_EQ(unplugged.got, std::vector<std::string>{"Error.NoCamera"});
  // The fake turned live off by itself, so both flags are put back before the closing checks.
  desk.lostOnShow = false;

  desk.live = true;
  Replies capture, frame;
  requests.Capture("E-1", capture.To());
  // A capture and a framing are not left waiting together, so each is followed by its own Closing.
  requests.Closing();
  requests.Frame(frame.To());
  requests.Closing();
  EXPECT_EQ(capture.got, std::vector<std::string>{"Error.Cancelled"});
  EXPECT_EQ(frame.got, std::vector<std::string>{"Error.Cancelled"});
}

}  // namespace

TEST(BadgeRequests, CaptureWhenReadyEndsWithOneReplyHoweverTheWaitEnds) {
  const struct {
    const char* name;
    // Stands in for the station ending the wait. ReadyEnded with true means the time ran out, with
    // the failing checks named; with false it was stopped. The lost camera has a result of its
    // own.
    std::function<void(BadgeRequests&)> end;
    const char* reply;
  } rows[] = {
      {"ready: the photograph delivered",
       [](BadgeRequests& r) { r.CaptureEnded(End(Result::kDelivered, "/p/E-1.jpg")); }, "/p/E-1.jpg|{\"pass\": true}"},
      {"gave up", [](BadgeRequests& r) { r.ReadyEnded(true, {"pose_yaw"}); }, "Error.NotReady"},
      {"stopped by a key", [](BadgeRequests& r) { r.ReadyEnded(false, {}); }, "Error.Cancelled"},
      {"the camera lost while waiting",
       [](BadgeRequests& r) { r.ReadyEnded(capture::ReadyEnd{capture::ReadyEnd::Result::kNoCamera, {}, {}}); },
       "Error.NoCamera"},
      {"the station closed", [](BadgeRequests& r) { r.Closing(); }, "Error.Cancelled"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    FakeDesk desk;
    desk.record.Capture_Type = 1;
    desk.record.Save_File_Type = 1;
    desk.record.Path = "/p/";
    BadgeRequests requests(desk);
    Replies replies;
    requests.CaptureWhenReady("E-1", 4000, replies.To());
    EXPECT_EQ(desk.readyPaths, std::vector<std::string>{"/p/E-1.jpg"});
    // The timeout reaches the desk unchanged, since the desk does the waiting.
    EXPECT_EQ(desk.readyTimeouts, std::vector<int64_t>{4000});
    EXPECT_TRUE(desk.photographs.empty()) << "the desk waits for the subject itself";
    Replies busy;
    requests.Capture("E-2", busy.To());
    EXPECT_EQ(busy.got, std::vector<std::string>{"Error.Busy"});
    row.end(requests);
    EXPECT_EQ(replies.got, std::vector<std::string>{row.reply});
    // Whatever comes after has no one left to answer.
    requests.ReadyEnded(true, {"eyes_open"});
    requests.Closing();
    EXPECT_EQ(replies.got.size(), 1u);
  }
}

TEST(BadgeRequests, NotReadyNamesTheChecksAndARefusedWaitIsAnswered) {
  FakeDesk desk;
  BadgeRequests requests(desk);
  std::string text;
  // Replies keeps only the error's name, so this callback keeps the message too.
  requests.CaptureWhenReady("E-1", 0, [&](const BusReply& r) { text = r.error ? r.error->name + ": " + r.error->text : ""; });
  requests.ReadyEnded(true, {"pose_yaw", "expression"});
  EXPECT_NE(text.find("NotReady: "), std::string::npos) << text;
  // The failing checks are listed in the order given, joined by a comma and a space.
  EXPECT_NE(text.find("pose_yaw, expression"), std::string::npos) << text;

  const struct {
    const char* name;
    std::string subject;
    bool live, busy, canWait;
    const char* error;
  } rows[] = {
      {"a path", "../x", true, false, true, "Error.BadSubject"},
      {"busy", "E-1", true, true, true, "Error.Busy"},
      {"no camera", "E-1", false, false, true, "Error.NoCamera"},
      {"the wait cannot start (the review is open)", "E-1", true, false, false, "Error.Busy"},
  };
  {
    // Live when asked, but showing the window for the wait found the camera unplugged.
    FakeDesk d;
    // The desk refuses this wait just as it does in the last row of the table, but here Live() has
    // turned false, so the answer is NoCamera instead of Busy.
    d.lostOnShow = true;
    BadgeRequests q(d);
    Replies replies;
    q.CaptureWhenReady("E-1", 1000, replies.To());
    EXPECT_EQ(replies.got, std::vector<std::string>{"Error.NoCamera"});
  }
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    FakeDesk d;
    d.live = r.live;
    d.busy = r.busy;
    d.canWait = r.canWait;
    BadgeRequests q(d);
    Replies replies;
    q.CaptureWhenReady(r.subject, 1000, replies.To());
    EXPECT_EQ(replies.got, std::vector<std::string>{r.error});
    Replies next;
    // Clears whatever caused the refusal, so only a call wrongly left waiting could still make the
    // next capture Busy.
    d.busy = false;
    d.live = true;
    d.canWait = true;
    q.Capture("E-3", next.To());
    EXPECT_TRUE(next.got.empty()) << "nothing was left waiting";
  }
}
