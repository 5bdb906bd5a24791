// Watches the screen of $DISPLAY from outside, as a viewer would, for two moments of a show, whichever
// program stages it (heartstage or the peer page in a browser):
//   background  the show's background picture stretched over the whole screen: the first frame of the stage;
//   heart       all 30 heart buttons at their places, one of them lit: the chase is running.
// Usage: stage_probe background|heart SHOW_FOLDER [TIMEOUT_SECONDS] [-- COMMAND [ARGUMENTS...]]
// SHOW_FOLDER holds MGH_BG.gif, MGH_Default.bmp and MGH_Focus.bmp. With a command, starts it first, in a
// session of its own, and prints "PID MILLISECONDS": its process id (also its session and process group, so
// that the caller can end it with everything it started) and the time from its start to the moment; the
// command's own output goes to standard error. Without one, prints the milliseconds waited.
// Exit status: 0 when the moment came, 1 when it did not (timeout, or the command ended first).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QRect>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "show/heart_layout.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Rgb {
  int r = 0, g = 0, b = 0;
};

int Distance(Rgb a, Rgb b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// What a filtered stretch may show at a point: the range of the bilinear samples of every frame there.
// Renderers differ in their filters (and a frame may change between two looks), hence a range and a margin.
struct ColourRange {
  Rgb low{255, 255, 255}, high{0, 0, 0};
  void Add(Rgb c) {
    low = {std::min(low.r, c.r), std::min(low.g, c.g), std::min(low.b, c.b)};
    high = {std::max(high.r, c.r), std::max(high.g, c.g), std::max(high.b, c.b)};
  }
  bool Holds(Rgb c, int margin) const {
    return c.r >= low.r - margin && c.r <= high.r + margin && c.g >= low.g - margin &&
           c.g <= high.g + margin && c.b >= low.b - margin && c.b <= high.b + margin;
  }
};

// Where the heart buttons may be, with a margin.
QRect HeartArea(int width, int height) {
  QRect area;
  for (int k = 0; k < heartstage::kHeartPointCount; ++k) {
    const auto place = heartstage::PlaceInReferenceArea(heartstage::HeartPoints.X[k],
                                                        heartstage::HeartPoints.Y[k], width, height);
    area |= QRect(place.Left, place.Top, 100, 100);
  }
  return area.adjusted(-8, -8, 8, 8);
}

Rgb Bilinear(const QImage& image, double x, double y) {
  x = std::clamp(x, 0.0, image.width() - 1.0);
  y = std::clamp(y, 0.0, image.height() - 1.0);
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const int x1 = std::min(x0 + 1, image.width() - 1), y1 = std::min(y0 + 1, image.height() - 1);
  const double fx = x - x0, fy = y - y0;
  auto mix = [&](int shift) {
    auto channel = [shift](QRgb c) { return static_cast<double>((c >> shift) & 0xFF); };
    const double top = channel(image.pixel(x0, y0)) * (1 - fx) + channel(image.pixel(x1, y0)) * fx;
    const double bottom = channel(image.pixel(x0, y1)) * (1 - fx) + channel(image.pixel(x1, y1)) * fx;
    return static_cast<int>(top * (1 - fy) + bottom * fy + 0.5);
  };
  return {mix(16), mix(8), mix(0)};
}

class Screen {
 public:
  Screen() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) {
      std::fprintf(stderr, "stage_probe: cannot connect to the X server\n");
      std::exit(2);
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    root_ = screen->root;
    width_ = screen->width_in_pixels;
    height_ = screen->height_in_pixels;
  }
  ~Screen() { xcb_disconnect(connection_); }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // One request per point, all sent before the first answer is read. Assumes a 24-bit TrueColor screen
  // (as tests/with-xvfb.sh makes), whose pixels come as 32-bit BGRX.
  std::vector<std::optional<Rgb>> Pixels(const std::vector<std::pair<int, int>>& points) {
    std::vector<xcb_get_image_cookie_t> cookies;
    cookies.reserve(points.size());
    for (auto [x, y] : points) {
      cookies.push_back(xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_,
                                      static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 1, 1, ~0u));
    }
    std::vector<std::optional<Rgb>> result;
    for (auto cookie : cookies) {
      xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
      if (reply && xcb_get_image_data_length(reply) >= 4) {
        const std::uint8_t* data = xcb_get_image_data(reply);
        result.push_back(Rgb{data[2], data[1], data[0]});
      } else {
        result.push_back(std::nullopt);
      }
      std::free(reply);
    }
    return result;
  }

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  int width_ = 0, height_ = 0;
};

