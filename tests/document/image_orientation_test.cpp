// Photos that phones and cameras store turned, with an EXIF orientation (or a
// TIFF's own tag): their sizes are those of the upright picture, as viewers
// show it, and a damaged EXIF block is read as upright without a byte read
// past it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/image/image_info.h"
#include "stored_photo.h"
#include "temp_folder.h"

namespace host::testing {
namespace {

TEST(ImageOrientationTest, SizesAreThoseOfTheUprightPicture) {
  enum Kind { Jpeg, Tiff };
  struct Row {
    Kind kind;
    int orientation;  // as written; 0 for none
    bool little;
    unsigned dpiX, dpiY;
    double widthPt, heightPt;
    int pixelWidth, pixelHeight, read;
  };
  // Every picture is stored 60 x 40 pixels.
  const Row rows[] = {
      {Jpeg, 0, false, 0, 0, 60, 40, 60, 40, 1},
      {Jpeg, 1, false, 0, 0, 60, 40, 60, 40, 1},
      {Jpeg, 2, true, 0, 0, 60, 40, 60, 40, 2},
      {Jpeg, 3, false, 0, 0, 60, 40, 60, 40, 3},
      {Jpeg, 4, true, 0, 0, 60, 40, 60, 40, 4},
      {Jpeg, 5, false, 0, 0, 40, 60, 40, 60, 5},
      {Jpeg, 6, true, 0, 0, 40, 60, 40, 60, 6},
      {Jpeg, 6, false, 0, 0, 40, 60, 40, 60, 6},
      {Jpeg, 7, true, 0, 0, 40, 60, 40, 60, 7},
      {Jpeg, 8, false, 0, 0, 40, 60, 40, 60, 8},
      // 144 per inch along the stored rows: 30 points wide as stored, which
      // is the height once turned.
      {Jpeg, 6, false, 144, 72, 40, 30, 40, 60, 6},
      {Jpeg, 3, false, 144, 72, 30, 40, 60, 40, 3},
      {Tiff, 0, false, 0, 0, 60, 40, 60, 40, 1},
      {Tiff, 3, false, 0, 0, 60, 40, 60, 40, 3},
      {Tiff, 6, false, 0, 0, 40, 60, 40, 60, 6},
      {Tiff, 8, false, 0, 0, 40, 60, 40, 60, 8},
  };
  TempDir dir;
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE("i:" + std::to_string(i));
    StoredPhoto photo;
    photo.orientation = r.orientation;
    photo.littleEndian = r.little;
    photo.dpiX = r.dpiX;
    photo.dpiY = r.dpiY;
    const std::string path = dir / ("p" + std::to_string(i) + (r.kind == Jpeg ? ".jpg" : ".tif"));
    ASSERT_TRUE(r.kind == Jpeg ? WriteJpegPhoto(path, photo) : WriteTiffPhoto(path, photo));
    const std::optional<image::ImageInfo> info = image::probeImage(path);
    ASSERT_TRUE(info);
    EXPECT_NEAR(info->widthPt, r.widthPt, 1e-6);
    EXPECT_NEAR(info->heightPt, r.heightPt, 1e-6);
    EXPECT_EQ(info->pixelWidth, r.pixelWidth);
    EXPECT_EQ(info->pixelHeight, r.pixelHeight);
    EXPECT_EQ(info->orientation, r.read);
  }

  // The size a refusal names is the upright one too.
  StoredPhoto portrait;
  portrait.orientation = 6;
  ASSERT_TRUE(WriteJpegPhoto(dir / "portrait.jpg", portrait));
  image::setMaxPixels(2399);
  const image::Probe refused = image::probeImageFile(dir / "portrait.jpg");
  image::setMaxPixels(image::kDefaultMaxPixels);
  EXPECT_EQ(refused.problem, "is 40 x 60 pixels, over the limit of 2399 pixels");
}

// The block in a buffer of exactly its size, so that the address sanitizer
// sees any read past its end.
int Read(const std::string& block) {
  auto bytes = std::make_unique<unsigned char[]>(block.size());
  std::copy(block.begin(), block.end(), bytes.get());
  return image::exifOrientation(bytes.get(), block.size());
}

TEST(ImageOrientationTest, ADamagedExifBlockIsReadAsUpright) {
  const std::string big = ExifBlock(6, false), little = ExifBlock(8, true);
  EXPECT_EQ(Read(big), 6);
  EXPECT_EQ(Read(little), 8);
  EXPECT_EQ(image::exifOrientation(nullptr, 0), 1);

  // Cut anywhere: only a block that still holds the whole orientation entry
  // (it ends 40 bytes in) names its orientation.
  for (size_t n = 0; n < big.size(); ++n) {
    EXPECT_EQ(Read(big.substr(0, n)), n >= 40 ? 6 : 1) << "big, cut at " << n;
    EXPECT_EQ(Read(little.substr(0, n)), n >= 40 ? 8 : 1) << "little, cut at " << n;
  }

  // One field changed (offsets from the block's start: the TIFF header at 6,
  // the directory at 14, the orientation entry at 28).
  const struct {
    size_t at;
    std::string bytes;
    int read;
  } changes[] = {
      {4, std::string("x", 1), 1},            // not the EXIF signature
      {6, "XX", 1},                           // no byte order
      {8, std::string("\0\x2b", 2), 1},       // not a TIFF header
      {10, "\xff\xff\xff\xff", 1},            // a directory far past the end
      {10, std::string("\0\0\0\x03", 4), 1},  // a directory inside the header
      {10, std::string("\0\0\0\x2a", 4), 1},  // a directory 2 bytes before the end
      {30, std::string("\0\x04", 2), 1},      // a LONG, not a SHORT
      {32, std::string("\0\0\0\0", 4), 1},    // no value
      {36, std::string("\0\0", 2), 1},        // orientation 0
      {36, std::string("\0\x09", 2), 1},      // orientation 9
      {36, "\xff\xff", 1},                    // orientation 65535
      {14, "\xff\xff", 6},                    // more entries claimed than there are
      {28, std::string("\x01\x13", 2), 1},    // another tag in its place
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    std::string block = big;
    block.replace(changes[i].at, changes[i].bytes.size(), changes[i].bytes);
    EXPECT_EQ(Read(block), changes[i].read) << "i:" << i;
  }
  // A count far past the block's end and no orientation among the entries
  // there are: the walk stops at the end.
  std::string runaway = big;
  runaway.replace(14, 2, "\xff\xff");
  runaway.replace(28, 2, "\x01\x13");
  EXPECT_EQ(Read(runaway), 1);

  // In a file: the picture stays as stored and is placed.
  TempDir dir;
  const std::string blocks[] = {big.substr(0, 30), std::string("Exif\0\0MM", 8), runaway};
  for (size_t i = 0; i < std::size(blocks); ++i) {
    StoredPhoto photo;
    photo.app1 = blocks[i];
    const std::string path = dir / ("d" + std::to_string(i) + ".jpg");
    ASSERT_TRUE(WriteJpegPhoto(path, photo));
    const std::optional<image::ImageInfo> info = image::probeImage(path);
    ASSERT_TRUE(info) << "i:" << i;
    EXPECT_EQ(info->orientation, 1) << "i:" << i;
    EXPECT_EQ(info->widthPt, 60.0) << "i:" << i;
    EXPECT_EQ(info->heightPt, 40.0) << "i:" << i;
    EXPECT_EQ(image::verifyImage(path), "") << "i:" << i;
  }
}

}  // namespace
}  // namespace host::testing
