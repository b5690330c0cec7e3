// Every picture file kind written by other programs (ImageMagick, cjpeg) is read with the pixels
// those programs' own decoders give, and described with the right size and pixel format.
#include <gtest/gtest.h>

#include "platform/gfxutil/image_file.h"
#include "tests/gfxutil/picture_fixture.h"

namespace vanta::test {
namespace {

using namespace gpu::format;

struct WrittenFile {
  const char* file;
  const char* command;  // makes `file` from source.png
  gpu::Format format;   // the file's pixel format as the layer reports it
  gfxutil::FileFormat kind;
  bool jpeg = false;    // compared with libjpeg's decode, within a small tolerance
  bool deep = false;    // 16 bits a channel
};

void PrintTo(const WrittenFile& written, std::ostream* out) { *out << written.file; }

const WrittenFile kWrittenFiles[] = {
    {"b1.bmp", "convert source.png -monochrome BMP3:b1.bmp", P8, gfxutil::FileFormat::Bmp},
    {"b4.bmp", "convert source.png -colors 16 -type Palette BMP3:b4.bmp", P8,
     gfxutil::FileFormat::Bmp},
    {"b8.bmp", "convert source.png -colors 200 -type Palette -compress None BMP3:b8.bmp", P8,
     gfxutil::FileFormat::Bmp},
    {"rle8.bmp", "convert source.png -colors 200 -type Palette -compress RLE BMP3:rle8.bmp", P8,
     gfxutil::FileFormat::Bmp},
    {"b565.bmp", "convert source.png -alpha off -define bmp:subtype=RGB565 BMP:b565.bmp", R5G6B5,
     gfxutil::FileFormat::Bmp},
    {"b555.bmp", "convert source.png -alpha off -define bmp:subtype=RGB555 BMP:b555.bmp",
     X1R5G5B5, gfxutil::FileFormat::Bmp},
    {"b24.bmp", "convert source.png -alpha off BMP3:b24.bmp", R8G8B8, gfxutil::FileFormat::Bmp},
    {"b32.bmp", "convert source.png -type TrueColorAlpha BMP:b32.bmp", A8R8G8B8,
     gfxutil::FileFormat::Bmp},
    {"b24.dib", "convert source.png -alpha off BMP3:b24.dib", R8G8B8, gfxutil::FileFormat::Dib},
    {"base.jpg", "convert source.png -alpha off ppm:- | cjpeg -quality 90 > base.jpg", X8R8G8B8,
     gfxutil::FileFormat::Jpg, true},
    {"prog.jpg", "convert source.png -alpha off ppm:- | cjpeg -progressive -quality 80 > prog.jpg",
     X8R8G8B8, gfxutil::FileFormat::Jpg, true},
    {"grey.jpg", "convert source.png -alpha off -colorspace Gray pgm:- | cjpeg > grey.jpg", L8,
     gfxutil::FileFormat::Jpg, true},
    {"grey.png", "convert source.png -alpha off -colorspace Gray -depth 8 grey.png", L8,
     gfxutil::FileFormat::Png},
    {"greyalpha.png", "convert source.png -colorspace Gray -type GrayscaleAlpha -depth 8 greyalpha.png", A8L8,
     gfxutil::FileFormat::Png},
    {"palette.png", "convert source.png -alpha off -colors 50 PNG8:palette.png", P8,
     gfxutil::FileFormat::Png},
    {"rgb.png", "convert source.png -alpha off PNG24:rgb.png", X8R8G8B8, gfxutil::FileFormat::Png},
    {"alpha.png", "convert source.png PNG32:alpha.png", A8R8G8B8, gfxutil::FileFormat::Png},
    {"deep.png", "convert source.png -depth 16 PNG64:deep.png", A16B16G16R16,
     gfxutil::FileFormat::Png, false, true},
    {"deep.ppm", "convert source.png -alpha off -depth 16 deep.ppm", X8R8G8B8,
     gfxutil::FileFormat::Ppm, false, true},
    {"plain.tga", "convert source.png -type TrueColorAlpha -compress None plain.tga", A8R8G8B8,
     gfxutil::FileFormat::Tga},
    {"rle.tga", "convert source.png -type TrueColorAlpha -compress RLE rle.tga", A8R8G8B8, gfxutil::FileFormat::Tga},
    {"rgb.tga", "convert source.png -alpha off -compress None rgb.tga", R8G8B8,
     gfxutil::FileFormat::Tga},
    {"top.tga", "convert source.png -alpha off -orient TopLeft -compress RLE top.tga", R8G8B8,
     gfxutil::FileFormat::Tga},
};

class Readers : public PictureTest, public ::testing::WithParamInterface<WrittenFile> {};

TEST_P(Readers, GiveThePixelsOfTheWritersOwnDecode) {
  const WrittenFile& written = GetParam();
  MakeSource("source.png");
  Run(written.command);

  gfxutil::ImageInfo info;
  ASSERT_EQ(gfxutil::GetImageInfoFromFile(Path(written.file).c_str(), info), gpu::Result::Ok);
  EXPECT_EQ(info.width, 29u);
  EXPECT_EQ(info.height, 19u);
  EXPECT_EQ(info.format, written.format);
  EXPECT_EQ(info.fileFormat, written.kind);
  EXPECT_EQ(info.mipLevels, 1u);

  if (written.jpeg)
    ExpectPixelsNear(DecodedJpeg(written.file), Loaded(written.file), 3, written.file);
  else
    ExpectPixelsNear(Decoded(written.file, 0, written.deep), Loaded(written.file), 0, written.file);
}

INSTANTIATE_TEST_SUITE_P(WrittenByOthers, Readers, ::testing::ValuesIn(kWrittenFiles),
                         FileTestName());

}  // namespace
}  // namespace vanta::test
