#include "resources/archive.h"

#include <cstring>

#include "base/utf.h"
#include "resources/text_file.h"
#include "unit/resources/resources_fixture.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string ReadAll(const char16_t* path) {
  uint32_t size = 0xDEAD;
  uint8_t* data = ReadArchiveFile(path, &size);
  if (!data) return size == 0xDEAD ? "<absent>" : "<absent, size changed>";
  std::string text(reinterpret_cast<char*>(data), size);
  FreeArchiveBuffer(data);
  return text;
}

void PutLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A hand-built archive: the header, `entries` directory records and 16 bytes of data at 32 +
// 520 * entries. Each record is named "x\<index>", points at the data and has size 4.
std::vector<uint8_t> HandBuiltArchive(uint32_t entries) {
  const size_t dataAt = 32 + 520 * entries;
  std::vector<uint8_t> bytes(dataAt + 16, 0);
  PutLe32(bytes, 0, entries);
  for (uint32_t i = 0; i < entries; ++i) {
    const size_t record = 32 + 520 * i;
    const std::string name = "x\\" + std::to_string(i);
    for (size_t k = 0; k < name.size(); ++k) bytes[record + 2 * k] = static_cast<uint8_t>(name[k]);
    PutLe32(bytes, record + 512, static_cast<uint32_t>(dataAt + 4 * i));
    PutLe32(bytes, record + 516, 4);
  }
  std::memcpy(bytes.data() + dataAt, "aaaabbbbccccdddd", 16);
  return bytes;
}

class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override { root = ScratchFolder(); }
  void TearDown() override { delete set; }

  void Pack(const std::string& folder, const std::vector<ArchiveSource>& files) {
    fs::create_directories(root / "data");
    ASSERT_TRUE(WriteArchive((root / "data" / (folder + ".dat")).string(), files));
  }
  ArchiveSet& Set() {
    if (!set) set = new ArchiveSet(root.string());
    return *set;
  }

  fs::path root;
  ArchiveSet* set = nullptr;
};

TEST_F(ArchiveTest, OpensLazilyOnceAndReusesTheOpenDirectory) {
  Pack("text", {{u"text\\interface.txt", Bytes("strings")}, {u"text\\items.txt", Bytes("items")}});
  Set();
  EXPECT_EQ(archiveSet, set);
  EXPECT_TRUE(set->archives.empty());

  EXPECT_EQ(ReadAll(u"text\\interface.txt"), "strings");
  ASSERT_EQ(set->archives.size(), 1u);
  // The directory is in memory and the file stays open: removing it from the folder changes
  // nothing for later lookups in the same folder.
  fs::remove(root / "data" / "text.dat");
  EXPECT_EQ(ReadAll(u"text\\items.txt"), "items");
  EXPECT_EQ(ArchiveFileExists(u"text\\interface.txt"), 1);
  EXPECT_EQ(set->archives.size(), 1u);

  delete set;
  set = nullptr;
  EXPECT_EQ(archiveSet, nullptr);
  EXPECT_EQ(ReadAll(u"text\\items.txt"), "<absent>");
}

// Reload reads a rebuilt archive; a missing or damaged file leaves the one in use, which goes
// on reading the data it opened; a new root is read from and kept for later lookups.
TEST_F(ArchiveTest, ReloadReplacesWholeArchivesAndKeepsTheOldOneOtherwise) {
  Pack("text", {{u"text\\a.txt", Bytes("first")}});
  Pack("scenes", {{u"scenes\\s.mm1", Bytes("scene one")}});
  Set();
  EXPECT_EQ(ReadAll(u"text\\a.txt"), "first");
  EXPECT_EQ(ReadAll(u"scenes\\s.mm1"), "scene one");

  Pack("text", {{u"text\\a.txt", Bytes("second")}, {u"text\\b.txt", Bytes("new")}});
  // A damaged file put in place of the one in use (written beside it and renamed over it, as
  // builds write archives): the open archive keeps reading its own file.
  const fs::path cut = root / "data" / "scenes.cut";
  fs::copy_file(root / "data" / "scenes.dat", cut);
  fs::resize_file(cut, 40);
  fs::rename(cut, root / "data" / "scenes.dat");
  std::vector<ArchiveReload> reports = set->Reload("");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_TRUE(reports[0].replaced);
  EXPECT_EQ(reports[0].file, (root / "data" / "text.dat").string());
  EXPECT_FALSE(reports[1].replaced);
  EXPECT_EQ(reports[1].problem, "damaged");
  EXPECT_EQ(ReadAll(u"text\\a.txt"), "second");
  EXPECT_EQ(ReadAll(u"text\\b.txt"), "new");
  EXPECT_EQ(ReadAll(u"scenes\\s.mm1"), "scene one");

  fs::remove(root / "data" / "text.dat");
  reports = set->Reload("");
  EXPECT_EQ(reports[0].problem, "missing");
  EXPECT_EQ(ReadAll(u"text\\a.txt"), "second");

  const fs::path other = root / "other";
  fs::create_directories(other / "data");
  ASSERT_TRUE(
      WriteArchive((other / "data" / "text.dat").string(), {{u"text\\a.txt", Bytes("third")}}));
  ASSERT_TRUE(WriteArchive((other / "data" / "sound.dat").string(), {{u"sound\\x", Bytes("x")}}));
  reports = set->Reload(other.string());
  EXPECT_TRUE(reports[0].replaced);
  EXPECT_EQ(reports[1].problem, "missing");
  EXPECT_EQ(set->DataRoot(), other.string());
  EXPECT_EQ(ReadAll(u"text\\a.txt"), "third");
  EXPECT_EQ(ReadAll(u"sound\\x"), "x");  // opened later, from the new root
}

