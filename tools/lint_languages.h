// larkspur-tool lint: the languages of a data set beside its base tables.
//
// A language is a folder named by its code beside each table it translates
// (resources/data_language.h); the data offers it when text\CODE\interface.txt exists. For
// each offered language every table the game lays a language over (the interface strings,
// items, abstracts, dialogue and the word files of list levels, scenes\NAME.txt) must have
// its version, with every key of the base, no key the base lacks, and rows of the base's shape:
// no row with more fields than the base's rows of its key, none without a text. A language
// table that stands for no base table is reported too. The game shows the base text for each
// of these (resources/text_table.h); lint names each one.
#pragma once

#include <string>
#include <vector>

#include "tools/lint_fit.h"

class LintData;

// The codes of the languages the data offers beside the base, in a stable order.
std::vector<std::u16string> LintLanguages(LintData& data);

void CheckLanguageTables(LintData& data, const std::u16string& language, const LintReport& report);

// The paths of the language's versions of those tables (the interface strings of German are
// text\de\interface.txt), whether the data holds them or not: each one it holds gets the
// checks every table gets (line lengths, letters the fonts lack, quotes, empty fields).
std::vector<std::u16string> LanguageTablePaths(LintData& data, const std::u16string& language);
