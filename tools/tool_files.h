// Whole-file reading and writing for larkspur-tool's commands.
//
// Both report failures on stderr themselves ("larkspur-tool: <path>: <reason>") and return
// false. WriteToolFile writes beside the target and renames over it, so an interrupted run
// never leaves a half-written output that a build would take as up to date.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool ReadToolFile(const std::string& path, std::vector<uint8_t>* bytes);
bool WriteToolFile(const std::string& path, const void* bytes, size_t size);
