// The entry table and the look-up of extension entries by exported name.
#include "engine/core/module_table.h"

#include "platform/sys/library.h"

namespace vanta::core {

namespace {
// The one table Modules() hands out; it has static storage, so every entry starts null until
// wiring fills it.
ModuleTable table;

template <typename Function>
void LookUp(Handle library, const ExportName& name, Function& entry) {
  // The address from FindExport is cast to the entry's own function type; a name the library lacks
  // leaves the entry null.
  entry = reinterpret_cast<Function>(FindExport(library, name));
}
}  // namespace

void* FindExport(Handle library, const ExportName& name) {
  // The decorated name is tried first and the plain name second, so a library that exports either
  // form is found.
  void* address = sys::LibrarySymbol(library, name.decorated);
  return address ? address : sys::LibrarySymbol(library, name.plain);
}

ModuleTable& Modules() { return table; }

void Construct(const ModuleEntries& entries, Handle a, Handle b, Handle c, Handle d) {
  if (entries.Constructor0) entries.Constructor0();
  if (entries.Constructor1) entries.Constructor1(a);
  if (entries.Constructor2) entries.Constructor2(a, b);
  if (entries.Constructor3) entries.Constructor3(a, b, c);
  if (entries.Constructor4) entries.Constructor4(a, b, c, d);
}

void LookUpExtension(Handle library, int constructorHandles, bool withUpdate,
                     ModuleEntries& entries) {
  // The row is reset first, so an earlier lookup or a null library leaves no stale entries behind.
  entries = ModuleEntries{};
  if (!library) return;
  // Only the 4, 3 and 1 handle constructors are looked up; any other count leaves every
  // constructor null, and Construct then calls none.
  switch (constructorHandles) {
    case 4: LookUp(library, export_names::Constructor4, entries.Constructor4); break;
    case 3: LookUp(library, export_names::Constructor3, entries.Constructor3); break;
    case 1: LookUp(library, export_names::Constructor1, entries.Constructor1); break;
    default: break;
  }
  LookUp(library, export_names::Destructor, entries.Destructor);
  LookUp(library, export_names::SetErrorHandler, entries.SetErrorHandler);
  LookUp(library, export_names::PassCoreData, entries.PassCoreData);
  // Update is looked up only when asked for; otherwise it stays null.
  if (withUpdate) LookUp(library, export_names::Update, entries.Update);
}

void LookUpWorldCompiler(Handle library, WorldCompilerEntries& entries) {
  entries = WorldCompilerEntries{};
  if (!library) return;
  LookUp(library, export_names::ConstructorCSG, entries.Constructor);
  LookUp(library, export_names::DestructorCSG, entries.Destructor);
  LookUp(library, export_names::SetErrorHandler, entries.SetErrorHandler);
  LookUp(library, export_names::PassCoreData, entries.PassCoreData);
}

}  // namespace vanta::core