TEST_F(ArchiveTest, LooksPathsUpInTheArchiveOfTheirFirstComponent) {
  Pack("sound", {{u"sound\\music\\theme.mp3", Bytes("music")}});
  Pack("sounds",
       {{u"sounds\\match1.wav", Bytes("effect")}, {u"sound\\music\\theme.mp3", Bytes("wrong")}});
  Pack("logo1.jpg", {{u"logo1.jpg", Bytes("logo")}});
  Set();
  const struct {
    const char16_t* path;
    const char* expected;
  } cases[] = {
      {u"sounds\\match1.wav", "effect"},      // opened first ...
      {u"sound\\music\\theme.mp3", "music"},  // ... does not capture "sound"
      {u"Sound\\MUSIC\\Theme.MP3", "music"},  // case does not matter
      {u"SOUNDS\\match1.wav", "effect"},
      {u"sound\\match1.wav", "<absent>"},  // entry is in the other archive
      {u"logo1.jpg", "logo"},              // no backslash: archive named after the whole path
      {u"other.jpg", "<absent>"},
      {u"text\\interface.txt", "<absent>"},  // no such archive
      {u"", "<absent>"},
      {u"\\sounds\\match1.wav", "<absent>"},        // empty first component
      {u"../data/sounds\\match1.wav", "<absent>"},  // a component cannot name a path
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.path), c.expected) << ToUtf8(c.path);
  EXPECT_EQ(set->archives.size(), 3u);  // "Sound" and "SOUNDS" reused the open archives
}

TEST_F(ArchiveTest, FindsArchiveFilesWhoseNameDiffersInCase) {
  fs::create_directories(root / "Data");
  ASSERT_TRUE(WriteArchive((root / "Data" / "Text.DAT").string(), {{u"text\\a.txt", Bytes("a")}}));
  Set();
  EXPECT_EQ(ReadAll(u"text\\a.txt"), "a");
}

TEST_F(ArchiveTest, MissingDataIsAbsentAndRetriedLater) {
  Set();
  EXPECT_EQ(ReadAll(u"text\\interface.txt"), "<absent>");
  EXPECT_EQ(ArchiveFileExists(u"text\\interface.txt"), 0);
  EXPECT_EQ(OpenTextFile(u"text\\interface.txt"), nullptr);
  EXPECT_EQ(BeginArchiveSearch(u"text\\"), 0);
  EXPECT_EQ(NextArchiveMatch(u"", nullptr, u""), 0);
  EXPECT_TRUE(set->archives.empty());
  // Nothing was remembered: the archive is found once it exists.
  Pack("text", {{u"text\\interface.txt", Bytes("late")}});
  EXPECT_EQ(ReadAll(u"text\\interface.txt"), "late");
}

TEST_F(ArchiveTest, ReadsEdgeEntries) {
  Pack("x", {{u"x\\empty", {}},
             {u"x\\dup", Bytes("first")},
             {u"X\\DUP", Bytes("second")},
             {std::u16string(u"x\\") + std::u16string(253, u'n'), Bytes("long")}});
  Set();
  uint32_t size = 7;
  uint8_t* data = ReadArchiveFile(u"x\\empty", &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, 0u);
  FreeArchiveBuffer(data);
  EXPECT_EQ(ReadAll(u"x\\dup"), "first");  // the first of equal names wins
  EXPECT_EQ(ReadAll((std::u16string(u"x\\") + std::u16string(253, u'N')).c_str()), "long");
  EXPECT_EQ(ReadAll((std::u16string(u"x\\") + std::u16string(254, u'n')).c_str()), "<absent>");
}

TEST_F(ArchiveTest, SearchEnumeratesMatchingEntriesInOrder) {
  Pack("interface", {{u"interface\\fonts\\a.ttf", {}},
                     {u"interface\\cursor.png", {}},
                     {u"interface\\fonts\\B.TTF", {}},
                     {u"interface\\fonts\\c.otf", {}}});
  Set();
  ASSERT_EQ(BeginArchiveSearch(u"interface\\fonts"), 1);
  char16_t name[256];
  std::vector<std::string> found;
  while (NextArchiveMatch(u".ttf", name, u"interface\\fonts\\")) found.push_back(ToUtf8(name));
  EXPECT_EQ(found,
            (std::vector<std::string>{"interface\\fonts\\a.ttf", "interface\\fonts\\B.TTF"}));
  EXPECT_EQ(NextArchiveMatch(u".ttf", name, u""), 0);  // stays at the end
  ASSERT_EQ(BeginArchiveSearch(u"interface"), 1);      // restarts
  EXPECT_EQ(NextArchiveMatch(u".otf", name, u"fonts"), 1);
  EXPECT_EQ(ToUtf8(name), "interface\\fonts\\c.otf");
}

