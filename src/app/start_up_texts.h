// The texts the shell needs before any manager exists: the window title and the error boxes.
//
// Both come from the interface table text\interface.txt: a header row, then one row per key
// with the text in the second field and an optional replacement in the third (used when it is
// longer than one character and not "0"). The scan ends at the end of the file or at the first
// row of four characters or fewer, so a blank line hides every key after it.
#pragma once

// The text of `key` into `out` (capacity units). False, with `out` untouched, when the file or
// the key is missing.
bool LookUpStartUpText(const char16_t* key, char16_t* out, int capacity);

// The "title" text into `out` (256 units); stays empty without the file or the key.
void LoadWindowTitle(char16_t* out);

// A modal message box with the caption of `titleKey` and the text of `textKey`. Without the
// table: "Error" / "Invalid error message". Without a key: the key itself, so the box is never
// blank.
void ShowError(const char16_t* titleKey, const char16_t* textKey);
