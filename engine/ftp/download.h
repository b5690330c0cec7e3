// Downloads: a RETR streamed into "<local>.part", renamed onto the local name once the server
// confirms the transfer and, where the size is known, every byte has arrived.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vanta::ftp {

enum class StepResult { Running, Finished, Failed };

// Opens the part file and the transfer; expected is the size to check against, when known.
// False (with the failure recorded) when either cannot be opened.
bool StartDownload(const std::string& remote, const std::string& local,
                   std::optional<std::uint64_t> expected, std::uint64_t sizeHint);
// Reads up to three 1024-byte pieces, waiting at most waitMs for the first, and writes them.
// On Finished the local file is in place; on Failed the failure is recorded and the part file
// is gone.
StepResult DownloadStep(int waitMs);
// Closes the transfer and deletes the part file; no failure is recorded.
void AbandonDownload();

}  // namespace vanta::ftp
