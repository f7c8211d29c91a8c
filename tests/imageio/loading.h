// Loads pages the way the engine does, into buffers of the sizes that it would allocate.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imageio/imageio.h"
#include "support/commands.h"
#include "support/folders.h"
#include "support/picture.h"

namespace qavlexo::test {

// Neither side is a multiple of 4, nor do rows of bits end with a whole byte.
constexpr int kSampleWidth = 67;
constexpr int kSampleHeight = 45;

// Gradients, edges and noise, different in every channel.
Picture SamplePicture(int channels, int width = kSampleWidth, int height = kSampleHeight);

Picture CroppedAsLoaded(const Picture& picture);

std::span<const uint8_t> BytesOf(const std::string& text);

// The bytes of `value`, for building and damaging files.
std::string BigEndian(uint32_t value, int length = 4);
std::string LittleEndian(uint32_t value, int length = 4);
std::string Patched(std::string file, size_t offset, const std::string& bytes);

// The file that a shell command writes as `name`, in a folder that holds the samples as grey.pgm and colour.ppm.
std::string MakeFile(const std::string& command, const std::string& name);

struct PageBuffers {
  explicit PageBuffers(const PageDescriptor& geometry);

  std::vector<std::byte> block;
  std::vector<uint8_t> colour;
  PageDescriptor page;
};

struct LoadedPage {
  Status status = Status::kUnreadableInput;
  int pageCount = 0;
  PageInfo info;
  Picture source;
  Picture grey;
};

LoadedPage ResultOf(Status status, const PageDescriptor& page);

// Probes and loads from memory and from a file, and fails the test unless both give the same.
LoadedPage Load(ImageType type, const std::string& file, int pageIndex = 0);

// Whether `page` loaded as the crop of `expected`, with no sample further off than `tolerance`.
testing::AssertionResult LoadedAs(const LoadedPage& page, const Picture& expected, int tolerance = 0);

// What ImageMagick makes of a file, without its alpha.
Picture ReferenceOf(const std::string& file, const std::string& name, int channels);

}  // namespace qavlexo::test
