#pragma once

#include <cstddef>
#include <cstdint>

// The entry that libFuzzer calls with each input, and that the replay programs call with each saved one.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
