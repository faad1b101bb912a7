// What the fuzz targets share. The readers find their files by bare name in the current
// directory, so each target gets a scratch directory of its own, entered only while an input
// runs: relative corpus paths and the fuzzer's crash files stay where it was started, and the
// scratch directory goes when the run ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace gw::fuzz {

// From LLVMFuzzerInitialize: binds a console with nothing attached (the readers only need the
// cell grid), makes the scratch directory, and pins the fuzzer's crash files to the directory
// it was started in.
void Start(int* argc, char*** argv);

const std::filesystem::path& ScratchDirectory();

// The scratch directory is the current directory while one of these lives.
class InScratch {
 public:
  InScratch();
  ~InScratch();
  InScratch(const InScratch&) = delete;
  InScratch& operator=(const InScratch&) = delete;
};

void WriteFile(const std::filesystem::path& name, const std::uint8_t* data, std::size_t size);
void WriteFile(const std::filesystem::path& name, std::string_view text);

}  // namespace gw::fuzz
