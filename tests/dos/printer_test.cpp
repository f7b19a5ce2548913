#include "dos/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "dos/runtime_error.h"
#include "support/fifo_reader.h"
#include "temp_tree.h"

namespace {

using Printer = dostest::DosTest;

int CodeOf(dos::PrinterDevice& printer, std::string_view bytes) {
  return dostest::CodeOf([&] { printer.print(bytes); });
}

std::unique_ptr<dos::PrinterDevice> FromSetting(const std::string& value) {
  std::string error;
  auto device = dos::PrinterFromSetting(value.c_str(), &error);
  EXPECT_TRUE(device) << value << ": " << error;
  return device;
}

TEST_F(Printer, AFileGetsTheBytesAppendedExactly) {
  tree.writeFile("prn.txt", "vorher|");
  auto printer = FromSetting(tree.path("prn.txt"));
  printer->print("\xC4\xC4 Zeile \x84\r\n");
  printer->print("\f");
  EXPECT_EQ(tree.readFile("prn.txt"), "vorher|\xC4\xC4 Zeile \x84\r\n\f");
}

TEST_F(Printer, AFileThatCannotBeOpenedIsNoPrinter) {
  tree.makeDirectory("ein-ordner");
  for (const std::string& path : {tree.path("fehlt/prn.txt"), tree.path("ein-ordner")}) {
    auto printer = FromSetting(path);
    EXPECT_EQ(CodeOf(*printer, "x\r\n"), dos::err::DeviceUnavailable) << path;
  }
}

TEST_F(Printer, ASpoolerGetsUtf8AndOneJobPerFormFeed) {
  // Every job is appended to the file with a marker, so job boundaries show.
  const std::string out = tree.path("spool.txt");
  auto printer = FromSetting("|cat >> '" + out + "'; echo '<Ende>' >> '" + out + "'");
  printer->print("\xC9\xCD\xBB \x84\r\n");
  printer->print("zwei\r\n");
  printer->print("\f");
  printer->print("neuer Auftrag\r\n");
  printer.reset();  // the last job ends with the device
  EXPECT_EQ(tree.readFile("spool.txt"), "╔═╗ ä\r\nzwei\r\n\f<Ende>\nneuer Auftrag\r\n<Ende>\n");
}

// The page ejects a program sends after a finished page: a file keeps them,
// a spooler would print blank sheets.
TEST_F(Printer, FormFeedsAloneMakeNoSpoolerJobButAFileKeepsThem) {
  const std::string out = tree.path("spool.txt");
  auto spooler = FromSetting("|cat >> '" + out + "'; echo '<Ende>' >> '" + out + "'");
  auto file = FromSetting(tree.path("prn.txt"));
  for (const char* statement : {"\f", "Seite\r\n", "\f", "\f", "\f\f"}) {
    spooler->print(statement);
    file->print(statement);
  }
  spooler.reset();
  EXPECT_EQ(tree.readFile("spool.txt"), "Seite\r\n\f<Ende>\n");
  EXPECT_EQ(tree.readFile("prn.txt"), "\fSeite\r\n\f\f\f\f");
}

TEST_F(Printer, AMissingOrFailingSpoolerIsNoPrinterOnTheFirstStatement) {
  tree.makeDirectory("leer");
  dostest::ScopedEnv path("PATH", tree.path("leer").c_str());
  std::string error;
  auto standard = dos::PrinterFromSetting(nullptr, &error);  // "|lp", and there is no lp
  ASSERT_TRUE(standard);
  EXPECT_EQ(CodeOf(*standard, "Zeile\r\n"), dos::err::DeviceUnavailable);
  EXPECT_EQ(CodeOf(*standard, "Zeile\r\n"), dos::err::DeviceUnavailable);  // every statement again
  auto failing = FromSetting("|exit 3");
  EXPECT_EQ(CodeOf(*failing, "Zeile\r\n"), dos::err::DeviceUnavailable);
}

TEST_F(Printer, ASpoolerThatStopsReadingGivesADeviceError) {
  auto atOnce = FromSetting("|exec 0<&-; exit 0");
  EXPECT_EQ(CodeOf(*atOnce, "Zeile\r\n"), dos::err::DeviceIoError);

  // Reads the first line and goes on reading until told to stop, then stops
  // and says so: the test waits for that word, not for a fixed time that a
  // loaded machine may outrun.
  const std::string go = tree.path("go"), gone = tree.path("gone");
  auto later = FromSetting("|read line; until [ -e '" + go + "' ]; do sleep 0.01; done; exec 0<&-; : > '" +
                           gone + "'");
  EXPECT_EQ(CodeOf(*later, "erste Zeile\r\n"), 0);  // still there, the pipe takes it
  tree.writeFile("go", "");
  for (int i = 0; i < 1000 && !tree.exists("gone"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(tree.exists("gone"));
  EXPECT_EQ(CodeOf(*later, "zweite Zeile\r\n"), dos::err::DeviceIoError);
}

// A FIFO's reader may stop at any moment. The program is told by the
// device error of a printer that is not ready, never ended by the pipe.
TEST_F(Printer, AFifoWhoseReaderGoesAwayIsAPrinterThatIsNotReady) {
  const std::string fifo = tree.path("prn");
  auto printer = FromSetting(fifo);
  {
    test::FifoReader reader(fifo, 100);
    // More than the pipe holds: the write is still going when the reader goes.
    EXPECT_EQ(CodeOf(*printer, std::string(1 << 20, 'x')), dos::err::DeviceIoError);
    EXPECT_EQ(reader.finish(), std::string(100, 'x'));
  }
  // No reader at all: not ready after a short wait, instead of waiting for
  // one for ever.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(CodeOf(*printer, "Zeile\r\n"), dos::err::DeviceIoError);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  // A reader that is back takes the statement again.
  ::unlink(fifo.c_str());
  test::FifoReader again(fifo, 100);
  EXPECT_EQ(CodeOf(*printer, "Zeile\r\n"), 0);
  EXPECT_EQ(again.finish(), "Zeile\r\n");
}

TEST(PrinterSetting, MalformedValuesAreRefused) {
  for (const char* value : {"", "  ", "|", "|   "}) {
    std::string error;
    EXPECT_FALSE(dos::PrinterFromSetting(value, &error)) << "\"" << value << "\"";
    EXPECT_NE(error.find("DOS_PRINTER"), std::string::npos) << error;
  }
}

TEST(PrinterSettingDeathTest, MalformedEnvironmentEndsWithStatusTwo) {
  EXPECT_EXIT(
      {
        ::setenv("DOS_PRINTER", "|", 1);
        dos::InitPrinterFromEnvironment("INSTALL");
        std::exit(0);
      },
      ::testing::ExitedWithCode(2), "INSTALL: DOS_PRINTER");
}

TEST(RecordingPrinter, KeepsBytesAndFailsOnTheChosenStatement) {
  dos::RecordingPrinter once;
  once.failOn(2, dos::err::OutOfPaper);
  EXPECT_EQ(CodeOf(once, "a"), 0);
  EXPECT_EQ(CodeOf(once, "b"), dos::err::OutOfPaper);
  EXPECT_EQ(CodeOf(once, "b"), 0);  // the retry goes through
  EXPECT_EQ(once.bytes, "ab");
  EXPECT_EQ(once.statements, 3);

  dos::RecordingPrinter always;
  always.failOn(1, dos::err::DeviceUnavailable, true);
  EXPECT_EQ(CodeOf(always, "a"), dos::err::DeviceUnavailable);
  EXPECT_EQ(CodeOf(always, "b"), dos::err::DeviceUnavailable);
  EXPECT_EQ(always.bytes, "");

  dos::SetPrinter(std::make_unique<dos::RecordingPrinter>());
  dos::PrintLine("Zeile");
  EXPECT_EQ(static_cast<dos::RecordingPrinter&>(dos::Printer()).bytes, "Zeile\r\n");
  dos::SetPrinter(nullptr);
}

}  // namespace