// Damaged archives: each gives at most one log line and never a read outside the file.
TEST_F(ArchiveTest, DamagedArchivesKeepOnlyTheSoundEntries) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<std::string> expected;  // contents of x\0 .. x\3 ("<absent>" when skipped)
    size_t logLines;
  };
  std::vector<Case> cases;
  cases.push_back({"sound", HandBuiltArchive(3), {"aaaa", "bbbb", "cccc", "<absent>"}, 0});
  cases.push_back({"empty file", {}, {"<absent>", "<absent>", "<absent>", "<absent>"}, 1});
  cases.push_back(
      {"cut inside the count", {3, 0}, {"<absent>", "<absent>", "<absent>", "<absent>"}, 1});
  {
    auto bytes = HandBuiltArchive(2);
    PutLe32(bytes, 0, 0xFFFFFFFFu);  // a count the file cannot hold: cut to what fits
    cases.push_back({"huge count", bytes, {"aaaa", "bbbb", "<absent>", "<absent>"}, 1});
  }
  {
    auto bytes = HandBuiltArchive(3);
    bytes.resize(32 + 520 + 300);  // directory cut inside the second record
    cases.push_back(
        {"truncated directory", bytes, {"<absent>", "<absent>", "<absent>", "<absent>"}, 1});
  }
  {
    auto bytes = HandBuiltArchive(3);
    PutLe32(bytes, 32 + 520 + 516, 1000);          // x\1 runs past the end
    PutLe32(bytes, 32 + 1040 + 512, 0xFFFFFFF0u);  // x\2: offset + size wraps in 32 bits
    PutLe32(bytes, 32 + 1040 + 516, 0x20u);
    cases.push_back({"data past the end", bytes, {"aaaa", "<absent>", "<absent>", "<absent>"}, 1});
  }
  {
    auto bytes = HandBuiltArchive(2);
    for (size_t k = 0; k < 256; ++k) bytes[32 + 2 * k] = 'x';  // x\0's name fills its field
    cases.push_back({"unterminated name", bytes, {"<absent>", "bbbb", "<absent>", "<absent>"}, 1});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(root / "data" / "x.dat", c.bytes);
    LogCapture log;
    ArchiveSet local(root.string());
    const char16_t* names[] = {u"x\\0", u"x\\1", u"x\\2", u"x\\3"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ReadAll(names[i]), c.expected[i]) << i;
    ASSERT_EQ(BeginArchiveSearch(u"x"), 1);
    char16_t name[256];
    int matches = 0;
    while (NextArchiveMatch(u"", name, u"")) ++matches;
    size_t sound = 0;
    for (const auto& e : c.expected) sound += e != "<absent>";
    EXPECT_EQ(static_cast<size_t>(matches), sound);
    EXPECT_EQ(log.lines.size(), c.logLines);
  }
}

TEST_F(ArchiveTest, WriteArchiveRefusesBadNamesAndLeavesNoFile) {
  const fs::path target = root / "out.dat";
  for (const std::u16string& bad : {std::u16string(), std::u16string(256, u'a')}) {
    LogCapture log;
    EXPECT_FALSE(WriteArchive(target.string(), {{u"ok", {}}, {bad, {}}}));
    EXPECT_EQ(log.lines.size(), 1u);
  }
  EXPECT_FALSE(WriteArchive((root / "no" / "folder.dat").string(), {}));
  EXPECT_TRUE(fs::is_empty(root));
}

TEST_F(ArchiveTest, OpenArchiveFileReadsAnyPathForTools) {
  ASSERT_TRUE(WriteArchive((root / "any.bin").string(), {{u"a\\b", Bytes("xyz")}}));
  ResourceArchive* archive = OpenArchiveFile((root / "any.bin").string(), u"any");
  ASSERT_NE(archive, nullptr);
  ASSERT_EQ(archive->entryCount, 1u);
  EXPECT_EQ(archive->entries[0].offset, 32u + 520u);
  uint32_t size = 0;
  uint8_t* data = ReadEntryData(archive, &archive->entries[0], &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), "xyz");
  FreeArchiveBuffer(data);
  CloseArchive(archive);
  EXPECT_EQ(OpenArchiveFile((root / "missing.dat").string(), u"m"), nullptr);
  EXPECT_EQ(OpenArchiveFile(root.string(), u"folder"), nullptr);  // a folder is not an archive
}

}  // namespace
