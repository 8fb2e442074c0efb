#pragma once
// The program's own resources.
#include <cstdint>
#include <string_view>
#include <vector>

// The bytes of the RCDATA resource of that name; throws Exception when there is none.
std::vector<std::uint8_t> ReadProgramResource(std::string_view name);
