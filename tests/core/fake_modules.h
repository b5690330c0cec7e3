// Recording stand-ins for modules: every entry the core calls appends a line to a log.
#pragma once

#include <string>
#include <vector>

#include "engine/core/module_table.h"

namespace vanta::test {

std::vector<std::string>& CallLog();
const char* ModuleName(ModuleId id);

// Fills every row of the table with recording entries (constructor of the row's arity), and the
// display with entries whose constructor succeeds.
void InstallRecordingModules();
// The display alone, so an engine opens with a running display and frames.
void InstallRecordingDisplay();

// Lines of the log that begin with `prefix`.
std::vector<std::string> LogLines(const std::string& prefix);

}  // namespace vanta::test
