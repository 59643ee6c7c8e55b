// On-disk paths of data files below the data root.
//
// Data paths are written with backslashes and were made on a file system that ignores case;
// here they are cut into components, checked to stay inside the data root, and matched
// against the folder contents ignoring ASCII case when the exact spelling does not exist.
// Used by the archive set (for "data/<folder>.dat") and by the loose-file helpers.
#pragma once

#include <string>
#include <vector>

// Splits a relative UTF-8 path at '\' and '/' into its components, dropping empty ones and
// ".". False when the path is empty, absolute (leading separator or a drive "X:"), or climbs
// above its start with "..".
bool SplitDataPath(const std::string& path, std::vector<std::string>* components);

// `root` joined with the components ("" root = current directory). Each component that does
// not exist as written is replaced by the one folder entry equal to it ignoring ASCII case, if
// any; otherwise the path is returned as written (and does not exist).
std::string ResolveDataPath(const std::string& root, const std::vector<std::string>& components);