// The stretched background is on screen when nearly all points of a grid over the screen, outside the heart's
// area, show what a filtered stretch of some frame shows there; a few may be covered (by the subtitle, say).
// The heart's area is left out because a page may show its hearts at once, where the program paints them
// later.
class BackgroundMoment {
 public:
  BackgroundMoment(const QString& picture, int width, int height) {
    std::vector<QImage> frames;
    QImageReader reader(picture);
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) frames.push_back(frame);
    if (frames.empty()) {
      std::fprintf(stderr, "stage_probe: cannot read %s\n", qPrintable(picture));
      std::exit(2);
    }
    const QRect heart = HeartArea(width, height);
    constexpr int kColumns = 24, kRows = 14;
    for (int row = 0; row < kRows; ++row) {
      for (int column = 0; column < kColumns; ++column) {
        const int x = (2 * column + 1) * width / (2 * kColumns);
        const int y = (2 * row + 1) * height / (2 * kRows);
        if (heart.contains(x, y)) continue;
        ColourRange range;
        for (const QImage& frame : frames) {
          const double source_x = (x + 0.5) * frame.width() / width - 0.5;
          const double source_y = (y + 0.5) * frame.height() / height - 0.5;
          range.Add(Bilinear(frame, source_x, source_y));
        }
        points_.push_back({x, y});
        expected_.push_back(range);
      }
    }
  }
  const std::vector<std::pair<int, int>>& Points() const { return points_; }
  bool SeenIn(const std::vector<std::optional<Rgb>>& pixels) const {
    constexpr int kMargin = 12;
    std::size_t matching = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      if (pixels[i] && expected_[i].Holds(*pixels[i], kMargin)) ++matching;
    }
    return matching * 10 >= points_.size() * 9;
  }

 private:
  std::vector<std::pair<int, int>> points_;
  std::vector<ColourRange> expected_;
};

// The chase runs when every heart place shows the normal or the lit picture and at least one the lit one.
// Each place is looked at in one pixel where the two pictures differ most, nearest the picture's centre among
// those.
class HeartMoment {
 public:
  HeartMoment(const QString& normal_file, const QString& lit_file, int width, int height) {
    const QImage normal(normal_file), lit(lit_file);
    if (normal.isNull() || lit.isNull() || normal.size() != lit.size()) {
      std::fprintf(stderr, "stage_probe: cannot read the heart pictures\n");
      std::exit(2);
    }
    const QRgb key = qRgb(255, 0, 255);
    int best_x = -1, best_y = -1, best_score = -1;
    for (int y = 2; y < normal.height() - 2; ++y) {
      for (int x = 2; x < normal.width() - 2; ++x) {
        if ((normal.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF) ||
            (lit.pixel(x, y) & 0xFFFFFF) == (key & 0xFFFFFF))
          continue;
        const int difference = Distance(Of(normal.pixel(x, y)), Of(lit.pixel(x, y)));
        if (difference < 48) continue;
        const int off_centre = std::abs(x - normal.width() / 2) + std::abs(y - normal.height() / 2);
        const int score = 1000 - off_centre;
        if (score > best_score) best_score = score, best_x = x, best_y = y;
      }
    }
    if (best_x < 0) {
      std::fprintf(stderr, "stage_probe: the heart pictures do not differ enough to tell lit from unlit\n");
      std::exit(2);
    }
    normal_colour_ = Of(normal.pixel(best_x, best_y));
    lit_colour_ = Of(lit.pixel(best_x, best_y));
    for (int k = 0; k < heartstage::kHeartPointCount; ++k) {
      const auto place = heartstage::PlaceInReferenceArea(heartstage::HeartPoints.X[k],
                                                          heartstage::HeartPoints.Y[k], width, height);
      points_.push_back(
          {std::clamp(place.Left + best_x, 0, width - 1), std::clamp(place.Top + best_y, 0, height - 1)});
    }
  }
  const std::vector<std::pair<int, int>>& Points() const { return points_; }
  bool SeenIn(const std::vector<std::optional<Rgb>>& pixels) const {
    // Browsers manage colours and so shift them a little; the two pictures differ by 48 or more.
    constexpr int kMargin = 16;
    int lit = 0;
    for (const auto& pixel : pixels) {
      if (!pixel) return false;
      if (Distance(*pixel, lit_colour_) <= kMargin) {
        ++lit;
      } else if (Distance(*pixel, normal_colour_) > kMargin) {
        return false;
      }
    }
    return lit > 0;
  }

