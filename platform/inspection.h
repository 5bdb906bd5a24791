// What the show checker learns about a show from the very decoders, fonts and text conversion the stage
// uses, so that what it reports is what the stage will do: pictures decoded as the controls decode them,
// subtitle lines laid out as the subtitle label lays them out, texts decoded as they are shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/window_form.h"
#include "show/text.h"

namespace heartstage::platform {

// Fonts and pictures need a Qt application. This one needs no display: it takes the offscreen platform, so
// the checker runs on a server or over ssh as well. One at a time.
class InspectionSession {
 public:
  InspectionSession();
  ~InspectionSession();
  InspectionSession(const InspectionSession&) = delete;
  InspectionSession& operator=(const InspectionSession&) = delete;

 private:
  struct Application;
  std::unique_ptr<Application> application_;
};

// The largest picture the show decodes, in bytes of its pixels at 32 bits (2560 x 1600 fits): past it the
// show gives the picture's fallback at once, as for a file that is not a picture. Pictures are drawn from
// memory whole, some several times over (a heart button's picture with its key cut out, an animation's frame
// on show and the one being decoded), so this bounds what any one picture file can cost.
inline constexpr std::int64_t kLargestPictureBytes = std::int64_t{16} << 20;

// What the picture box keeps of an animation, in bytes: the frames it works with whole (the one on show, the
// first, the decoder's) and each frame's changes from the one before. Past it, the box lets the changes go
// and decodes the frames from the file as they play, every round. 64 MB keeps 12 frames of 1366 x 768 that
// change every pixel, or 36 that change a third of it; the rest of the show takes well under 100 MB.
inline constexpr std::size_t kKeptFramesBudget = std::size_t{64} << 20;

struct PictureFacts {
  bool decoded = false;
  std::string format;  // "gif", "bmp", ... as the decoder recognised the content
  int width = 0;       // from the header when the picture could not be decoded
  int height = 0;
  int frames = 0;               // 1 for a still picture; the stage animates a picture with more
  std::int64_t key_pixels = 0;  // exactly the key colour: cut out of a heart button
  // Close to the key colour without being it (smoothed edges, lossy saving): these stay and show as a fringe.
  std::int64_t near_key_pixels = 0;
  // The near-key pixels, and the pixels beside a key pixel that blend the colour further in toward the key (a
  // smoothed edge, half red and half magenta, say): they stay and show as a pink fringe round the cut-out.
  std::int64_t fringe_pixels = 0;

  // Transparency saved in the picture (a 32-bit BMP with alpha, a PNG). The stage takes no notice of it:
  // every pixel is drawn opaque in the colour stored under the transparency.
  bool has_alpha = false;
  // Mostly transparent (alpha below half) and stored as another colour than the key: drawn, not cut out.
  std::int64_t see_through_pixels = 0;
  std::uint32_t see_through_colour = 0;  // 0xRRGGBB stored under most of them

  // Too large for the decoder: its pixels would take more memory than it allows itself. Nothing is shown.
  bool too_large = false;
  std::int64_t decoded_bytes = 0;  // what its pixels would take decoded, at 32 bits
  std::int64_t decoder_limit = 0;  // kLargestPictureBytes
};

// Decodes a picture file's bytes as the picture controls do and counts its pixels of `key`.
PictureFacts InspectPicture(const ByteBuffer& bytes, Color key);

// What the background's picture box does with an animated picture stretched over a screen of
// `screen_width` x `screen_height`: its frames and their delays, as it plays them, what it keeps of them and
// how much of the screen it redraws. Frames 0 for a still picture or one the box does not animate.
struct AnimationFacts {
  int frames = 0;
  int shortest_delay_ms = 0;
  int longest_delay_ms = 0;
  std::int64_t loop_ms = 0;  // one round of every frame
  int plays = 0;             // rounds it plays; 0 for ever
  // The picture on show and every frame's changes, once the first round is over; or, when those would
  // outgrow what the show keeps of an animation, the picture on show alone and the frames are decoded from
  // the file as they play (`decoded_as_played`, with `changes_bytes` what the changes would have taken).
  std::int64_t kept_bytes = 0;
  bool decoded_as_played = false;
  std::int64_t changes_bytes = 0;
  // The screen pixels repainted in one round, in whole screens, and that a second.
  double screens_a_loop = 0;
  double screens_a_second = 0;
};
AnimationFacts MeasureAnimation(const ByteBuffer& bytes, int screen_width, int screen_height);

// A button picture saved with transparency, made what the stage draws as it was meant: a 24-bit BMP with the
// mostly transparent pixels exactly `key` and every other pixel opaque in its own colour (never blended
// toward the key). Empty when the bytes are not a picture the stage can decode.
ByteBuffer OpaqueKeyedPicture(const ByteBuffer& bytes, Color key);

struct LineLayout {
  int natural_width = 0;  // pixels, the line laid out without a limit
  int rows = 0;           // rows it takes in a label `width` pixels wide; an empty line takes one
};

// A line of the subtitle laid out as the subtitle label draws it, in `font`, in a label `width` wide.
LineLayout LayOutSubtitleLine(const Text& line, const FontForm& font, int width);

// The pixels between the tops of two rows of the subtitle label in `font`.
int SubtitleRowStep(const FontForm& font);

// The face that `font` resolves to on this system, e.g. "AR PL UMing CN".
std::string ResolvedFontFamily(const FontForm& font);

// A show text (GBK) as UTF-8, decoded as the stage decodes it for display.
std::string ShowTextToUtf8(const Text& text);

}  // namespace heartstage::platform
