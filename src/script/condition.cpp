// The condition language and its keyword table.
//
// A condition is a list of terms separated by ',' (all must hold) or, when a '|' appears
// anywhere, by ',' or '|' (one must hold). Before that split, the first "( )" group is
// evaluated on its own and replaced by its digit, so "!(tag a 1|tag b 1)" negates an
// alternative. A term is [!]KEYWORD A B; the keywords of other subsystems ("action", "level",
// "scene", "use") are bound by them and false until then. Conditions never change state.
#include <array>
#include <cstring>
#include <iterator>
#include <span>

#include "base/log.h"
#include "base/random.h"
#include "base/utf.h"
#include "resources/strings.h"
#include "script/event_manager.h"
#include "script/script_bindings.h"
#include "script/tag_store.h"

namespace {

constexpr size_t kConditionCapacity = 256;

bool Never(const char16_t*, const char16_t*) { return false; }
bool Always(const char16_t*, const char16_t*) { return true; }

bool RandomChance(const char16_t* a, const char16_t*) {
  const int32_t range = ParseInteger(a);
  if (range == 0) {
    LogMessage("condition \"rand %s\": the range must be at least 1; false", ToUtf8(a).c_str());
    return false;
  }
  return static_cast<int16_t>(Random() % range) == 0;
}

bool StateExists(const char16_t* a, const char16_t*) { return tagStore && tagStore->HasState(a); }

bool TagTest(const char16_t* a, const char16_t* b) {
  if (!tagStore) return false;
  const int v = tagStore->GetTag(a);
  if (b[0] == 0) return v != -1;
  if (b[0] == u'<') return v < ParseInteger(b + 1);
  if (b[0] == u'>') return v > ParseInteger(b + 1);
  return v == ParseInteger(b);
}

struct ConditionRow {
  const char16_t* keyword;
  ConditionHandler builtIn;
  ConditionHandler bound;
};

ConditionRow conditionRows[] = {
    {u"0", &Never, nullptr},      {u"1", &Always, nullptr},
    {u"action", &Never, nullptr}, {u"debug", &Never, nullptr},
    {u"level", &Never, nullptr},  {u"rand", &RandomChance, nullptr},
    {u"scene", &Never, nullptr},  {u"state", &StateExists, nullptr},
    {u"tag", &TagTest, nullptr},  {u"use", &Never, nullptr},
};

ConditionRow* FindRow(const char16_t* keyword) {
  for (ConditionRow& row : conditionRows)
    if (EqualsNoCase(row.keyword, keyword)) return &row;
  return nullptr;
}

const char16_t* FindChar(const char16_t* text, char16_t c) {
  for (; *text; ++text)
    if (*text == c) return text;
  return nullptr;
}

}  // namespace

bool BindCondition(const char16_t* keyword, ConditionHandler handler) {
  ConditionRow* row = FindRow(keyword);
  if (!row) return false;
  row->bound = handler;
  return true;
}

void ResetConditionBindings() {
  for (ConditionRow& row : conditionRows) row.bound = nullptr;
}

ConditionHandler FindConditionHandler(const char16_t* keyword) {
  const ConditionRow* row = FindRow(keyword);
  if (!row) return nullptr;
  return row->bound ? row->bound : row->builtIn;
}

std::span<const char16_t* const> KnownConditionKeywords() {
  static const auto keywords = [] {
    std::array<const char16_t*, std::size(conditionRows)> list{};
    for (size_t i = 0; i < list.size(); ++i) list[i] = conditionRows[i].keyword;
    return list;
  }();
  return keywords;
}

bool IsKnownConditionKeyword(const char16_t* keyword) { return FindRow(keyword) != nullptr; }

std::vector<ConditionRead> ConditionReads(const char16_t* condition) {
  std::vector<ConditionRead> reads;
  if (!condition) return reads;
  char16_t work[kConditionCapacity];
  CopyWide(work, kConditionCapacity, condition);
  char16_t* state = nullptr;
  for (char16_t* term = NextTokenR(work, u",|()", &state); term;
       term = NextTokenR(nullptr, u",|()", &state)) {
    while (*term == u' ' || *term == u'!') ++term;
    char16_t keyword[64];
    char16_t name[256];
    SplitWords(term, u" ", keyword, name);
    if (name[0] == 0 || (!EqualsNoCase(keyword, u"tag") && !EqualsNoCase(keyword, u"state")))
      continue;
    ConditionRead read{keyword, name};
    bool seen = false;
    for (const ConditionRead& r : reads)
      seen = seen || (EqualsNoCase(r.keyword.c_str(), keyword) && r.name == read.name);
    if (!seen) reads.push_back(std::move(read));
  }
  return reads;
}

bool EventManager::EvaluateCondition(const char16_t* text) {
  if (!text || text[0] == 0 || EqualsNoCase(text, u"1")) return true;
  if (WideLength(text) >= kConditionCapacity)
    LogMessage("condition longer than 255 characters cut: %s", ToUtf8(text).c_str());

  char16_t work[kConditionCapacity];
  CopyWide(work, kConditionCapacity, text);
  if (const char16_t* open = FindChar(work, u'(')) {
    // The group: from the first "(" (a run of them counts as one) to the next "(" or the end,
    // cut at its first ")". A missing ")" closes the group at its end. Whatever follows the
    // ")" is dropped; the text before the "(" is kept and the group's digit appended.
    char16_t before[kConditionCapacity] = {};
    CopyWide(before, static_cast<size_t>(open - work) + 1, work);
    while (*open == u'(') ++open;
    char16_t group[kConditionCapacity] = {};
    size_t n = 0;
    while (open[n] && open[n] != u'(' && open[n] != u')') ++n;
    CopyWide(group, n + 1, open);
    // The group holds no "(" now, so this recursion is one level deep.
    const int r = EvaluateCondition(group) ? 1 : 0;
    FormatString(work, u"%s%d", before, r);
  }

  const bool anyOf = FindChar(work, u'|') != nullptr;
  char16_t* state = nullptr;
  for (char16_t* term = NextTokenR(work, u",|", &state); term;
       term = NextTokenR(nullptr, u",|", &state)) {
    const bool value = EvaluateTerm(term);
    if (anyOf && value) return true;
    if (!anyOf && !value) return false;
  }
  return !anyOf;
}

bool EventManager::EvaluateTerm(const char16_t* term) {
  if (!term) return false;
  bool negate = false;
  if (term[0] == u'!') {
    negate = true;
    term += 1;
  } else if (term[0] == u' ' && term[1] == u'!') {
    negate = true;
    term += 2;
  }
  char16_t keyword[64];
  char16_t a[256];
  char16_t b[64];
  SplitWords(term, u" ", keyword, a, b);
  const ConditionHandler handler = FindConditionHandler(keyword);
  const bool value = handler ? handler(a, b) : false;
  return value != negate;
}
