/*
 * Checks how log entries are made to fit one line and how they reach stdout, the log file and the
 * sinks. EscapeLogEntry is tested by itself; the other tests send entries through Log or Logf and
 * compare what the destinations received. Those destinations are settings of the whole process, so
 * a test that switches stdout off switches it on again, while a LogCapture stops listening when
 * its scope ends.
 */
#include "engine/platform/log.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/file_io.h"
#include "tests/engine/platform/temp_folder.h"

namespace engine {
namespace {

TEST(Log, EntriesTakeOneLineAndOtherwiseStayExact) {
  struct Case {
    std::string in, out;
  };
  // A hex escape takes in every hex digit that follows, so one literal is split before "31m" to
  // keep the 3 and the 1 out of \x9B. The text with a NUL gives its length, since a C string would
  // end there.
  const Case cases[] = {
      {"随机模块出错,没有找到权重内小球", "随机模块出错,没有找到权重内小球"},
      {"GET:{\"ok\":true}\ttab", "GET:{\"ok\":true}\ttab"},
      {"two\nlines", "two\\nlines"},
      {"crlf\r\n", "crlf\\r\\n"},
      {"\n", "\\n"},
      {"a \\n typed", "a \\n typed"},  // a backslash of the text itself stays as it is
      {"emoji \xF0\x9F\x8E\xB1", "emoji \xF0\x9F\x8E\xB1"},
      {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
      {"cut \xE4\xB8", "cut \xEF\xBF\xBD"},                        // one mark per broken sequence
      {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},  // never valid leads
      {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // not a character
      // Controls from outside (a server's reply) must not reach a terminal as commands.
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"GET:\x1b[2J\x1b]0;owned\x07", "GET:\\x1b[2J\\x1b]0;owned\\x07"},
      {"del \x7f bell \x07 vt \x0b", "del \\x7f bell \\x07 vt \\x0b"},
      {"csi \xC2\x9B"
       "31m nbsp \xC2\xA0",
       "csi \\u009b31m nbsp \xC2\xA0"},  // C1 escaped, U+00A0 kept
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeLogEntry(c.in), c.out) << c.in;
}

// One entry stays a readable line: a list of 20,000 ball ids once made a 120 KB one.
TEST(Log, ALongEntryIsCutWithANoteOfItsLength) {
  std::string ids;
  for (int i = 0; i < 20000; ++i) ids += std::to_string(1001 + i % 25) + ",";
  const std::string entry = "hasSphereId: " + ids;
  const std::string out = EscapeLogEntry(entry);
  // 20000 ids of four digits and a comma, plus the 13 bytes of the prefix, make 100013. The note
  // gives that full size and comes on top of the bound, not out of it.
  const std::string note = " [cut: " + std::to_string(entry.size()) + " bytes in all]";
  ASSERT_EQ(out.size(), kMaxLogEntryBytes + note.size());
  EXPECT_EQ(out.substr(0, kMaxLogEntryBytes), entry.substr(0, kMaxLogEntryBytes));
  EXPECT_EQ(out.substr(kMaxLogEntryBytes), note);

  // Cut between characters, never inside one; an entry of exactly the bound stays whole.
  std::string chinese;
  while (chinese.size() < 2 * kMaxLogEntryBytes) chinese += "关卡";
  const std::string cut = EscapeLogEntry(chinese);
  // Each character here takes three bytes, and the one that straddles the bound is kept whole, so
  // the text ends two bytes past it. The 2 fits only a bound that leaves remainder 1 when divided
  // by 3; changing kMaxLogEntryBytes may change this number.
  EXPECT_EQ(cut.substr(0, cut.find(" [cut: ")), chinese.substr(0, kMaxLogEntryBytes + 2));
  const std::string exact(kMaxLogEntryBytes, 'a');
  EXPECT_EQ(EscapeLogEntry(exact), exact);
}

TEST(Log, WritesStdoutFileAndSinksTheSameLines) {
  testing_support::TempFolder tmp;
  const auto file = tmp / "run.log";
  std::ofstream(file) << "left from an earlier run\n";
  ASSERT_EQ(SetLogFile(file), "");
  LogCapture capture;
  testing::internal::CaptureStdout();
  Log("第一行");
  Log("two\nlines");
  Logf("Lv.{0}", 3);
  Logf("{}{}{}", "当前区间值", 10, "当前随机值");
  const std::string out = testing::internal::GetCapturedStdout();
  // The line planted in the file beforehand is not expected: SetLogFile starts the file afresh.
  const std::string expected = "第一行\ntwo\\nlines\nLv.3\n当前区间值10当前随机值\n";
  EXPECT_EQ(out, expected);
  EXPECT_EQ(ReadFile(file).bytes, expected);
  EXPECT_EQ(capture.lines(),
            (std::vector<std::string>{"第一行", "two\\nlines", "Lv.3", "当前区间值10当前随机值"}));
  EXPECT_TRUE(capture.Contains("Lv.3"));
  // Contains compares whole lines: "Lv." is only the start of "Lv.3" and does not count.
  EXPECT_FALSE(capture.Contains("Lv."));

  ASSERT_EQ(SetLogFile(""), "");
  SetLogToStdout(false);
  testing::internal::CaptureStdout();
  Log("after");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  SetLogToStdout(true);
  EXPECT_EQ(ReadFile(file).bytes, expected);
  EXPECT_TRUE(capture.Contains("after"));
}

// Only a reader that went away ends the copy on stdout: a line lost to a file size limit (or a
// full disk) is that line alone.
TEST(Log, AFailedWriteToStdoutCostsThatLineOnly) {
  // Capturing sends stdout to a temporary file, which is what makes a file size limit apply to it.
  // At limit 0 no byte gets out, and SIGXFSZ is ignored so that the write fails rather than ending
  // the process.
  testing::internal::CaptureStdout();
  auto previous = ::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit none = saved;
  none.rlim_cur = 0;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
  Log("lost");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  Log("kept");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "kept\n");
}

TEST(Log, UnopenableFileIsReportedAndLoggingGoesOn) {
  testing_support::TempFolder tmp;
  std::ofstream(tmp / "plain") << "x";
  const std::string error = SetLogFile(tmp / "plain/run.log");
  EXPECT_NE(error.find("plain/run.log"), std::string::npos) << error;
  LogCapture capture;
  Log("still here");
  EXPECT_TRUE(capture.Contains("still here"));
}

TEST(Log, LinesFromManyThreadsStayWhole) {
  testing_support::TempFolder tmp;
  ASSERT_EQ(SetLogFile(tmp / "run.log"), "");
  SetLogToStdout(false);
  LogCapture capture;
  const std::string payload(300, 'x');
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 250; ++i) Logf("t{} {} {}", t, i, payload);
    });
  for (auto& th : threads) th.join();
  SetLogToStdout(true);
  ASSERT_EQ(SetLogFile(""), "");

  std::istringstream in(ReadFile(tmp / "run.log").bytes);
  std::vector<std::string> fileLines;
  for (std::string line; std::getline(in, line);) fileLines.push_back(line);
  EXPECT_EQ(fileLines, capture.lines()) << "file and sink see one order";
  ASSERT_EQ(fileLines.size(), 1000u);
  std::vector<int> next(4, 0);
  for (const std::string& line : fileLines) {
    // The thread number is the single digit after the 't'. next[t] holds the number due from
    // thread t: threads may interleave freely, but the entries of each must run from 0 to 249 in
    // order.
    int t = line[1] - '0';
    ASSERT_EQ(line, fmt::format("t{} {} {}", t, next[t]++, payload));
  }
}

TEST(Log, CaptureStopsAtItsEnd) {
  std::vector<std::string> seen;
  const int sink = AddLogSink([&](std::string_view line) { seen.emplace_back(line); });
  {
    LogCapture inner;
    Log("one");
    EXPECT_EQ(inner.lines(), std::vector<std::string>{"one"});
  }
  RemoveLogSink(sink);
  // Neither listener may hear this one: inner went with its scope, the other was removed by its
  // id.
  Log("two");
  EXPECT_EQ(seen, std::vector<std::string>{"one"});
}

}  // namespace
}  // namespace engine
