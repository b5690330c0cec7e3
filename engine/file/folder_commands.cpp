// The current folder, its listings (printed or into the result list), the one folder search,
// the drives and the program's own file.
#include <algorithm>
#include <cstring>

#include "engine/file/errors.h"
#include "engine/file/file_state.h"
#include "platform/sys/files.h"
#include "vanta/file.h"

namespace vanta {

using file::Core;
using file::ReturnText;
using file::State;

namespace {

void Print(const std::string& text) {
  if (Core().PrintService) Core().PrintService(text.c_str(), 1);
}

// Entry i of the result list with room for `room` characters, holding `text`.
void PutResultText(int index, int room, const std::string& text) {
  PrepareResultListEntry(index, room);
  CoreData& d = Core();
  if (!d.ResultListEntries || index >= d.ResultListCapacity) return;
  ResultListEntry& entry = d.ResultListEntries[index];
  if (!entry.text || entry.textRoom < static_cast<std::int32_t>(text.size())) return;
  std::memcpy(entry.text, text.c_str(), text.size() + 1);
}

void FillResultList(const std::vector<std::string>& texts, const std::vector<int>* kinds,
                    int room) {
  CoreData& d = Core();
  d.ResultListValid = 1;
  d.ResultListHasTexts = 1;
  d.ResultListHasValues = kinds ? 1 : 0;
  d.ResultListCount = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int index = static_cast<int>(i);
    PutResultText(index, room, texts[i]);
    if (!d.ResultListEntries || index >= d.ResultListCapacity) break;
    if (kinds) d.ResultListEntries[index].values[0] = (*kinds)[i];
    d.ResultListCount = index + 1;
  }
}

const sys::FolderEntry* SearchEntry() {
  const file::FolderSearch& search = State().search;
  return search.started && search.lastResult == 0 ? &search.current : nullptr;
}

// The entry reached last, also after the search has ended.
const sys::FolderEntry* LastEntry() {
  const file::FolderSearch& search = State().search;
  return search.started && search.next > 0 ? &search.current : nullptr;
}

}  // namespace

void SetCurrentFolder(const char* path) {
  if (!path || !*path || !sys::ChangeFolder(file::PlainName(path)))
    RaiseError(file::error::CannotChangeFolder);
}

char* CurrentFolder(char* previous) { return ReturnText(previous, sys::CurrentFolder()); }

void PrintFolderListing() {
  State().search = file::FolderSearch{};
  Print(sys::CurrentFolder() + ":");
  const auto entries = sys::ListFolder(".");
  if (!entries) return;
  for (const sys::FolderEntry& entry : *entries)
    Print(entry.folder ? "<dir>" + entry.name : entry.name);
}

void PrintDriveList() {
  for (const std::string& drive : sys::MountedDrives()) Print(drive);
}

// One listing serves both the room and the texts, so entries that appear meanwhile cannot
// outgrow what was prepared.
void ListFolderEntries() {
  State().search = file::FolderSearch{};
  const auto entries = sys::ListFolder(".");
  std::vector<std::string> names;
  std::vector<int> kinds;
  std::size_t longest = 0;
  if (entries) {
    for (const sys::FolderEntry& entry : *entries) {
      names.push_back(entry.name);
      kinds.push_back(entry.folder ? 1 : 0);
      longest = std::max(longest, entry.name.size());
    }
  }
  FillResultList(names, &kinds, static_cast<int>(longest) + 1);
}

void ListDrives() {
  const std::vector<std::string> drives = sys::MountedDrives();
  std::size_t longest = 255;
  for (const std::string& drive : drives) longest = std::max(longest, drive.size());
  FillResultList(drives, nullptr, static_cast<int>(longest));
}

void StartFolderSearch() {
  file::FolderSearch& search = State().search;
  search = file::FolderSearch{};
  search.started = true;
  if (auto entries = sys::ListFolder(".")) search.entries = std::move(*entries);
  if (!search.entries.empty()) {
    search.current = search.entries[search.next++];
    search.lastResult = 0;
  }
}

void NextFolderEntry() {
  file::FolderSearch& search = State().search;
  if (!search.started) return;
  if (search.lastResult == -1) {
    RaiseError(file::error::SearchEnded);
    return;
  }
  if (search.next < search.entries.size()) {
    search.current = search.entries[search.next++];
  } else {
    search.lastResult = -1;
  }
}

char* FoundEntryName(char* previous) {
  const sys::FolderEntry* entry = LastEntry();
  return ReturnText(previous, entry ? entry->name : "");
}

int FoundEntryKind() {
  const sys::FolderEntry* entry = SearchEntry();
  return entry ? (entry->folder ? 1 : 0) : -1;
}

char* FoundEntryModified(char* previous) {
  const sys::FolderEntry* entry = LastEntry();
  return ReturnText(previous, entry ? sys::LocalTimeText(entry->modified) : "");
}

char* FoundEntryCreated(char* previous) {
  const sys::FolderEntry* entry = LastEntry();
  return ReturnText(previous, entry ? sys::LocalTimeText(entry->created) : "");
}

char* ProgramFileName(char* previous) { return ReturnText(previous, sys::ExecutablePath()); }

char* WindowsFolder(char* previous) { return ReturnText(previous, "/"); }

}  // namespace vanta