 private:
  static Rgb Of(QRgb c) { return {qRed(c), qGreen(c), qBlue(c)}; }
  std::vector<std::pair<int, int>> points_;
  Rgb normal_colour_, lit_colour_;
};

pid_t StartInOwnSession(char** command) {
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("stage_probe: fork");
    std::exit(2);
  }
  if (pid == 0) {
    setsid();
    dup2(STDERR_FILENO, STDOUT_FILENO);
    execvp(command[0], command);
    std::perror("stage_probe: exec");
    _exit(127);
  }
  return pid;
}

bool StillRunning(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int separator = argc;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      separator = i;
      break;
    }
  }
  const std::string mode = separator > 1 ? argv[1] : "";
  if (separator < 3 || (mode != "background" && mode != "heart")) {
    std::fprintf(
        stderr,
        "usage: stage_probe background|heart SHOW_FOLDER [TIMEOUT_SECONDS] [-- COMMAND [ARGUMENTS...]]\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[2]);
  const double timeout_seconds = separator > 3 ? std::atof(argv[3]) : 60.0;
  char** command = separator + 1 < argc ? argv + separator + 1 : nullptr;

  int no_arguments = 0;
  QCoreApplication application(no_arguments, nullptr);  // lets QImageReader find its format plugins
  Screen screen;
  std::vector<std::pair<int, int>> points;
  std::function<bool(const std::vector<std::optional<Rgb>>&)> seen;
  std::chrono::milliseconds poll_interval;
  std::optional<BackgroundMoment> background;
  std::optional<HeartMoment> heart;
  if (mode == "background") {
    background.emplace(folder + "/MGH_BG.gif", screen.Width(), screen.Height());
    points = background->Points();
    seen = [&](const auto& pixels) { return background->SeenIn(pixels); };
    poll_interval = std::chrono::milliseconds(2);
  } else {
    heart.emplace(folder + "/MGH_Default.bmp", folder + "/MGH_Focus.bmp", screen.Width(), screen.Height());
    points = heart->Points();
    seen = [&](const auto& pixels) { return heart->SeenIn(pixels); };
    poll_interval = std::chrono::milliseconds(20);
  }

  const auto started = Clock::now();
  const pid_t pid = command ? StartInOwnSession(command) : 0;
  const auto give_up =
      started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout_seconds));
  for (;;) {
    if (seen(screen.Pixels(points))) break;
    if (Clock::now() > give_up || (pid && !StillRunning(pid))) {
      std::fprintf(stderr, "stage_probe: no %s on screen within %.0f s\n", mode.c_str(), timeout_seconds);
      if (pid) kill(-pid, SIGKILL);
      return 1;
    }
    std::this_thread::sleep_for(poll_interval);
  }
  const double taken_ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  if (pid) {
    std::printf("%d %.1f\n", static_cast<int>(pid), taken_ms);
  } else {
    std::printf("%.1f\n", taken_ms);
  }
  return 0;
}
