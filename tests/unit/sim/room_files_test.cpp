// The notes of the interactive room on files it cannot read.
#include "sim/room_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_folder.h"

namespace vantors::sim {
namespace {

TEST(FileNotes, NonTextFilesAreNamed) {
  namespace fs = std::filesystem;
  const test_support::TempFolder folder("vantors-notes");
  const fs::path& dir = folder.path();
  fs::create_directories(dir / "oped.vnt");  // not a file: the bot's to note
  std::ofstream(dir / "aeject.vnt", std::ios::binary) << std::string("spam\r\n\0x\r\n", 9);
  std::ofstream(dir / "immuned.vnt", std::ios::binary) << "caf\xe9\r\n";  // 1252 text
  std::ofstream(dir / "prefs.ini", std::ios::binary) << "[info]\r\nhandle=boss\r\n";
  const auto notes = FileNotes(dir.string());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(notes[0].starts_with("aeject.vnt holds bytes that are not text (the first at offset 6)")) << notes[0];
}

}  // namespace
}  // namespace vantors::sim
