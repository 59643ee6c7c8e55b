/*
 * Tests the folder from the outside in, first the root, then its data folder, then the files
 * there, and returns the sentence for the first test that fails.
 */
#include "app/data_check.h"

#include <filesystem>
#include <system_error>

std::string DataFolderProblem(const std::string& root) {
  namespace fs = std::filesystem;
  const fs::path base = root.empty() ? fs::path(".") : fs::path(root);
  std::error_code ec;
  const std::string shown = "'" + base.string() + "'";
  if (fs::exists(base, ec) && !fs::is_directory(base, ec))
    return "The data folder " + shown + " is not a folder.";
  if (!fs::is_directory(base, ec)) return "The data folder " + shown + " does not exist.";
  const fs::path data = base / "data";
  if (!fs::is_directory(data, ec))
    return "No game data in " + shown + ": its folder 'data' is missing.";
  // The extension must match exactly, so A.DAT does not count. A folder that cannot be read ends
  // the loop through ec instead of throwing.
  for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".dat") return "";
  return "No game data in " + shown + ": its folder 'data' holds no archive (*.dat).";
}
