// The start-up check of the data folder (--data, or the default one): a folder that holds no
// game data at all ends the run with a message that says where the game looked, instead of a
// black, untitled window.
#pragma once

#include <string>

// "" when `root` has a "data" folder with at least one archive (*.dat) in it; otherwise one
// sentence naming the folder looked in and what is missing there.
std::string DataFolderProblem(const std::string& root);
