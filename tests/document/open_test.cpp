// Opening a log: header checks, record validity, parsing into histories, dropped channels and
// every message the open can show.
#include "document/ZevSensorLogsDoc.h"
#include "support/LogBuilder.h"
#include "support/RecordingMessageSink.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <future>

namespace zev {
namespace {

using testing::LogBuilder;
using testing::RecordingMessageSink;
using testing::TempFile;
using Icon = IMessageSink::Icon;

// A minimal valid log: channel 0 configured at second 0.
LogBuilder ValidLog() {
  LogBuilder log;
  log.Duration(600).Channels({0}).Configuration(0, 0, testing::OxygenConfiguration());
  return log;
}

struct Opened {
  // The sink is held through a pointer so that its address, which the document keeps, stays the
  // same when an Opened is returned by value. It is declared before the document, so it is
  // destroyed after it.
  std::unique_ptr<RecordingMessageSink> sink = std::make_unique<RecordingMessageSink>();
  std::unique_ptr<CZevSensorLogsDoc> doc;
  // This is the document's own result from OnOpenDocument. Messages and loaded state are checked
  // separately.
  bool ok = false;
  // This keeps the temporary file's path after the file object in Open goes out of scope, so
  // failure messages can be matched against it.
  std::string path;
};

// Open builds a fresh document on the Opened's sink, writes the log to a temporary file and opens
// it once. The outcome and any messages are left for the test to inspect.
Opened Open(const LogBuilder& log) {
  Opened result;
  result.doc = std::make_unique<CZevSensorLogsDoc>(result.sink.get());
  TempFile file = log.WriteTemp();
  result.path = file.path();
  result.ok = result.doc->OnOpenDocument(file.path());
  return result;
}

// Times returns its argument unchanged. Histories are wrapped in it where they are compared with a
// braced vector.
std::vector<int32_t> Times(const std::vector<int32_t>& v) { return v; }

// ---------------------------------------------------------------------------------------------

TEST(OpenLog, ValidLogLoadsWithInitialWindowCursorAndChannel) {
  LogBuilder log;
  // Channel 9's configuration sits at second 5, not 0. It still counts as configured, and no
  // message is shown.
  log.Duration(86'400).Channels({2, 9}).Configuration(2, 0, testing::OxygenConfiguration())
      .Configuration(9, 5, testing::CombustibleConfiguration());
  auto opened = Open(log);
  ASSERT_TRUE(opened.ok);
  const auto& doc = *opened.doc;
  EXPECT_TRUE(opened.sink->messages.empty());
  EXPECT_TRUE(doc.m_bLogLoaded);
  // The current channel is an index into m_nPresentChannels, not a channel number. Index 0 here
  // means channel 2.
  EXPECT_EQ(doc.m_nCurrentChannel, 0);
  EXPECT_EQ(doc.Log().m_nPresentChannelCount, 2);
  EXPECT_EQ(doc.Log().m_nPresentChannels[0], 2);
  EXPECT_EQ(doc.Log().m_nPresentChannels[1], 9);
  // Slots past m_nPresentChannelCount hold -1.
  EXPECT_EQ(doc.Log().m_nPresentChannels[2], -1);
  const int64_t start = CMillisecondTime::FromFieldsUtc(2024, 1, 1).Ms();
  EXPECT_EQ(doc.Log().m_timeRecordStart.Ms(), start);
  EXPECT_EQ(doc.Log().m_timeRecordEnd.Ms(), start + 86'400'000);
  EXPECT_EQ(doc.m_timeDisplayStop.Ms(), start + 86'400'000);
  // The window is 7,200 whole seconds with both ends inclusive, so start is stop minus 7,199 s.
  // For example, 86,400,000 − 7,199,000 gives 79,201,000 ms from the record start.
  EXPECT_EQ(doc.m_timeDisplayStart.Ms(), start + 86'400'000 - 7'199'000);
  EXPECT_EQ(doc.m_nDisplaySeconds, 7'200);
  EXPECT_EQ(doc.m_nZoomIndex, 8);
  // The cursor sits 3,600 s before the end: 86,400 − 3,600 = 82,800. It is in the second half of
  // the window, not at its end.
  EXPECT_EQ(doc.m_nCursorSeconds, 82'800);
  EXPECT_EQ(doc.m_timeCursor.Ms(), start + 82'800'000);
  EXPECT_EQ(doc.GetChannelName(), u"1C");
}

TEST(OpenLog, ShortLogPutsCursorAtSecondFiveAndWindowBeforeTheStart) {
  // With D = 100 s, the 7,200 s window still ends at the record end. Its start therefore falls
  // 100,000 − 7,199,000 = −7,099,000 ms from the start, and the cursor is placed at second 5
  // instead.
  auto opened = Open(ValidLog().Duration(100));
  ASSERT_TRUE(opened.ok);
  const auto& doc = *opened.doc;
  const int64_t start = doc.Log().m_timeRecordStart.Ms();
  EXPECT_EQ(doc.m_nCursorSeconds, 5);
  EXPECT_EQ(doc.m_timeCursor.Ms(), start + 5'000);
  EXPECT_EQ(doc.m_timeDisplayStart.Ms(), start - 7'099'000);
  EXPECT_EQ(doc.m_timeDisplayStop.Ms(), start + 100'000);
  EXPECT_EQ(doc.m_nDisplaySeconds, 7'200);
}

// A path that cannot be found fails before anything is read, so the earlier log and its one
// channel stay loaded.
TEST(OpenLog, MissingFileKeepsThePreviousLog) {
  auto opened = Open(ValidLog());
  ASSERT_TRUE(opened.ok);
  opened.sink->messages.clear();
  EXPECT_FALSE(opened.doc->OnOpenDocument("/nonexistent/dir/log.ZEV"));
  ASSERT_EQ(opened.sink->messages.size(), 1u);
  EXPECT_EQ(opened.sink->messages[0].first, "/nonexistent/dir/log.ZEV was not found.");
  EXPECT_TRUE(opened.doc->m_bLogLoaded);
  EXPECT_EQ(opened.doc->Log().m_nPresentChannelCount, 1);
}

// A directory is refused with one message, and the log already loaded is kept.
TEST(OpenLog, DirectoryIsRefusedWithoutEmptyingTheDocument) {
  auto opened = Open(ValidLog());
  ASSERT_TRUE(opened.ok);
  opened.sink->messages.clear();
  EXPECT_FALSE(opened.doc->OnOpenDocument("/tmp"));
  ASSERT_EQ(opened.sink->messages.size(), 1u);
  EXPECT_TRUE(opened.doc->m_bLogLoaded);
}

TEST(OpenLog, FifoIsRefusedWithoutWaitingForAWriter) {
  auto opened = Open(ValidLog());
  ASSERT_TRUE(opened.ok);
  opened.sink->messages.clear();
  // The FIFO path is a temporary file's name with a suffix, so mkfifo creates a new node and does
  // not find an existing file.
  const std::string fifo = TempFile(".fifo").path() + "-pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The open runs on another thread because an open that waits for a writer would block. The
  // future from std::async with launch::async waits in its destructor, so a blocked open must be
  // released before the test returns.
  auto result = std::async(std::launch::async, [&] { return opened.doc->OnOpenDocument(fifo); });
  if (result.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Release the blocked open so that the test can end.
    const int writer = ::open(fifo.c_str(), O_WRONLY);
    if (writer >= 0) ::close(writer);
    result.wait();
    ::unlink(fifo.c_str());
    FAIL() << "the open waited for a writer of the FIFO";
  }
  EXPECT_FALSE(result.get());
  ::unlink(fifo.c_str());
  // The message names the path and the reason, joined by CR LF pairs.
  EXPECT_EQ(opened.sink->Texts(),
            std::vector<std::string>{"Failed to open document.\r\n\r\n" + fifo +
                                     "\r\nNot a regular file"});
  EXPECT_TRUE(opened.doc->m_bLogLoaded);  // the previous log stays
}

// Every failure that ends the open, with the exact message. %s is the path.
struct FailureCase {
  const char* name;
  // change mutates the otherwise valid log so that exactly one check fails.
  std::function<void(LogBuilder&)> change;
  // Only the first %s is replaced by the temporary file's path, in the test body.
  const char* message;
  Icon icon;
};

// With PrintTo, gtest prints the case's name instead of the bytes of the struct when a case fails.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class OpenFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(OpenFailure, ShowsTheMessageAndLeavesNothingLoaded) {
  const FailureCase& c = GetParam();
  LogBuilder log = ValidLog();
  c.change(log);
  auto opened = Open(log);
  EXPECT_FALSE(opened.ok);
  std::string expected = c.message;
  // If the message has no %s, it is compared as written.
  const auto at = expected.find("%s");
  if (at != std::string::npos) expected.replace(at, 2, opened.path);
  ASSERT_EQ(opened.sink->messages.size(), 1u);
  EXPECT_EQ(opened.sink->messages[0].first, expected);
  EXPECT_EQ(opened.sink->messages[0].second, c.icon);
  EXPECT_FALSE(opened.doc->m_bLogLoaded);
  // After a failed open there is no current channel (-1). Queries with index -1 give an empty name
  // and kNoReading instead of touching the empty log.
  EXPECT_EQ(opened.doc->m_nCurrentChannel, -1);
  EXPECT_EQ(opened.doc->GetChannelName(-1), u"");
  EXPECT_EQ(opened.doc->GetReading(opened.doc->m_timeCursor, -1), kNoReading);
}

// kAllOnes and kQuarterGiga are written over the header's readings field at offset 44. They make
// the header claim more readings than the file can hold.
const uint8_t kAllOnes[4] = {0xFF, 0xFF, 0xFF, 0xFF};
const uint8_t kQuarterGiga[4] = {0x00, 0x00, 0x00, 0x40};

// SignatureAndYearReportsSignature breaks both the signature and the year, yet expects the
// signature message. The signature is therefore checked before the date. The two channel-mask
// cases expect the Stop icon, while every other case expects Exclamation.
const FailureCase kFailures[] = {
    {"ShorterThanHeader", [](LogBuilder& l) { l.TruncateAt(511); },
     "%s is not a valid ZEV Sensor Log file.", Icon::Exclamation},
    {"EmptyFile", [](LogBuilder& l) { l.TruncateAt(0); }, "%s is not a valid ZEV Sensor Log file.",
     Icon::Exclamation},
    {"SignatureLastBlank", [](LogBuilder& l) { l.HeaderByte(31, 'X'); },
     "Invalid ZEV signature in\r\n\r\n%s", Icon::Exclamation},
    {"SignatureAndYearReportsSignature",
     [](LogBuilder& l) { l.HeaderByte(0, 'z').Start(2019, 1, 1); },
     "Invalid ZEV signature in\r\n\r\n%s", Icon::Exclamation},
    {"Version3", [](LogBuilder& l) { l.Version(3); }, "ZEV file format not supported in\r\n\r\n%s",
     Icon::Exclamation},
    {"Year2019", [](LogBuilder& l) { l.Start(2019, 12, 31); }, "Invalid record year in\r\n\r\n%s",
     Icon::Exclamation},
    {"Year2201", [](LogBuilder& l) { l.Start(2201, 1, 1); }, "Invalid record year in\r\n\r\n%s",
     Icon::Exclamation},
    {"Month0", [](LogBuilder& l) { l.Start(2024, 0, 1); }, "Invalid record month in\r\n\r\n%s",
     Icon::Exclamation},
    {"Month13", [](LogBuilder& l) { l.Start(2024, 13, 1); }, "Invalid record month in\r\n\r\n%s",
     Icon::Exclamation},
    {"Day0", [](LogBuilder& l) { l.Start(2024, 1, 0); }, "Invalid record day in\r\n\r\n%s",
     Icon::Exclamation},
    {"Day32", [](LogBuilder& l) { l.Start(2024, 1, 32); }, "Invalid record day in\r\n\r\n%s",
     Icon::Exclamation},
    {"Hour24", [](LogBuilder& l) { l.Start(2024, 1, 1, 24); }, "Invalid record hour in\r\n\r\n%s",
     Icon::Exclamation},
    {"Minute60", [](LogBuilder& l) { l.Start(2024, 1, 1, 0, 60); },
     "Invalid record minute in\r\n\r\n%s", Icon::Exclamation},
    {"Second60", [](LogBuilder& l) { l.Start(2024, 1, 1, 0, 0, 60); },
     "Invalid record second in\r\n\r\n%s", Icon::Exclamation},
    {"SystemLogCut", [](LogBuilder& l) { l.TruncateAt(512 + 20); },
     "System log corrupted in %s.", Icon::Exclamation},
    {"SystemLogClaimsFourGigabytes", [](LogBuilder& l) { l.SystemLogSize(0xFFFFFFFFu); },
     "System log corrupted in %s.", Icon::Exclamation},
    {"ReadingsCut",
     [](LogBuilder& l) { l.TruncateAt(l.FileSize() - 1); },
     "Sensor readings corrupted in %s.", Icon::Exclamation},
    // The header claims more readings than the file holds (only the header field is changed).
    {"ReadingsClaimHugeN", [](LogBuilder& l) { l.HeaderBytes(44, kAllOnes); },
     "Sensor readings corrupted in %s.", Icon::Exclamation},
    {"HugeNOnEveryChannel",
     [](LogBuilder& l) { l.ReadingsPerChannel(0).ChannelMask(0xFFFFFFFFu).HeaderBytes(44, kQuarterGiga); },
     "Sensor readings corrupted in %s.", Icon::Exclamation},
    {"MaskZero", [](LogBuilder& l) { l.ChannelMask(0); },
     "There is nothing to display.\r\nAll the channels have bad data.", Icon::Stop},
    {"NoMaskedChannelConfigured", [](LogBuilder& l) { l.ChannelMask(0b110); },
     "There is nothing to display.\r\nAll the channels have bad data.", Icon::Stop},
};

// Each instance is named after its case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, OpenFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Accepted boundaries of the header.
TEST(OpenLog, HeaderBoundariesAreAccepted) {
  // Versions from 4 up are accepted, while version 3 fails in the table above. Years 2020 and 2200
  // pass, but 2019 and 2201 fail. February 31 is accepted because the day is only checked against
  // 1 to 31.
  const std::function<void(LogBuilder&)> changes[] = {
      [](LogBuilder& l) { l.Version(4); },
      [](LogBuilder& l) { l.Version(255); },
      [](LogBuilder& l) { l.Start(2020, 1, 1); },
      [](LogBuilder& l) { l.Start(2200, 12, 31, 23, 59, 59); },
      [](LogBuilder& l) { l.Start(2024, 2, 31); },  // day 31 in any month
  };
  for (const auto& change : changes) {
    LogBuilder log = ValidLog();
    change(log);
    auto opened = Open(log);
    // If an open fails, its first message is printed to show which check refused it.
    EXPECT_TRUE(opened.ok) << (opened.sink->messages.empty() ? "" : opened.sink->messages[0].first);
  }
}

// Unlike a missing path, a directory or a FIFO, a file that is read and then refused leaves the
// document empty. No channels and no configurations remain from the earlier log.
TEST(OpenLog, FailedOpenEmptiesThePreviousLog) {
  auto opened = Open(ValidLog());
  ASSERT_TRUE(opened.ok);
  TempFile bad = ValidLog().Version(3).WriteTemp();
  EXPECT_FALSE(opened.doc->OnOpenDocument(bad.path()));
  EXPECT_FALSE(opened.doc->m_bLogLoaded);
  EXPECT_EQ(opened.doc->Log().m_nPresentChannelCount, 0);
  EXPECT_EQ(opened.doc->Log().m_arrConfigurations[0].size(), 0u);
}

TEST(OpenLog, DroppedChannelsAreReportedInTwoMessages) {
  LogBuilder log;
  // Channel 5 is in the mask but has no configuration record. It is counted in both messages and
  // dropped, which leaves channels 3 and 7.
  log.Duration(600).Channels({3, 5, 7}).Configuration(3, 0, testing::OxygenConfiguration())
      .Configuration(7, 0, testing::CombustibleConfiguration());
  auto opened = Open(log);
  ASSERT_TRUE(opened.ok);
  ASSERT_EQ(opened.sink->messages.size(), 2u);
  EXPECT_EQ(opened.sink->messages[0].first, "1 channels have invalid data.\r\nThese channels are ignored.");
  EXPECT_EQ(opened.sink->messages[0].second, Icon::Exclamation);
  EXPECT_EQ(opened.sink->messages[1].first, "1 channels do not have configurations.");
  EXPECT_EQ(opened.sink->messages[1].second, Icon::Exclamation);
  const auto& l = opened.doc->Log();
  EXPECT_EQ(l.m_nPresentChannelCount, 2);
  EXPECT_EQ(l.m_nPresentChannels[0], 3);
  EXPECT_EQ(l.m_nPresentChannels[1], 7);
  EXPECT_EQ(l.m_nChannelsWithoutConfiguration, 1);
  EXPECT_FALSE(l.m_bChannelPresent[5]);
  // The current channel is present index 0, which is channel 3 once channel 5 is dropped.
  EXPECT_EQ(opened.doc->GetChannelName(), u"1D");
}

TEST(OpenLog, ReadingsBlocksFollowTheMaskInChannelOrder) {
  LogBuilder log;
  // Channels 1 and 30 are far apart in the mask. Their reading blocks follow in channel order, and
  // m_pReadings is indexed by channel number, not present index.
  log.Duration(10).Channels({1, 30}).Configuration(1, 0, testing::OxygenConfiguration())
      .Configuration(30, 0, testing::OxygenConfiguration())
      .Readings(1, [](uint32_t s) { return int32_t(100 + s); })
      .Readings(30, [](uint32_t s) { return int32_t(3000 + s); });
  auto opened = Open(log);
  ASSERT_TRUE(opened.ok);
  const auto& l = opened.doc->Log();
  ASSERT_NE(l.m_pReadings[1], nullptr);
  ASSERT_NE(l.m_pReadings[30], nullptr);
  EXPECT_EQ(l.m_pReadings[0], nullptr);
  // Channel 1's block gives 100 + s, so second 9 reads 109. Channel 30's gives 3000 + s, so second
  // 0 reads 3000.
  EXPECT_EQ(l.m_pReadings[1][9], 109);
  EXPECT_EQ(l.m_pReadings[30][0], 3000);
}

TEST(OpenLog, NeverWritesTheFile) {
  LogBuilder log = ValidLog();
  log.Readings(0, [](uint32_t s) { return int32_t(s); });
  TempFile file = log.WriteTemp();
  struct stat before {};
  ASSERT_EQ(::stat(file.path().c_str(), &before), 0);
  const auto bytesBefore = log.Build();
  ::chmod(file.path().c_str(), 0444);  // a read-only file opens as well
  // This document is built without a message sink.
  CZevSensorLogsDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(file.path()));
  struct stat after {};
  ASSERT_EQ(::stat(file.path().c_str(), &after), 0);
  // The modification time must not change to the nanosecond, and the bytes on disk must still
  // equal what the builder produced.
  EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
  std::ifstream in(file.path(), std::ios::binary);
  std::vector<uint8_t> bytesAfter((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytesAfter, bytesBefore);
  ::chmod(file.path().c_str(), 0644);
}

// ---------------------------------------------------------------------------------------------
// Record validity: the first invalid record ends the system log.

struct RecordCase {
  const char* name;
  std::function<void(LogBuilder&)> addRecord;  // adds the record under test
  // valid is true when parsing goes on past the record under test.
  bool valid;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class RecordValidity : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordValidity, InvalidRecordEndsTheSystemLog) {
  const RecordCase& c = GetParam();
  LogBuilder log = ValidLog();
  log.Duration(100);
  c.addRecord(log);
  // The follower record at second 50 shows whether parsing went on. It is found in channel 0's
  // event times only if the record before it was accepted.
  log.Event(0, 50, 1);  // a valid record after the one under test
  auto opened = Open(log);
  ASSERT_TRUE(opened.ok);
  const auto& times = opened.doc->Log().m_arrEventTimes[0];
  const bool sawFollower = std::find(times.begin(), times.end(), 50) != times.end();
  EXPECT_EQ(sawFollower, c.valid);
}

// These pairs mark the edges. Channel byte 32 passes and 33 fails, and type 34 passes and 35
// fails. A main-relays record with two payload units fails where one passes. A plain event with a
// payload fails. An event at second D (100) ends the log, while a negative time is accepted.
const RecordCase kRecords[] = {
    {"PlainEvent", [](LogBuilder& l) { l.Event(0, 10, 0); }, true},
    {"EndMarker", [](LogBuilder& l) { l.EndMarker(); }, false},
    {"BadCheckByte", [](LogBuilder& l) { l.Event(0, 10, 0).WithBadCheck(); }, false},
    {"ChannelByte32", [](LogBuilder& l) { l.Record(0, 32, 10); }, true},
    {"ChannelByte33", [](LogBuilder& l) { l.Record(0, 33, 10); }, false},
    {"Type34", [](LogBuilder& l) { l.Record(34, 1, 10); }, true},
    {"Type35", [](LogBuilder& l) { l.Record(35, 1, 10); }, false},
    {"MainRelaysL1",
     [](LogBuilder& l) { l.MainRelays(0, 10, testing::MakeMainRelays(1, 2, 4, 8)); }, true},
    {"MainRelaysL2",
     [](LogBuilder& l) { l.MainRelays(0, 10, testing::MakeMainRelays(1, 2, 4, 8)).WithPayloadUnits(2); },
     false},
    {"EventWithPayload",
     [](LogBuilder& l) {
       // Eight zero bytes are attached as a payload to a record of type 5.
       const uint8_t payload[8] = {};
       l.Record(5, 1, 10, payload);
     },
     false},
    {"TimeD", [](LogBuilder& l) { l.Event(0, 100, 0); }, false},
    {"NegativeTime", [](LogBuilder& l) { l.Event(0, -20, 0); }, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, RecordValidity, ::testing::ValuesIn(kRecords),
                         [](const auto& info) { return std::string(info.param.name); });

// The record at D − 1 = 99 is kept. The one at D = 100 ends the system log, so channel 1's record
// at 50 is never read.
TEST(ParseSystemLog, TimeDMinusOneIsKeptAndTimeDEndsTheLog) {
  LogBuilder log;
  log.Duration(100).Channels({0, 1})
      .Configuration(0, 0, testing::OxygenConfiguration())
      .Configuration(1, 0, testing::OxygenConfiguration())
      .Event(0, 99, 1)
      .Event(0, 100, 1)   // time D: ends the system log
      .Event(1, 50, 1);   // never read
  auto opened = Open(log);
  ASSERT_TRUE(opened.ok);
  // Each history is INT32_MIN, 0, its records, then D and INT32_MAX. The 100 here is the closing
  // entry at D, not the refused record. Channel 1 has only those closing entries.
  EXPECT_EQ(Times(opened.doc->Log().m_arrEventTimes[0]),
            (std::vector<int32_t>{INT32_MIN, 0, 99, 100, INT32_MAX}));
  EXPECT_EQ(Times(opened.doc->Log().m_arrEventTimes[1]),
            (std::vector<int32_t>{INT32_MIN, 0, 100, INT32_MAX}));
}

TEST(ParseSystemLog, FirstByteEndMarkerGivesAnEmptySystemLog) {
  LogBuilder log;
  log.Duration(100).Channels({0});
  // These raw bytes stand in for the whole system log. The configuration added after them is never
  // reached, so the open fails with the Stop message.
  const uint8_t bytes[] = {0x12, 0xFF, 0, 0, 0, 0, 0, 0};
  log.RawSystemLog(bytes).Configuration(0, 0, testing::OxygenConfiguration());
  auto opened = Open(log);
  EXPECT_FALSE(opened.ok);
  EXPECT_EQ(opened.sink->Texts(),
            std::vector<std::string>{"There is nothing to display.\r\nAll the channels have bad data."});
}

TEST(ParseSystemLog, SystemLogWithoutEndMarkerEndsAtItsLastCompleteRecord) {
  LogBuilder log = ValidLog();
  log.Duration(100).Event(0, 10, 1).Event(0, 20, 0);
  // S cuts the last record in half: its bytes are still in the file but outside the system log.
  log.SystemLogSize(static_cast<uint32_t>(log.SystemLogBytes().size() - 4));
  auto opened = Open(log);
  ASSERT_TRUE(opened.ok);
  EXPECT_EQ(Times(opened.doc->Log().m_arrEventTimes[0]),
            (std::vector<int32_t>{INT32_MIN, 0, 10, 100, INT32_MAX}));
}

TEST(ParseSystemLog, HistoriesAreClosedBySentinels) {
  LogBuilder log;
  log.Duration(1000).Channels({0, 1})
      .Configuration(0, 0, testing::OxygenConfiguration())
      .Configuration(1, 0, testing::CombustibleConfiguration())
      .Calibration(0, 10, testing::MakeCalibration(0))
      .MainRelays(0, 20, testing::MakeMainRelays(1, 2, 4, 8))
      .CardRelays(0, 30, testing::MakeCardRelays(1, 2, 3, 4))
      .SystemSettings(3, 40, testing::MakeSystemSettings())
      .HardwareState(testing::kWholeDevice, 50, testing::MakeHardwareState(5, 1, 2, 1))
      .Event(0, 60, 11);
  auto opened = Open(log);
  ASSERT_TRUE(opened.ok);
  const auto& l = opened.doc->Log();
  // Times and codes pair by position. The configuration is at 0 with 17, the calibration at 10
  // with 18, the main relays at 20 with 19, the card relays at 30 with 20, the hardware state at
  // 50 with 22 and the event at 60 with 11. The system settings at 40 add no channel-0 entry.
  EXPECT_EQ(l.m_arrEventTimes[0],
            (std::vector<int32_t>{INT32_MIN, 0, 10, 20, 30, 50, 60, 1000, INT32_MAX}));
  EXPECT_EQ(l.m_arrEvents[0], (std::vector<TIME_EVENT>{31, 17, 18, 19, 20, 22, 11, 31, 255}));
  // A non-empty payload history gets a closing copy at INT32_MAX. That is why there are two
  // configurations and why index 1 of the main relays repeats the record's values.
  EXPECT_EQ(l.m_arrConfigurationTimes[0], (std::vector<int32_t>{0, INT32_MAX}));
  EXPECT_EQ(l.m_arrConfigurations[0].size(), 2u);
  EXPECT_EQ(l.m_arrCalibrationTimes[0], (std::vector<int32_t>{10, INT32_MAX}));
  EXPECT_EQ(l.m_arrMainRelaysTimes[0], (std::vector<int32_t>{20, INT32_MAX}));
  EXPECT_EQ(l.m_arrMainRelays[0][1].failRelays, 8);
  EXPECT_EQ(l.m_arrCardRelaysTimes[0], (std::vector<int32_t>{30, INT32_MAX}));
  // Channel 1 has no calibration records, so its calibration history stays empty with no closing
  // copy.
  EXPECT_EQ(l.m_arrCalibrationTimes[1].size(), 0u);
  EXPECT_EQ(l.m_arrCalibrations[1].size(), 0u);
  // A device-wide record is device-wide whatever its channel byte says.
  EXPECT_EQ(l.m_arrSystemSettingsTimes, (std::vector<int32_t>{40, INT32_MAX}));
  EXPECT_EQ(l.m_arrHardwareStateTimes, (std::vector<int32_t>{50, INT32_MAX}));
  EXPECT_EQ(l.m_arrHardwareStates[0].buzzer, 2);
  // The closing configuration is a byte-for-byte copy of the one at second 0.
  EXPECT_EQ(std::memcmp(&l.m_arrConfigurations[0][0], &l.m_arrConfigurations[0][1],
                        sizeof(_DEVICE_PACKET_SENSOR_CONFIGURATION)),
            0);
}

TEST(ParseSystemLog, RepeatedSecondsAreSkippedWithTheirPayload) {
  LogBuilder log;
  log.Duration(1000).Channels({0, 3})
      .Configuration(0, 0, testing::OxygenConfiguration())
      .Configuration(3, 0, testing::OxygenConfiguration())
      .Event(3, 10, 1)
      .Calibration(3, 10, testing::MakeCalibration(0))  // same second, same channel: skipped
      .SystemSettings(3, 10, testing::MakeSystemSettings())  // channel 3 has second 10 already
      .Event(0, 20, 2)
      // Device-wide at 20: channel 0 refuses it, every other channel takes the event, and no
      // payload is stored.
      .HardwareState(testing::kWholeDevice, 20, testing::MakeHardwareState(1, 1, 1, 1))
      .HardwareState(testing::kWholeDevice, 30, testing::MakeHardwareState(2, 2, 2, 2));
  auto opened = Open(log);
  ASSERT_TRUE(opened.ok);
  const auto& l = opened.doc->Log();
  // On channel 3, the calibration and system settings at second 10 are refused because the event
  // already holds that second. The hardware states at 20 and 30 each add code 22.
  EXPECT_EQ(l.m_arrEventTimes[3], (std::vector<int32_t>{INT32_MIN, 0, 10, 20, 30, 1000, INT32_MAX}));
  EXPECT_EQ(l.m_arrEvents[3], (std::vector<TIME_EVENT>{31, 17, 1, 22, 22, 31, 255}));
  // Channel 0 already has second 20 from its own event, so the device-wide record at 20 adds
  // nothing there.
  EXPECT_EQ(l.m_arrEventTimes[0], (std::vector<int32_t>{INT32_MIN, 0, 20, 30, 1000, INT32_MAX}));
  EXPECT_EQ(l.m_arrEvents[0], (std::vector<TIME_EVENT>{31, 17, 2, 22, 31, 255}));
  EXPECT_TRUE(l.m_arrCalibrationTimes[3].empty());
  EXPECT_TRUE(l.m_arrSystemSettingsTimes.empty());
  // The hardware state at 20 stores no payload, so the device-wide history starts at 30. Its
  // buzzer value 2 comes from that record.
  ASSERT_EQ(l.m_arrHardwareStateTimes, (std::vector<int32_t>{30, INT32_MAX}));
  EXPECT_EQ(l.m_arrHardwareStates[0].buzzer, 2);
}

TEST(ParseSystemLog, ChannelPayloadForTheWholeDeviceIsNotStored) {
  LogBuilder log;
  log.Duration(1000).Channels({0})
      .Configuration(0, 0, testing::OxygenConfiguration())
      .Calibration(testing::kWholeDevice, 10, testing::MakeCalibration(0))
      .Configuration(testing::kWholeDevice, 20, testing::CombustibleConfiguration());
  auto opened = Open(log);
  ASSERT_TRUE(opened.ok);
  const auto& l = opened.doc->Log();
  // The device-wide calibration at 10 and configuration at 20 add codes 18 and 17 to channel 0's
  // events. No calibration is stored, and the configuration history keeps only second 0 and its
  // closing copy.
  EXPECT_EQ(l.m_arrEvents[0], (std::vector<TIME_EVENT>{31, 17, 18, 17, 31, 255}));
  EXPECT_TRUE(l.m_arrCalibrationTimes[0].empty());
  EXPECT_EQ(l.m_arrConfigurationTimes[0], (std::vector<int32_t>{0, INT32_MAX}));
}

TEST(DecodeLogRecord, CheckByteExampleAndFields) {
  // Type 0, channel byte 1, L 0, time 0: the bytes sum to 1, so the check byte is 0xFE.
  uint8_t record[8] = {0xFE, 0, 1, 0, 0, 0, 0, 0};
  // Every output starts at 9, so a successful decode is seen to overwrite each one.
  uint8_t type = 9, length = 9;
  int channel = 9;
  int32_t time = 9;
  EXPECT_NE(DecodeLogRecord(record, sizeof record, type, channel, length, time), nullptr);
  EXPECT_EQ(type, 0);
  EXPECT_EQ(channel, 0);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(time, 0);
  // Lowering the check byte by one breaks the sum, so the record is refused.
  record[0] = 0xFD;
  EXPECT_EQ(DecodeLogRecord(record, sizeof record, type, channel, length, time), nullptr);
  record[0] = 0xFE;
  // One byte short of the 8-byte record head, or no bytes at all, also gives nullptr.
  EXPECT_EQ(DecodeLogRecord(record, 7, type, channel, length, time), nullptr);  // cut head
  EXPECT_EQ(DecodeLogRecord(record, 0, type, channel, length, time), nullptr);
}

} // namespace
} // namespace zev
