#include <gtest/gtest.h>

#include "dos/files.h"
#include "dos/runtime_error.h"
#include "temp_tree.h"

namespace {

using SequentialFiles = dostest::DosTest;

std::vector<std::string> Lines(const char* dosPath) {
  dos::TextReader reader(dosPath);
  std::vector<std::string> lines;
  for (std::string line; reader.readLine(line);) lines.push_back(line);
  return lines;
}

TEST_F(SequentialFiles, TextLinesEndInCrLfOrLf) {
  const struct {
    std::string content;
    std::vector<std::string> lines;
  } cases[] = {
      {"eins\r\nzwei\nDrei\r\n", {"eins", "zwei", "Drei"}},
      {"ohne Ende", {"ohne Ende"}},
      {"\r\n\r\nx", {"", "", "x"}},
      {"", {}},
      {std::string(10000, 'x') + "\n\x84\x94\x81", {std::string(10000, 'x'), "\x84\x94\x81"}},
  };
  for (const auto& test : cases) {
    tree.writeFile("c/READ.ME", test.content);
    EXPECT_EQ(Lines("C:\\read.me"), test.lines) << test.content.substr(0, 40);
  }
}

TEST_F(SequentialFiles, MissingFilesAreReportedAsNotFound) {
  for (const auto& open : std::vector<std::function<void()>>{
           [] { dos::TextReader("C:\\FEHLT.TXT"); },
           [] { dos::ByteReader("C:\\FEHLT.TXT"); },
           [] { dos::FileLength("C:\\FEHLT.TXT"); },
           [] { dos::DeleteFile("C:\\FEHLT.TXT"); },
       }) {
    try {
      open();
      ADD_FAILURE() << "no error";
    } catch (const dos::RuntimeError& error) {
      EXPECT_EQ(error.code(), dos::err::FileNotFound) << error.what();
    }
  }
  EXPECT_FALSE(dos::FileExists("C:\\FEHLT.TXT"));
  EXPECT_FALSE(dos::FileExists("C:\\ORDNER\\FEHLT.TXT"));
  EXPECT_FALSE(dos::FileExists("C:\\"));
}

TEST_F(SequentialFiles, BytesCopyInChunksWithLengthAndTime) {
  std::string content;
  for (int i = 0; i < 300; ++i) content += static_cast<char>(i);
  tree.writeFile("c/LEXIKANT.EXE", content);
  dos::ByteReader reader("C:\\lexikant.exe");
  EXPECT_EQ(reader.length(), 300);
  dos::FileWriter writer("C:\\KOPIE.EXE");
  for (std::string chunk; !(chunk = reader.read(128)).empty();) writer.write(chunk);
  writer.close();
  EXPECT_EQ(tree.readFile("c/KOPIE.EXE"), content);
  EXPECT_EQ(dos::FileLength("C:\\KOPIE.EXE"), 300);

  const std::time_t when = 700000000;  // 1992
  dos::SetFileTime("C:\\KOPIE.EXE", when);
  EXPECT_EQ(dos::GetFileTime("c:\\kopie.exe"), when);
  dos::DeleteFile("C:\\KOPIE.EXE");
  EXPECT_FALSE(dos::FileExists("C:\\KOPIE.EXE"));
}

TEST_F(SequentialFiles, AWriterReplacesAnExistingFile) {
  tree.writeFile("c/ZIEL.TXT", "alter langer Inhalt");
  dos::FileWriter writer("C:\\ziel.txt");
  writer.writeLine("neu");
  writer.close();
  EXPECT_EQ(tree.readFile("c/ZIEL.TXT"), "neu\r\n");
}

}  // namespace
