#pragma once
// Appends one line to a file in the persistent data directory, creating the file when needed.
// Returns false when the line could not be written.
#include <string>

namespace platform {

bool AppendLineToDataFile(const std::string& fileName, const std::string& line);

}  // namespace platform
