// A language's table laid over the base table, the current language and the paths of its files.
#include <utility>

#include "base/utf.h"
#include "resources/archive.h"
#include "resources/data_language.h"
#include "resources/text_file.h"
#include "resources/text_table.h"
#include "unit/resources/resources_fixture.h"

namespace text_layer_test {

// A row as "field|field|..." with "@" before it when it came from the language's table.
using Rows = std::vector<std::string>;

// A row without fields leaves only the prefix, so a blank base row reads as the empty string that
// the blank-row case expects.
std::string Shown(const TextTable& table) {
  std::string row = table.RowFromLayer() ? "@" : "";
  for (int i = 0; i < table.FieldCount(); ++i) row += (i ? "|" : "") + ToUtf8(table.Field(i));
  return row;
}

Rows ReadAll(TextTable& table) {
  // Reads the table to its end, so each table can be passed here only once.
  Rows rows;
  while (table.NextRow()) rows.push_back(Shown(table));
  return rows;
}

// Lays `layer` over `base` (UTF-16 texts without the mark) under `rules`.
Rows Layered(const std::u16string& base, const std::u16string& layer, const TableRules& rules,
             LayerProblems* problems) {
  // Both byte vectors stay in scope until the files over them are closed below.
  const std::vector<uint8_t> baseBytes = Utf16Bytes(base, false);
  const std::vector<uint8_t> layerBytes = Utf16Bytes(layer, false);
  TextFile* baseFile = OpenMemoryFile(baseBytes.data(), baseBytes.size());
  TextFile* layerFile = OpenMemoryFile(layerBytes.data(), layerBytes.size());
  Rows rows;
  {
    // The inner scope destroys the table before its two files are closed. The second path is the
    // one that log messages name.
    TextTable table(baseFile, u"text\\t.txt", layerFile, u"text\\de\\t.txt", rules, problems);
    rows = ReadAll(table);
  }
  CloseTextFile(layerFile);
  CloseTextFile(baseFile);
  return rows;
}

std::string Keys(const std::vector<LayerProblems::Entry>& entries) {
  std::string keys;
  for (const auto& entry : entries)
    keys += (keys.empty() ? "" : " ") + ToUtf8(entry.key) + ":" + std::to_string(entry.line);
  return keys;
}

// The last value lets a language's table be laid over the base. Without it the table stays in the
// base language, as the three-value rules in the fixture test below show.
constexpr TableRules kKeyed{1024, false, kNoEndLine, true};
// Skips a heading and ends at the first later line of four units or fewer, in the base and in the
// layer alike.
constexpr TableRules kHeadedStop{512, true, 4, true};

TEST(TextLayer, ReplacesEachKeysRowsAndKeepsTheBaseWhereTheLanguageFails) {
  // Keys match without regard to case, and a replaced row shows the layer's spelling: base "talk"
  // with layer "TALK" gives "@TALK|x|eins". Rows that share a key form one block, which is
  // replaced or kept as a whole, never mixed.
  const struct {
    const char* what;
    std::u16string base, layer;
    TableRules rules;
    Rows rows;
    // Line numbers for missing keys count in the base table, since the layer has no such line. The
    // other three kinds count in the layer: "z:1" is the first line of the language's text.
    const char* missing;  // "key:line ..." of each kind of problem
    const char* unknown;
    const char* extraField;
    const char* noText;
  } cases[] = {
      {"every key translated, in the base's order",
       u"a\tApple\nb\tBall\n",
       u"b\tBall DE\na\tApfel\n",
       kKeyed,
       {"@a|Apfel", "@b|Ball DE"},
       "",
       "",
       "",
       ""},
      {"a block of lines is replaced whole, with another number of lines",
       u"talk\tx\tone\ntalk\tx\ttwo\nend\tx\tbye\n",
       u"TALK\tx\teins\nend\tx\ttschüss\n",
       kKeyed,
       {"@TALK|x|eins", "@end|x|tschüss"},
       "",
       "",
       "",
       ""},
      {"a missing key keeps the base rows",
       u"a\tApple\nb\tBall\n",
       u"a\tApfel\n",
       kKeyed,
       {"@a|Apfel", "b|Ball"},
       "b:2",
       "",
       "",
       ""},
      {"an extra column or a row without a text keeps the base rows of its key",
       u"a\tApple\t0\nb\tBall\nc\tCat\n",
       u"a\tApfel\t0\tx\nb\nc\tKatze\n",
       kKeyed,
       {"a|Apple|0", "b|Ball", "@c|Katze"},
       "",
       "",
       "a:1",
       "b:2"},
      {"one bad row of a block keeps the whole base block",
       u"t\ts\tone\nt\ts\ttwo\n",
       u"t\ts\teins\nt\ts\tzwei\textra\n",
       kKeyed,
       {"t|s|one", "t|s|two"},
       "",
       "",
       "t:2",
       ""},
      {"a key the base lacks never shows; blank rows stay",
       u"a\tApple\n\nb\tBall\n",
       u"z\tZebra\na\tApfel\nb\tBall DE\n",
       kKeyed,
       {"@a|Apfel", "", "@b|Ball DE"},
       "",
       "z:1",
       "",
       ""},
      {"headings are skipped and a short line ends each table",
       u"key\ttext\nhello\tHello\n\nlost\tLost\n",
       u"key\ttext\nhello\tHallo\n\nlost\tVerloren\n",
       kHeadedStop,
       {"@hello|Hallo"},
       "",
       "",
       "",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new collector for each case, so that entries from an earlier case cannot satisfy or spoil
    // the checks.
    LayerProblems problems;
    // This call must come first, because the problems are recorded while the tables are laid over
    // each other and read.
    EXPECT_EQ(Layered(c.base, c.layer, c.rules, &problems), c.rows);
    EXPECT_EQ(Keys(problems.missing), c.missing);
    EXPECT_EQ(Keys(problems.unknown), c.unknown);
    EXPECT_EQ(Keys(problems.extraField), c.extraField);
    EXPECT_EQ(Keys(problems.noText), c.noText);
  }
}

// With a null collector the problems go to the log, summed up in one line however many keys are
// concerned.
TEST(TextLayer, TheGameLogsOneLinePerLoadOfATableWithProblems) {
  LogCapture log;
  Layered(u"a\tA\nb\tB\nc\tC\n", u"a\tA DE\n", kKeyed, nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("text\\de\\t.txt: 2 keys missing (first 'b' at line 2)"),
            std::string::npos)
      << log.lines[0];
  // Cleared so that the next check sees only the second load, where every key is translated.
  log.lines.clear();
  Layered(u"a\tA\n", u"a\tA DE\n", kKeyed, nullptr);
  EXPECT_TRUE(log.lines.empty());
}

// An archive of text tables and pictures in the base and in German; the language is reset
// after each test.
class LanguageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root = ScratchFolder();
    std::filesystem::create_directories(root / "data");
    // The gaps are deliberate: German items lack "pen", French has no interface table, and one
    // German interface table lies a folder too deep. A failed assertion here keeps the test body
    // from running.
    ASSERT_TRUE(WriteArchive((root / "data" / "text.dat").string(),
                             {{u"text\\interface.txt", Utf16Bytes(u"key\ttext\nok\tOK\n")},
                              {u"text\\items.txt", Utf16Bytes(u"cup\tA cup\npen\tA pen\n")},
                              {u"text\\de\\items.txt", Utf16Bytes(u"cup\tEine Tasse\n")},
                              {u"text\\de\\interface.txt", Utf16Bytes(u"key\ttext\nok\tOK\n")},
                              {u"text\\fr\\items.txt", Utf16Bytes(u"cup\tUne tasse\n")},
                              {u"text\\de\\scripts\\interface.txt", Utf16Bytes(u"x\n")}}));
    // Only sign.png has a German counterpart; plain.png stands for a picture that must keep its
    // base path.
    ASSERT_TRUE(WriteArchive((root / "data" / "scenes.dat").string(),
                             {{u"scenes\\special\\sign.png", {1}},
                              {u"scenes\\special\\de\\sign.png", {2}},
                              {u"scenes\\special\\plain.png", {3}}}));
    // Opened after both archives are written. Items passes only a path, never this set, so the set
    // is held as a member for the length of the test.
    archives = std::make_unique<ArchiveSet>(root.string());
  }
  // The language is shared by the whole process, and the first test below ends with "it" still
  // set.
  void TearDown() override { SetDataLanguage(kBaseLanguage); }

