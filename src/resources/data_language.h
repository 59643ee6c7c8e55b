// The language the game's words are shown in, and where a data file's version in it lies.
//
// The base data (the tables under text\, the pictures, the sounds) is in English, the language
// kBaseLanguage. Another language is a set of files beside them, each in a folder named by the
// language's code next to the file it stands for: "text\de\interface.txt" for
// "text\interface.txt", "scenes\special\de\referral.png" for "scenes\special\referral.png",
// "sounds\clues\de\Clock.wav" for "sounds\clues\Clock.wav". A language is offered when the
// data holds its interface strings (text\CODE\interface.txt).
//
// Text tables that opt in (TableRules::layered) lay the language's rows over the base rows by
// key (text_table.h); pictures and sounds take the language's file when the archive holds it and
// the base file otherwise (LocalizedDataPath).
//
// The shell chooses the language (settings.ini, or the system's locale at the first start) and
// the options box changes it; every other module only reads it.
#pragma once

#include <string>
#include <vector>

// The code of the base data's language.
inline constexpr char16_t kBaseLanguage[] = u"en";

// The current language's code: kBaseLanguage, or one the data offers.
const std::u16string& DataLanguage();
// Sets the current language; any other code than the base's is kept as given (lower case).
// Readers that cache words (the interface strings) reload them themselves.
void SetDataLanguage(const std::u16string& code);

// `path` with the current language's folder put before its file name ("a\b\de\c.png"); empty
// in the base language or for a path without a folder.
std::u16string LanguagePath(const char16_t* path);
// The same for the language `code` (empty for the base's code or an empty one).
std::u16string LanguagePathFor(const char16_t* path, const std::u16string& code);
// The current language's version of `path` when the archives hold it, else `path` itself.
std::u16string LocalizedDataPath(const char16_t* path);

// The languages the data offers: kBaseLanguage first, then each code that has
// text\CODE\interface.txt, in archive order.
std::vector<std::u16string> OfferedLanguages();

// The language code of a locale name such as "de_DE.UTF-8" or "de": its letters before '_',
// '.' or '@', lower case; empty for "", "C" and "POSIX". Codes are two or three letters.
std::u16string LocaleLanguage(const char* locale);
// The language the system's locale asks for, from LC_ALL, LC_MESSAGES and LANG in that order
// (the first that is set and not empty); empty when none names one.
std::u16string SystemLanguage();
