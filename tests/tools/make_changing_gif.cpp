// Writes an animated GIF whose every pixel changes at every frame: a checkerboard of 8-pixel squares whose
// two colours swap places each frame and step through a 64-colour palette, so that no two frames in a row
// share a pixel. The file stays small (giflib compresses the squares well) while the decoded frames are as
// heavy as any animation of that size can be, which is what a test of an animation's memory needs.
//
//   make_changing_gif WIDTH HEIGHT FRAMES DELAY_CENTISECONDS OUTPUT.gif
#include <gif_lib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& what, int error) {
  std::fprintf(stderr, "make_changing_gif: %s: %s\n", what.c_str(), GifErrorString(error));
  return 1;
}

bool ReadCount(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  const long read = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || read < low || read > high) return false;
  value = static_cast<int>(read);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 0, height = 0, frames = 0, delay = 0;
  if (argc != 6 || !ReadCount(argv[1], 1, 65535, width) || !ReadCount(argv[2], 1, 65535, height) ||
      !ReadCount(argv[3], 1, 100000, frames) || !ReadCount(argv[4], 0, 65535, delay)) {
    std::fprintf(stderr, "usage: make_changing_gif WIDTH HEIGHT FRAMES DELAY_CENTISECONDS OUTPUT.gif\n");
    return 2;
  }
  constexpr int kColours = 64;
  int error = 0;
  GifFileType* gif = EGifOpenFileName(argv[5], false, &error);
  if (gif == nullptr) return Fail(argv[5], error);

  std::vector<GifColorType> colours(kColours);
  for (int i = 0; i < kColours; ++i) {
    colours[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(i * 4),
                                            static_cast<GifByteType>(255 - i * 4),
                                            static_cast<GifByteType>((i * 37) & 0xFF)};
  }
  ColorMapObject* palette = GifMakeMapObject(kColours, colours.data());
  EGifSetGifVersion(gif, true);
  if (EGifPutScreenDesc(gif, width, height, 8, 0, palette) == GIF_ERROR) return Fail("screen", gif->Error);
  // Loops for ever.
  const unsigned char netscape[] = "NETSCAPE2.0";
  const unsigned char loops[] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif, 11, netscape) == GIF_ERROR ||
      EGifPutExtensionBlock(gif, 3, loops) == GIF_ERROR || EGifPutExtensionTrailer(gif) == GIF_ERROR)
    return Fail("loop extension", gif->Error);

  std::vector<GifPixelType> row(static_cast<std::size_t>(width));
  for (int frame = 0; frame < frames; ++frame) {
    // Disposal "leave in place"; the delay in hundredths of a second.
    const unsigned char control[] = {0x04, static_cast<unsigned char>(delay & 0xFF),
                                     static_cast<unsigned char>(delay >> 8), 0};
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_ERROR ||
        EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR)
      return Fail("frame " + std::to_string(frame), gif->Error);
    // Each frame's two colours are both new: frame f paints 2f and 2f + 1 (mod the palette), swapped.
    const int first = (2 * frame) % kColours;
    const int second = (2 * frame + 1) % kColours;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool even = ((x / 8 + y / 8 + frame) & 1) == 0;
        row[static_cast<std::size_t>(x)] = static_cast<GifPixelType>(even ? first : second);
      }
      if (EGifPutLine(gif, row.data(), width) == GIF_ERROR)
        return Fail("frame " + std::to_string(frame), gif->Error);
    }
  }
  GifFreeMapObject(palette);
  if (EGifCloseFile(gif, &error) == GIF_ERROR) return Fail("closing", error);
  return 0;
}