  static Rows Items(const TableRules& rules) {
    // Opening by path makes the table look for the language's version itself; no layer is passed
    // in.
    TextTable table(u"text\\items.txt", rules);
    return ReadAll(table);
  }

  std::filesystem::path root;
  std::unique_ptr<ArchiveSet> archives;
};

TEST_F(LanguageFiles, TablesAndPicturesFollowTheCurrentLanguage) {
  LogCapture log;
  EXPECT_EQ(Items(kKeyed), (Rows{"cup|A cup", "pen|A pen"})) << "the base language";
  // The code is given in capitals to show that it is stored in lower case, the form the archive
  // folders use.
  SetDataLanguage(u"DE");
  EXPECT_EQ(DataLanguage(), u"de");
  // "pen" has no German row, so its base row shows through and causes the one log line counted
  // next.
  EXPECT_EQ(Items(kKeyed), (Rows{"@cup|Eine Tasse", "pen|A pen"}));
  EXPECT_EQ(log.lines.size(), 1u) << "the missing key, once for this load";
  // Same language and same archive as before, but the rules omit the fourth value, so the German
  // table is ignored.
  EXPECT_EQ(Items(TableRules{1024, false, kNoEndLine}), (Rows{"cup|A cup", "pen|A pen"}))
      << "a table that does not opt in stays the base";
  // The path changes only when the archive holds the language's version, which is why sign.png is
  // redirected and plain.png is not.
  EXPECT_EQ(LocalizedDataPath(u"scenes\\special\\sign.png"), u"scenes\\special\\de\\sign.png");
  EXPECT_EQ(LocalizedDataPath(u"scenes\\special\\plain.png"), u"scenes\\special\\plain.png");
  EXPECT_EQ(LocalizedDataPath(u"logo1.jpg"), u"logo1.jpg") << "a loose file has no folder";
  // A language without its own table is no problem to report: the base is read in silence, unlike
  // a table that lacks some keys.
  SetDataLanguage(u"it");
  log.lines.clear();
  EXPECT_EQ(Items(kKeyed), (Rows{"cup|A cup", "pen|A pen"})) << "no Italian table";
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(LanguageFiles, OffersTheLanguagesWithInterfaceStrings) {
  // "en" is listed first although no text\en folder exists. A language counts when its interface
  // table lies directly in its folder below text.
  EXPECT_EQ(OfferedLanguages(), (std::vector<std::u16string>{u"en", u"de"}))
      << "French has items only; a deeper folder is no language";
}

// Runs without the fixture: LanguagePath only builds a name, with the code put before the last
// part of the path, and does not ask whether such a file exists.
TEST(DataLanguage, PathsAndLocales) {
  SetDataLanguage(u"de");
  EXPECT_EQ(LanguagePath(u"text\\dialogue.txt"), u"text\\de\\dialogue.txt");
  EXPECT_EQ(LanguagePath(u"a\\b\\c.png"), u"a\\b\\de\\c.png");
  // An empty result means that there is no language path to try, here because the name has no
  // folder to extend.
  EXPECT_EQ(LanguagePath(u"loose.jpg"), u"");
  // An empty code selects the base language, which also leaves the shared setting at its base for
  // later tests.
  SetDataLanguage(u"");
  EXPECT_EQ(DataLanguage(), kBaseLanguage);
  EXPECT_EQ(LanguagePath(u"text\\dialogue.txt"), u"") << "the base needs no folder";
  // The code is the part before "_", "." or "@", in lower case, and it must be exactly two
  // letters: "DE_at" gives "de", while "C" is too short, "german" too long and "d3" contains a
  // digit.
  const std::pair<const char*, const char16_t*> locales[] = {
      {"de_DE.UTF-8", u"de"}, {"de", u"de"},       {"DE_at", u"de"},
      {"en_GB.UTF-8", u"en"}, {"sr@latin", u"sr"}, {"C", u""},
      {"POSIX", u""},         {"C.UTF-8", u""},    {"", u""},
      {"d3_DE", u""},         {"german", u""},
  };
  for (const auto& [locale, code] : locales) EXPECT_EQ(LocaleLanguage(locale), code) << locale;
}

}  // namespace text_layer_test
