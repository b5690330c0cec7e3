// ListFonts: the installed font families into the core's result list.
#include <algorithm>
#include <cstdio>

#include "engine/core/core_state.h"
#include "platform/font/font.h"
#include "vanta/text.h"

namespace vanta {

void ListFonts() {
  CoreData& d = core::Data();
  d.ResultListHasValues = 0;
  d.ResultListHasTexts = 1;
  const std::vector<std::string> families = font::ListFamilies();
  std::size_t longest = 3;  // more than an unprepared entry holds, so every entry is made to fit
  for (const std::string& family : families) longest = std::max(longest, family.size());
  int count = 0;
  for (const std::string& family : families) {
    PrepareResultListEntry(count, static_cast<int>(longest));
    if (!d.ResultListEntries || d.ResultListEntries[count].textRoom < static_cast<int>(longest))
      break;
    std::snprintf(d.ResultListEntries[count].text, longest + 1, "%s", family.c_str());
    ++count;
  }
  d.ResultListCount = count;
  d.ResultListValid = count > 0 ? 1 : 0;
}

}  // namespace vanta
