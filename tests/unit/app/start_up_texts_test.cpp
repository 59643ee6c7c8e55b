/*
 * Writes a small interface table into an archive and looks texts up in it by key. The table is
 * tab-separated with a heading line, and the results are copied into buffers of the caller. Each
 * test calls Use first, since the lookups take no archive argument and rely on the set the fixture
 * keeps alive.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/start_up_texts.h"
#include "resources/archive.h"
#include "support/test_support.h"

namespace {

class StartUpTexts : public ::testing::Test {
 protected:
  // The folder carries the test's name, so tests do not share files, and the archive is written
  // before the ArchiveSet is opened on it.
  void Use(const std::u16string& table) {
    root = std::filesystem::path(std::getenv("LARKSPUR_TEST_TMP") ? std::getenv("LARKSPUR_TEST_TMP")
                                                                  : "/tmp") /
           "start_up_texts" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    ASSERT_TRUE(WriteArchive((root / "data" / "text.dat").string(),
                             {{u"text\\interface.txt", Utf16File(table)}}));
    archives = std::make_unique<ArchiveSet>(root.string());
  }
  std::filesystem::path root;
  std::unique_ptr<ArchiveSet> archives;
};

}  // namespace

TEST_F(StartUpTexts, TitleUsesTheThirdFieldOnlyWhenItIsARealText) {
  Use(u"key\ttext\talt\r\n"
      u"title\t\"Clara Trace\"\t0\r\n"
      u"error1\tOops\tBetter caption\r\n"
      u"error2\tTwice\tx\r\n");
  char16_t title[256] = {};
  LoadWindowTitle(title);
  EXPECT_EQ(std::u16string(title), u"Clara Trace");
  char16_t text[64] = {};
  // The key is found whatever its case.
  ASSERT_TRUE(LookUpStartUpText(u"ERROR1", text, 64));
  EXPECT_EQ(std::u16string(text), u"Better caption");
  ASSERT_TRUE(LookUpStartUpText(u"error2", text, 64));
  EXPECT_EQ(std::u16string(text), u"Twice");  // one character is no replacement
}

TEST_F(StartUpTexts, AShortLineEndsTheTable) {
  Use(u"key\ttext\r\n"
      u"error1\tFirst\r\n"
      u"\r\n"
      u"title\tHidden\r\n");
  char16_t title[256] = {};
  LoadWindowTitle(title);
  // The title stands after the empty line, so it is not found and the buffer stays empty.
  EXPECT_EQ(title[0], 0);
  char16_t text[8] = {};
  EXPECT_TRUE(LookUpStartUpText(u"error1", text, 8));
}

TEST_F(StartUpTexts, LongTextsAreCutToTheBuffer) {
  Use(u"key\ttext\r\ntitle\t" + std::u16string(600, u'x') + u"\r\n");
  char16_t small[16];
  ASSERT_TRUE(LookUpStartUpText(u"title", small, 16));
  // 15 characters and the terminating zero fill the 16 places.
  EXPECT_EQ(std::u16string(small).size(), 15u);
}
