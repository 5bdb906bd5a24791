// The platform layer on a real X server: windows from forms, numbered properties, copies, picture button
// shapes and clicks, the stretched picture box, Esc, boxes and the hand-over from worker threads.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/boxes.h"
#include "platform/pictures.h"
#include "platform/properties.h"
#include "platform/show_text.h"
#include "platform/stage_windows.h"
#include "platform/ui_thread.h"
#include "tests/gui/gif_writer.h"

namespace heartstage {
// gtest looks up PrintTo by argument-dependent lookup in the type's own namespace, which is why
// this sits in heartstage: failed EXPECT_EQ checks on ControlRef then print "(window, control)"
// rather than raw bytes.
void PrintTo(const ControlRef& control, std::ostream* out) {
  *out << "(" << control.Window << ", " << control.Control << ")";
}
}  // namespace heartstage

namespace heartstage::platform {
namespace {

// The cut-out colour for the test pictures. It matches the magenta fill of HalfCutPicture, and its
// outer bytes are equal, so it reads as magenta whether taken as red-green-blue or blue-green-red.
constexpr std::int32_t kMagenta = 0xFF00FF;

// Serialises the image in a Qt format into an in-memory buffer, then copies the bytes into the
// ByteBuffer that picture properties take. If Qt cannot write the format, the buffer stays empty.
ByteBuffer EncodedAs(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return ByteBuffer(bytes.begin(), bytes.end());
}

// A 100 x 100 picture whose left half is magenta (cut out) and right half `color`.
ByteBuffer HalfCutPicture(QColor color) {
  // No alpha channel: the cut-out in these tests comes only from matching the transparent colour,
  // never from alpha.
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 255));
  // Covers x 50 to 99, the right half. The temporary painter ends with this statement, so the
  // image is finished before it is encoded.
  QPainter(&image).fillRect(50, 0, 50, 100, color);
  return EncodedAs(image, "BMP");
}

ByteBuffer SolidPicture(QColor color, int width = 100, int height = 100) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  return EncodedAs(image, "BMP");
}

// A 2 x 2 picture: red, green on top; blue, yellow below. Stretched, each corner of the area shows its own.
QImage Quadrants() {
  // One pixel per corner colour, so a box that stretches it shows four solid quarters with only a
  // thin blended border between them.
  QImage quadrants(2, 2, QImage::Format_RGB32);
  quadrants.setPixel(0, 0, qRgb(255, 0, 0));
  quadrants.setPixel(1, 0, qRgb(0, 255, 0));
  quadrants.setPixel(0, 1, qRgb(0, 0, 255));
  quadrants.setPixel(1, 1, qRgb(255, 255, 0));
  return quadrants;
}

// Only visible top-level widgets count, so a hidden widget of the same name is passed over. Gives
// nullptr when none matches.
QWidget* TopLevelNamed(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String(name) && widget->isVisible()) return widget;
  }
  return nullptr;
}

// The colour on screen, once pending paints have reached the X server.
QRgb ScreenPixel(int x, int y) {
  // The wait lets queued repaints be served and reach the X server. The grab then reads a single
  // pixel of the root window, in screen coordinates.
  QTest::qWait(60);
  return QGuiApplication::primaryScreen()->grabWindow(0, x, y, 1, 1).toImage().pixel(0, 0);
}

// Moves the X server's pointer, so enter and leave arrive as they do for a user.
void MovePointerTo(int x, int y) {
  // Needs the xdotool program on the path. Any non-zero exit, including failing to start it, fails
  // the test, and the ASSERT returns from this helper only.
  ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", QString::number(x), QString::number(y)}), 0);
  QTest::qWait(60);
}

// A window at the top-left of the screen, so window and screen coordinates agree, with a picture box and
// three picture buttons: "under" first in the form (so lowest), then "button", then "over" (highest). Clicks
// on the buttons are recorded.
class StageTest : public ::testing::Test {
 protected:
  // The box fills the whole window and is the parent of the three buttons. Their order in
  // form.controls sets their stacking. "button" alone gets Tag "1", which the copy and tag tests
  // read back.
  void SetUp() override {
    WindowForm form;
    form.name = "TestStage";
    form.width = 600;
    form.height = 400;
    ControlForm box = PlacedControl(ControlKind::PictureBox, "box", "", 0, 0, 600, 400);
    box.background = 0x00C0C0C0;
    ControlForm lower = PlacedControl(ControlKind::PictureButton, "under", "box", 20, 20, 100, 100);
    ControlForm middle = PlacedControl(ControlKind::PictureButton, "button", "box", 56, 8, 100, 100, false);
    middle.tag = "1";
    ControlForm upper = PlacedControl(ControlKind::PictureButton, "over", "box", 400, 20, 100, 100);
    form.controls = {box, lower, middle, upper};
    // EventSource() names the control that raised the event, so a click on a copy records the copy
    // rather than the original.
    const auto record = [this] { clicks.push_back(EventSource()); };
    form.bindings = {{"under", Event::Clicked, record},
                     {"button", Event::Clicked, record},
                     {"over", Event::Clicked, record},
                     {"box", Event::RightReleased, [this] { ++box_right_releases; }},
                     {"", Event::Destroying, [this] { ++destroying_calls; }}};
    OpenWindow(form, &window);
    // With the window at the screen's top-left, window points can be passed directly to
    // ScreenPixel and xdotool.
    MoveControl(WindowControl(window), {.left = 0, .top = 0});
    Write(WindowControl(window), property::Visible, true);
    widget = TopLevelNamed("TestStage");
    ASSERT_NE(widget, nullptr);
    // Screen grabs before the window is exposed would read whatever was there before.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    button = Find<ControlKind::PictureButton>(window, "button");
    under = Find<ControlKind::PictureButton>(window, "under");
  }

  // Some tests destroy the window themselves, hence the existence check. Destruction is only
  // carried out at the next event pass, hence the pass afterwards.
  void TearDown() override {
    if (ControlExists(WindowControl(window))) DestroyWindow(window);
    LetPendingEventsThrough();
  }

  // A click as the X server delivers it, at a point of the window.
  void ClickAt(int x, int y) {
    // Sent through the window handle with a window-relative point, so it goes through Qt's real
    // hit testing, including the buttons' shapes.
    QTest::mouseClick(widget->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    LetPendingEventsThrough();
  }

  // The platform's number for the test window, filled in by OpenWindow.
  std::uint32_t window = 0;
  QWidget* widget = nullptr;
  // Typed handles looked up in SetUp; "over" is only reached by screen position.
  Control<ControlKind::PictureButton> button, under;
  std::vector<ControlRef> clicks;
  int box_right_releases = 0;
  int destroying_calls = 0;
};

// Each case writes one place value and reads back what the platform kept: Left and Top are held
// within plus or minus kPlaceLimit, while Width and Height cannot go below 0 or above kPlaceLimit.
// For example, Top written as -33000 reads -kPlaceLimit, and Width written as -5 reads 0.
TEST_F(StageTest, PlaceWritesAreClampedAndMoveTheControl) {
  struct Case {
    AnyKindProperty<std::int32_t> property;
    std::int32_t written, read;
  } cases[] = {
      {property::Left, 40000, kPlaceLimit},
      {property::Left, -40000, -kPlaceLimit},
      {property::Left, -7, -7},
      {property::Top, 50000, kPlaceLimit},
      {property::Top, -33000, -kPlaceLimit},
      {property::Top, 12, 12},
      {property::Width, -5, 0},
      {property::Width, 99999, kPlaceLimit},
      {property::Width, 70, 70},
      {property::Height, -1, 0},
      {property::Height, 40000, kPlaceLimit},
      {property::Height, 30, 30},
  };
  for (const Case& c : cases) {
    Write(button, c.property, c.written);
    EXPECT_EQ(Read(button, c.property), c.read)
        << "property " << c.property.number << " written " << c.written;
  }
  // Moving keeps the size, resizing keeps the place.
  MoveControl(button, {.left = 5, .top = 6});
  MoveControl(button, {.width = 100, .height = 100});
  EXPECT_EQ(Read(button, property::Left), 5);
  EXPECT_EQ(Read(button, property::Top), 6);
  EXPECT_EQ(Read(button, property::Width), 100);
}

TEST_F(StageTest, TagIsACopyAndEmptyWhenUnset) {
  EXPECT_EQ(Read(button, property::Tag), "1");
  EXPECT_EQ(Read(under, property::Tag), "");
  // The returned Text is the caller's own: appending to it must not change the stored tag.
  Text tag = Read(button, property::Tag);
  tag += "0";
  EXPECT_EQ(Read(button, property::Tag), "1");
  // Tag bytes are stored and returned exactly, with no change of encoding.
  Write(under, property::Tag, "\xB0\xAE");  // "爱" in GBK
  EXPECT_EQ(Read(under, property::Tag), "\xB0\xAE");
}

// A property of one kind written to a control of another, or with a value of another type, does not compile.
template <typename ControlType, typename PropertyType, typename Value>
concept Writable = requires(ControlType control, PropertyType property, Value value) {
  Write(control, property, value);
};
// A label's TextColor fits a label. The transparent label is a kind of its own, so the same
// property is refused there.
static_assert(Writable<Control<ControlKind::Label>, decltype(property::label::TextColor), std::int32_t>);
static_assert(
    !Writable<Control<ControlKind::TransparentLabel>, decltype(property::label::TextColor), std::int32_t>);
// A bare ControlRef carries no kind, so kind-specific properties need a typed Control. A picture
// property also refuses Text, even on the right kind.
static_assert(!Writable<ControlRef, decltype(property::picture_button::HotPicture), ByteBuffer>);
static_assert(
    !Writable<Control<ControlKind::PictureButton>, decltype(property::picture_button::HotPicture), Text>);
// Value types are not converted: a colour refuses bool, and Visible refuses an integer.
static_assert(!Writable<Control<ControlKind::Label>, decltype(property::label::TextColor), bool>);
static_assert(!Writable<ControlRef, decltype(property::Visible), std::int32_t>);
// Properties common to every kind, such as Tag and Visible, accept an untyped ControlRef or any
// typed control. Tag also takes a plain C string.
static_assert(Writable<ControlRef, decltype(property::Tag), const char*>);
static_assert(Writable<Control<ControlKind::Window>, decltype(property::Visible), bool>);

// The button is first shown red at 200, 200, so the screen can tell whether the mismatched writes
// below had any effect.
TEST_F(StageTest, AccessThroughAReferenceOfAnotherKindDoesNothing) {
  Write(button, property::picture_button::NormalPicture, SolidPicture(Qt::red));
  Write(button, property::picture_button::TransparentColor, kMagenta);
  MoveControl(button, {.left = 200, .top = 200});
  Write(button, property::Visible, true);
  LetPendingEventsThrough();
  // The picture box's picture has the number of the button's normal picture.
  Write(As<ControlKind::PictureBox>(button), property::picture_box::Picture, SolidPicture(Qt::green));
  // A label's property with the number of the button's transparent colour, which the button would take.
  constexpr Property<ControlKind::Label, std::int32_t> kLabelsFourteen{
      property::picture_button::TransparentColor.number};
  Write(As<ControlKind::Label>(button), kLabelsFourteen, 0x00FF00);
  EXPECT_EQ(QColor(ScreenPixel(250, 250)), QColor(Qt::red));
  // A read through the wrong kind gives the value type's default, 0 here, not the button's
  // kMagenta.
  EXPECT_EQ(Read(As<ControlKind::Label>(button), kLabelsFourteen), 0);
  EXPECT_EQ(Read(button, property::picture_button::TransparentColor), kMagenta);
  // Look-up by name checks the kind too: a wrong kind yields an empty ControlRef.
  EXPECT_EQ(Find<ControlKind::Label>(window, "button").ref, ControlRef{}) << "the look-up checks the kind";
}

TEST_F(StageTest, VisibleShowsAndHides) {
  EXPECT_FALSE(Read(button, property::Visible));
  Write(button, property::Visible, true);
  EXPECT_TRUE(Read(button, property::Visible));
  Write(under, property::Visible, false);
  EXPECT_FALSE(Read(under, property::Visible));
}

// "under" sits at 20, 20 and the button is moved onto it. Of the button's 100 pixels, x 20 to 69
// are cut out and x 70 to 119 are red. A click at x 30 therefore falls through to "under", and one
// at x 110 lands on the button.
TEST_F(StageTest, ClickOnCutOutPixelReachesTheButtonBeneath) {
  Write(under, property::picture_button::NormalPicture, SolidPicture(Qt::blue));
  Write(button, property::picture_button::NormalPicture, HalfCutPicture(Qt::red));
  Write(button, property::picture_button::TransparentColor, kMagenta);
  MoveControl(button, {.left = 20, .top = 20});
  Write(button, property::Visible, true);
  LetPendingEventsThrough();

  ClickAt(30, 60);   // the cut-out half of the button on top
  ClickAt(110, 60);  // its red half
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0], under);
  EXPECT_EQ(clicks[1], button);
  // Cut-out pixels are not painted: the blue button beneath shows through.
  EXPECT_EQ(QColor(ScreenPixel(30, 60)), QColor(Qt::blue));
  EXPECT_EQ(QColor(ScreenPixel(110, 60)), QColor(Qt::red));
}

// The button at 200, 150 has its red half at x 250 to 299 and its cut-out half at x 200 to 249.
// "over" at 400, 20 has no pictures. Each case sends a right and a middle click. Only the right
// release that reaches the box itself is counted, and no click may register on any button.
TEST_F(StageTest, OnlyTheBoxItselfTakesRightClicksAndButtonsTakeOnlyTheLeftOne) {
  Write(button, property::picture_button::NormalPicture, HalfCutPicture(Qt::red));
  Write(button, property::picture_button::TransparentColor, kMagenta);
  MoveControl(button, {.left = 200, .top = 150});
  Write(button, property::Visible, true);
  LetPendingEventsThrough();
  struct Case {
    const char* where;
    QPoint point;
    int box_right_releases;
  } cases[] = {
      {"the button's picture", {270, 200}, 0},
      {"a button without pictures", {420, 40}, 0},
      {"the button's cut-out half, over the box", {220, 200}, 1},
      {"the box", {300, 350}, 1},
  };
  for (const Case& c : cases) {
    box_right_releases = 0;
    // The count is reset before each case, so it reflects this point alone.
    QTest::mouseClick(widget->windowHandle(), Qt::RightButton, Qt::NoModifier, c.point);
    QTest::mouseClick(widget->windowHandle(), Qt::MiddleButton, Qt::NoModifier, c.point);
    LetPendingEventsThrough();
    EXPECT_EQ(box_right_releases, c.box_right_releases) << c.where;
  }
  EXPECT_TRUE(clicks.empty()) << "a right or middle click pressed a button";
}

// After every picture write, a click at x 30 checks the shape again. Solid red fills the button,
// so the button gets it. The half-cut picture opens x 20 to 69, so "under" gets it. kNoColor turns
// off cutting, so even magenta is solid. A 40-pixel picture covers only x 20 to 59, so x 90 falls
// to "under" although it is inside the button's rectangle.
TEST_F(StageTest, ShapeFollowsEveryPictureWriteAndTheTransparentColour) {
  Write(under, property::picture_button::NormalPicture, SolidPicture(Qt::blue));
  Write(button, property::picture_button::TransparentColor, kMagenta);
  MoveControl(button, {.left = 20, .top = 20});
  Write(button, property::Visible, true);

  Write(button, property::picture_button::NormalPicture, SolidPicture(Qt::red));
  ClickAt(30, 60);
  Write(button, property::picture_button::NormalPicture, HalfCutPicture(Qt::red));
  ClickAt(30, 60);
  Write(button, property::picture_button::TransparentColor, static_cast<std::int32_t>(kNoColor));
  ClickAt(30, 60);
  // A picture smaller than the button: the rest of the rectangle is not part of the button.
  Write(button, property::picture_button::TransparentColor, kMagenta);
  Write(button, property::picture_button::NormalPicture, SolidPicture(Qt::red, 40, 40));
  ClickAt(90, 90);
  ASSERT_EQ(clicks.size(), 4u);
  EXPECT_EQ(clicks[0], button);
  EXPECT_EQ(clicks[1], under);
  EXPECT_EQ(clicks[2], button);
  EXPECT_EQ(clicks[3], under);
}

// With no picture written, the transparent colour has nothing to cut, and the whole 100-pixel
// square paints black. The two samples are 5 pixels inside opposite corners.
TEST_F(StageTest, ButtonWithoutPicturesIsABlackSquare) {
  MoveControl(button, {.left = 200, .top = 200});
  Write(button, property::picture_button::TransparentColor, kMagenta);
  Write(button, property::Visible, true);
  LetPendingEventsThrough();
  EXPECT_EQ(QColor(ScreenPixel(205, 205)), QColor(Qt::black));
  EXPECT_EQ(QColor(ScreenPixel(295, 295)), QColor(Qt::black));
}

// Only a real pointer move produces the enter event that makes the button hot, hence xdotool.
// Pressing with no pressed picture must show the normal picture, not the hot one. Moving far away
// leaves the hot state.
TEST_F(StageTest, HotAndPressedPicturesFallBackToNormal) {
  Write(button, property::picture_button::NormalPicture, SolidPicture(Qt::red));
  Write(button, property::picture_button::HotPicture, SolidPicture(Qt::green));
  MoveControl(button, {.left = 200, .top = 200});
  Write(button, property::Visible, true);
  LetPendingEventsThrough();
  MovePointerTo(250, 250);
  EXPECT_EQ(QColor(ScreenPixel(250, 250)), QColor(Qt::green)) << "hot";
  QTest::mousePress(widget->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 250));
  LetPendingEventsThrough();
  EXPECT_EQ(QColor(ScreenPixel(250, 250)), QColor(Qt::red)) << "pressed, no pressed picture: normal";
  QTest::mouseRelease(widget->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 250));
  MovePointerTo(550, 350);
  EXPECT_EQ(QColor(ScreenPixel(250, 250)), QColor(Qt::red)) << "normal";
}

// Each of these run-time changes is something the copy must not carry over: tag, picture,
// transparent colour, place and visibility.
TEST_F(StageTest, CopyStartsFromTheFormAndRunsTheOriginalsHandlerAsItself) {
  // Run-time settings of the original that a copy must not inherit.
  Write(button, property::Tag, "9");
  Write(button, property::picture_button::NormalPicture, SolidPicture(Qt::red));
  Write(button, property::picture_button::TransparentColor, kMagenta);
  MoveControl(button, {.left = 300, .top = 200});
  Write(button, property::Visible, true);

  // The copy lives in the same window under a new control number. Every value it starts with comes
  // from the form: Tag "1", hidden, at 56, 8, 100 wide, and no transparent colour.
  const ControlRef copy = CopyControl(button);
  ASSERT_TRUE(ControlExists(copy));
  EXPECT_EQ(copy.Window, window);
  EXPECT_NE(copy.Control, button.ref.Control);
  EXPECT_EQ(KindOf(copy), ControlKind::PictureButton);
  EXPECT_EQ(Read(copy, property::Tag), "1");
  EXPECT_FALSE(Read(copy, property::Visible));
  EXPECT_EQ(Read(copy, property::Left), 56);
  EXPECT_EQ(Read(copy, property::Top), 8);
  EXPECT_EQ(Read(copy, property::Width), 100);
  EXPECT_EQ(static_cast<Color>(
                Read(As<ControlKind::PictureButton>(copy), property::picture_button::TransparentColor)),
            kNoColor);

  // With no transparent colour, the copy is solid at 20, 200, so a click at 30, 210 hits it. The
  // shared handler must record the copy as the source.
  MoveControl(copy, {.left = 20, .top = 200});
  Write(copy, property::Visible, true);
  ClickAt(30, 210);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], copy);
  EXPECT_EQ(FindControl(window, "button"), button) << "the name still means the original";
}

// "under", "button" and the copy are all stacked at 20, 20. The first click reaches "button", the
// highest. Once it is hidden, the second reaches the copy, not "under", which places the copy
// directly below its original.
TEST_F(StageTest, CopyGoesDirectlyBehindTheOriginal) {
  for (const auto control : {under, button}) {
    Write(control, property::picture_button::NormalPicture, SolidPicture(Qt::red));
    MoveControl(control, {.left = 20, .top = 20});
    Write(control, property::Visible, true);
  }
  const auto copy = As<ControlKind::PictureButton>(CopyControl(button));
  Write(copy, property::picture_button::NormalPicture, SolidPicture(Qt::red));
  MoveControl(copy, {.left = 20, .top = 20});
  Write(copy, property::Visible, true);

  ClickAt(60, 60);
  Write(button, property::Visible, false);
  ClickAt(60, 60);
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0], button);
  EXPECT_EQ(clicks[1], copy) << "the copy lies between the original and what was beneath it";
  // A control number that names nothing in the window cannot be copied and yields an empty
  // ControlRef.
  EXPECT_EQ(CopyControl({window, 999}), ControlRef{}) << "nothing to copy";
}

// Esc reaches the window only if it is active, hence the activation. The first press, with
// EscCloses off, must change nothing. With it on, Ctrl, Shift and Alt variants must still be
// ignored. Only the bare key destroys the window, and Destroying must fire exactly once.
TEST_F(StageTest, EscClosesOnlyWhenOnAndWithoutModifiers) {
  widget->activateWindow();
  QTest::keyClick(widget->windowHandle(), Qt::Key_Escape);
  LetPendingEventsThrough();
  EXPECT_TRUE(ControlExists(WindowControl(window))) << "EscCloses is off";

  Write(WindowControl(window), property::window::EscCloses, true);
  EXPECT_TRUE(Read(WindowControl(window), property::window::EscCloses));
  for (auto modifier : {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier}) {
    QTest::keyClick(widget->windowHandle(), Qt::Key_Escape, modifier);
    LetPendingEventsThrough();
    EXPECT_TRUE(ControlExists(WindowControl(window))) << "with modifier " << modifier;
  }
  QTest::keyClick(widget->windowHandle(), Qt::Key_Escape);
  LetPendingEventsThrough();
  EXPECT_FALSE(ControlExists(WindowControl(window)));
  EXPECT_EQ(destroying_calls, 1);
}

// DestroyWindow only schedules the destruction: the window, its controls and the Destroying
// handler all wait for the next event pass.
TEST_F(StageTest, DestroyingHappensAtTheNextEventPass) {
  DestroyWindow(window);
  EXPECT_TRUE(ControlExists(WindowControl(window)));
  EXPECT_EQ(destroying_calls, 0);
  LetPendingEventsThrough();
  EXPECT_FALSE(ControlExists(WindowControl(window)));
  EXPECT_FALSE(ControlExists(button)) << "its controls go with it";
  EXPECT_EQ(destroying_calls, 1);
}

// Another window is made active first, so the test can show that setting AlwaysOnTop neither takes
// the activation nor moves or hides the stage.
TEST_F(StageTest, AlwaysOnTopNeitherMovesHidesNorActivates) {
  QWidget other;
  other.setGeometry(700, 100, 100, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  const QRect before = widget->geometry();
  Write(WindowControl(window), property::window::AlwaysOnTop, true);
  LetPendingEventsThrough();
  EXPECT_TRUE(Read(WindowControl(window), property::window::AlwaysOnTop));
  EXPECT_EQ(widget->geometry(), before);
  EXPECT_TRUE(widget->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), &other);
}

// The box covers the whole 600 by 400 window. Each sample is 10 pixels in from a corner, so it
// lands in a solid quarter, clear of the blended middle.
TEST_F(StageTest, PictureBoxStretchesItsPictureOverItsArea) {
  const QImage quadrants = Quadrants();
  const auto box = Find<ControlKind::PictureBox>(window, "box");
  Write(box, property::picture_box::Picture, EncodedAs(quadrants, "BMP"));
  LetPendingEventsThrough();
  EXPECT_EQ(QColor(ScreenPixel(10, 10)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(ScreenPixel(590, 10)), QColor(0, 255, 0));
  EXPECT_EQ(QColor(ScreenPixel(10, 390)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(ScreenPixel(590, 390)), QColor(255, 255, 0));

  // Bytes no decoder accepts leave the box showing its background colour from the form.
  Write(box, property::picture_box::Picture, ByteBuffer{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
  LetPendingEventsThrough();
  EXPECT_EQ(QColor(ScreenPixel(300, 200)), QColor(0xC0, 0xC0, 0xC0)) << "undecodable: the background colour";
}

// This test has no fixture, so it opens, shows and destroys its own window. The inner box covers x
// 50 to 249 and y 40 to 139. Its corner samples are 2 or 3 pixels inside, so they must show the
// picture stretched over that area and not over the window.
TEST(PictureBoxPlacementTest, APictureBoxAwayFromTheWindowCornerStretchesOverItsOwnArea) {
  WindowForm form;
  form.name = "OffsetBox";
  form.width = 400;
  form.height = 300;
  ControlForm frame = PlacedControl(ControlKind::PictureBox, "frame", "", 0, 0, 400, 300);
  frame.background = 0x00808080;
  ControlForm inner = PlacedControl(ControlKind::PictureBox, "inner", "frame", 50, 40, 200, 100);
  form.controls = {frame, inner};
  std::uint32_t window = 0;
  OpenWindow(form, &window);
  MoveControl(WindowControl(window), {.left = 0, .top = 0});
  Write(WindowControl(window), property::Visible, true);
  QWidget* widget = TopLevelNamed("OffsetBox");
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
  const QImage quadrants = Quadrants();
  Write(Find<ControlKind::PictureBox>(window, "inner"), property::picture_box::Picture,
        EncodedAs(quadrants, "BMP"));
  LetPendingEventsThrough();
  // The corners of the inner box's own area, not of the window's.
  EXPECT_EQ(QColor(ScreenPixel(52, 42)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(ScreenPixel(247, 42)), QColor(0, 255, 0));
  EXPECT_EQ(QColor(ScreenPixel(52, 137)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(ScreenPixel(247, 137)), QColor(255, 255, 0));
  // Around it, the frame's own colour.
  for (const QPoint& outside : {QPoint(48, 90), QPoint(252, 90), QPoint(150, 38), QPoint(150, 142)})
    EXPECT_EQ(QColor(ScreenPixel(outside.x(), outside.y())), QColor(0x80, 0x80, 0x80))
        << outside.x() << "," << outside.y();
  DestroyWindow(window);
  LetPendingEventsThrough();
}

using fixtures::EncodeGif;
using fixtures::GifFrame;
using fixtures::GifPicture;

// Colours of an animation's frames, told apart on screen with some room for the stretch's filter.
enum Shade : char { kRed = 'R', kGreen = 'G', kBlue = 'B', kGrey = '-', kBlack = 'k', kOther = '?' };

// Each channel may differ by up to 8 from a known colour, to allow for the stretch's filtering.
// The first match in the table wins, and anything else is kOther.
Shade ShadeOf(QRgb pixel) {
  const struct {
    QRgb colour;
    Shade shade;
  } shades[] = {{qRgb(255, 0, 0), kRed},
                {qRgb(0, 255, 0), kGreen},
                {qRgb(0, 0, 255), kBlue},
                {qRgb(0xC0, 0xC0, 0xC0), kGrey},
                {qRgb(0, 0, 0), kBlack}};
  for (const auto& candidate : shades) {
    if (std::abs(qRed(pixel) - qRed(candidate.colour)) <= 8 &&
        std::abs(qGreen(pixel) - qGreen(candidate.colour)) <= 8 &&
        std::abs(qBlue(pixel) - qBlue(candidate.colour)) <= 8)
      return candidate.shade;
  }
  return kOther;
}

// What the screen showed at `points`, looked at every few milliseconds for `duration`: one string of shades
// a look ("RG" = the first point red, the second green), consecutive equal looks as one.
std::vector<std::string> WatchShades(const std::vector<QPoint>& points, std::chrono::milliseconds duration) {
  std::vector<std::string> seen;
  const auto end = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < end) {
    LetPendingEventsThrough();
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 600, 400).toImage();
    std::string look;
    for (const QPoint& point : points) look += ShadeOf(screen.pixel(point));
    if (seen.empty() || seen.back() != look) seen.push_back(look);
    QTest::qWait(15);
  }
  return seen;
}

// Only for failure messages: every look is followed by a space.
std::string Joined(const std::vector<std::string>& looks) {
  std::string text;
  for (const std::string& look : looks) text += look + " ";
  return text;
}

// A 4 x 4 animation of one colour a frame, but where `patch` says (for that frame) only the top-left 2 x 2.
GifPicture FourByFour(const std::vector<std::pair<std::uint8_t, bool>>& frames,
                      std::optional<int> loop_count) {
  // The palette is red, green, blue, so indices 0, 1 and 2 name those colours. The loop count is
  // passed through unchanged.
  GifPicture picture{.width = 4,
                     .height = 4,
                     .palette = {0xFF0000, 0x00FF00, 0x0000FF},
                     .frames = {},
                     .loop_count = loop_count};
  // GIF frames here are written whole. "last" keeps the colour of the latest unpatched frame, so a
  // patch frame repaints the rest of the picture unchanged. With {0, false}, {1, true}, {2,
  // false}, the frames are all red, then green top-left and red elsewhere, then all blue.
  std::uint8_t last = 0;
  for (const auto& [colour, patch] : frames) {
    GifFrame frame{.indices = std::vector<std::uint8_t>(16, last),
                   .delay_centiseconds = 20,
                   .transparent = std::nullopt};
    for (int i = 0; i < 16; ++i) {
      // Pixel i lies in column i % 4 and row i / 4, so the patch is columns 0 to 1 of rows 0 to 1.
      // Each frame lasts 20 centiseconds, that is 200 ms.
      if (!patch || (i % 4 < 2 && i / 4 < 2)) frame.indices[static_cast<std::size_t>(i)] = colour;
    }
    if (!patch) last = colour;
    picture.frames.push_back(frame);
  }
  return picture;
}

// Every animation test runs three times: with the frames kept as their changes; with no budget at all, so
// that they are decoded from the file as they play from the start; and with a budget that takes the frames
// every animation holds (four of these 4 x 4 ones whole) and a byte, so that the frames decoded so far are
// let go at the second frame. What the screen shows must be the same.
enum class FramesKept { kWithinTheBudget, kNoneDecodedAsTheyPlay, kLetGoAtTheSecondFrame };

class AnimationTest : public StageTest, public ::testing::WithParamInterface<FramesKept> {
 protected:
  void SetUp() override {
    // The budget must be set before StageTest::SetUp opens the window. The value it returns is the
    // earlier budget, kept for TearDown to restore.
    if (GetParam() == FramesKept::kNoneDecodedAsTheyPlay) budget_ = internal::SetKeptFramesBudget(0);
    if (GetParam() == FramesKept::kLetGoAtTheSecondFrame)
      budget_ = internal::SetKeptFramesBudget(4 * 4 * 4 * 4 + 1);
    StageTest::SetUp();
  }
  void TearDown() override {
    StageTest::TearDown();
    // The window goes first, then the earlier budget returns, so later tests run with the usual
    // setting.
    if (budget_) internal::SetKeptFramesBudget(*budget_);
  }

 private:
  // Set only when a case changed the budget.
  std::optional<std::size_t> budget_;
};

INSTANTIATE_TEST_SUITE_P(Frames, AnimationTest,
                         ::testing::Values(FramesKept::kWithinTheBudget, FramesKept::kNoneDecodedAsTheyPlay,
                                           FramesKept::kLetGoAtTheSecondFrame),
                         [](const ::testing::TestParamInfo<FramesKept>& info) -> std::string {
                           // The third case leaves the switch and takes the final return, so every
                           // value gets a name and the lambda always returns.
                           switch (info.param) {
                             case FramesKept::kWithinTheBudget:
                               return "Kept";
                             case FramesKept::kNoneDecodedAsTheyPlay:
                               return "DecodedAsTheyPlay";
                             case FramesKept::kLetGoAtTheSecondFrame:
                               break;
                           }
                           return "LetGoAtTheSecondFrame";
                         });

// The watch may begin at any frame, so the expected round is entered wherever the first look falls
// and then followed in turn. At 200 ms a frame, 2600 ms is about thirteen frames, well above the
// eight looks asserted.
TEST_P(AnimationTest, AnimationShowsEveryFrameInTurnRoundAndRoundOverWhatIsOnIt) {
  // Red; then only the top-left quarter green; then all blue; and again from red.
  const GifPicture picture = FourByFour({{0, false}, {1, true}, {2, false}}, 0);
  Write(Find<ControlKind::PictureBox>(window, "box"), property::picture_box::Picture, EncodeGif(picture));
  // The top-left quarter, the bottom-right one, and the black button "under" standing on the box.
  const std::vector<std::string> seen =
      WatchShades({{150, 100}, {450, 300}, {70, 70}}, std::chrono::milliseconds(2600));
  // Shades at the top-left quarter, the bottom-right quarter, and the pictureless "under" button.
  // The 'k' in every look shows the animation is drawn beneath the buttons on the box.
  const std::vector<std::string> round = {"RRk", "GRk", "BBk"};
  ASSERT_GE(seen.size(), 8u) << Joined(seen);
  const auto start = std::find(round.begin(), round.end(), seen.front());
  ASSERT_NE(start, round.end()) << Joined(seen);
  std::size_t at = static_cast<std::size_t>(start - round.begin());
  for (const std::string& look : seen) EXPECT_EQ(look, round[at++ % round.size()]) << Joined(seen);
}

TEST_P(AnimationTest, AnimationWithoutALoopCountPlaysOnceAndStaysOnItsLastFrame) {
  const GifPicture picture = FourByFour({{0, false}, {1, true}, {2, false}}, std::nullopt);
  Write(Find<ControlKind::PictureBox>(window, "box"), property::picture_box::Picture, EncodeGif(picture));
  const std::vector<std::string> seen =
      WatchShades({{150, 100}, {450, 300}}, std::chrono::milliseconds(1500));
  // Three frames take about 600 ms. In 1500 ms nothing must follow the last frame, so exactly
  // three looks are seen.
  EXPECT_EQ(seen, (std::vector<std::string>{"RR", "GR", "BB"})) << Joined(seen);
}

TEST_P(AnimationTest, AnimationWithOneMoreLoopPlaysTwice) {
  const GifPicture picture = FourByFour({{0, false}, {2, false}}, 1);
  Write(Find<ControlKind::PictureBox>(window, "box"), property::picture_box::Picture, EncodeGif(picture));
  const std::vector<std::string> seen = WatchShades({{300, 200}}, std::chrono::milliseconds(1500));
  // A loop count of 1 is one more play after the first: red, blue, red, blue, then it stays on
  // blue, giving four looks.
  EXPECT_EQ(seen, (std::vector<std::string>{"R", "B", "R", "B"})) << Joined(seen);
}

TEST_P(AnimationTest, TransparentPixelsOfAnAnimationShowTheBackgroundColour) {
  // Left half transparent, then all green; each round starts again from the first frame as first shown.
  GifPicture picture{
      .width = 4, .height = 4, .palette = {0xFF0000, 0x00FF00, 0x0000FF}, .frames = {}, .loop_count = 0};
  // Index 2 is transparent in the first frame, and columns 0 and 1 use it. That half must show the
  // box's grey, while the red right half shows normally.
  GifFrame half{.indices = std::vector<std::uint8_t>(16, 0), .delay_centiseconds = 20, .transparent = 2};
  for (int i = 0; i < 16; ++i) {
    if (i % 4 < 2) half.indices[static_cast<std::size_t>(i)] = 2;
  }
  GifFrame green{
      .indices = std::vector<std::uint8_t>(16, 1), .delay_centiseconds = 20, .transparent = std::nullopt};
  picture.frames = {half, green};
  Write(Find<ControlKind::PictureBox>(window, "box"), property::picture_box::Picture, EncodeGif(picture));
  const std::vector<std::string> seen =
      WatchShades({{150, 300}, {450, 300}}, std::chrono::milliseconds(1500));
  // From the third look on, even looks are the first frame again and odd looks the green one, so
  // each round restarts from the first frame as first shown.
  ASSERT_GE(seen.size(), 3u) << Joined(seen);
  EXPECT_EQ(seen[0], "-R") << "the background colour where the first frame is transparent: " << Joined(seen);
  EXPECT_EQ(seen[1], "GG") << Joined(seen);
  for (std::size_t i = 2; i < seen.size(); ++i) EXPECT_EQ(seen[i], i % 2 ? "GG" : "-R") << Joined(seen);
}

TEST_F(StageTest, MessageBoxShowsMarkupAsPlainTextWithOneButtonAndNoIcon) {
  QString shown_text, shown_title;
  int buttons = 0;
  bool plain = false, no_icon = false, on_top = false;
  // ShowMessageBox blocks in its own modal loop, so the checks run from a timer inside that loop
  // and end it by clicking Ok. A failed ASSERT here returns only from the lambda.
  QTimer::singleShot(100, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown_text = box->text();
    shown_title = box->windowTitle();
    buttons = static_cast<int>(box->buttons().size());
    plain = box->textFormat() == Qt::PlainText;
    no_icon = box->icon() == QMessageBox::NoIcon;
    on_top = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    box->button(QMessageBox::Ok)->click();
  });
  // The raw text bytes go in through the show's text path, and the box must show them as literal
  // characters with the markup not applied.
  ShowMessageBox("<b>\xC4\xE3\xBA\xC3</b>", "Love");  // "<b>你好</b>" in GBK
  EXPECT_EQ(shown_text, QString::fromUtf8("<b>你好</b>"));
  EXPECT_EQ(shown_title, QStringLiteral("Love"));
  EXPECT_EQ(buttons, 1);
  EXPECT_TRUE(plain);
  EXPECT_TRUE(no_icon);
  EXPECT_TRUE(on_top);
}

// The picture is red and on screen before the worker asks for green, so the final sample can tell
// the worker's write apart.
TEST_F(StageTest, WriteFromAWorkerIsDoneOnTheUserInterfaceThreadBeforeItReturns) {
  Write(button, property::picture_button::NormalPicture, SolidPicture(Qt::red));
  MoveControl(button, {.left = 200, .top = 200});
  Write(button, property::Visible, true);
  LetPendingEventsThrough();
  const ByteBuffer green = SolidPicture(Qt::green);
  std::atomic<bool> returned{false};
  // Write from a non-interface thread hands the change to this thread and blocks until it is
  // served.
  std::thread worker([&] {
    Write(button, property::picture_button::NormalPicture, green);
    returned = true;
  });
  // The worker waits until this thread serves its write.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // This thread served no events during the 100 ms, so the worker must still be blocked.
  EXPECT_FALSE(returned);
  while (!returned) LetPendingEventsThrough();
  worker.join();
  EXPECT_EQ(QColor(ScreenPixel(250, 250)), QColor(Qt::green));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  // The filter is installed at construction. Returning false lets every paint still reach the
  // widget.
  explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

TEST_F(StageTest, AChangeOfSeveralControlsFromAWorkerReachesTheScreenInOneRepaint) {
  // Two overlapping buttons over the picture box, as neighbours on the heart are.
  Write(under, property::picture_button::NormalPicture, SolidPicture(Qt::red));
  Write(button, property::picture_button::NormalPicture, SolidPicture(Qt::red));
  Write(button, property::Visible, true);
  LetPendingEventsThrough();
  // Nothing else lies at 300, 300, so the widget found there is the picture box beneath both
  // buttons.
  QWidget* box = widget->childAt(300, 300);
  ASSERT_NE(box, nullptr);
  const ByteBuffer green = SolidPicture(Qt::green);
  const ByteBuffer blue = SolidPicture(Qt::blue);
  // The counter lives only for one call. This thread keeps serving events until the worker
  // returns, so every paint caused by the change is counted before the join.
  const auto from_a_worker = [&](const std::function<void()>& change) {
    PaintCounter counter(box);
    std::atomic<bool> returned{false};
    std::thread worker([&] {
      change();
      returned = true;
    });
    while (!returned) LetPendingEventsThrough();
    worker.join();
    return counter.paints;
  };
  // One write after the other: the box beneath is repainted for each (and maybe once more, later).
  EXPECT_GE(from_a_worker([&] {
              Write(under, property::picture_button::NormalPicture, green);
              Write(button, property::picture_button::NormalPicture, blue);
            }),
            2);
  // x 30 is covered only by "under", which spans 20 to 119, and x 140 only by "button", which
  // spans 56 to 155. Each sample therefore shows one control's picture.
  EXPECT_EQ(QColor(ScreenPixel(30, 60)), QColor(Qt::green));
  EXPECT_EQ(QColor(ScreenPixel(140, 60)), QColor(Qt::blue));

  // As one change: both on screen when it returns, from a single repaint.
  EXPECT_EQ(from_a_worker([&] {
              // Both writes are served in a single hand-over to this thread. They must leave
              // exactly one repaint of the box and be on screen by the time the worker returns.
              RunOnUserInterfaceThreadAsOneChange([&] {
                Write(under, property::picture_button::NormalPicture, blue);
                Write(button, property::picture_button::NormalPicture, green);
              });
            }),
            1);
  EXPECT_EQ(QColor(ScreenPixel(30, 60)), QColor(Qt::blue));
  EXPECT_EQ(QColor(ScreenPixel(140, 60)), QColor(Qt::green));
}

// Cancelling is for good, so it runs in a process of its own.
[[noreturn]] void CancelWhileAWorkerWaits() {
  std::atomic<bool> result{true};
  int served = 0;
  // The worker queues a call and waits for the interface thread, which never serves it before the
  // cancel.
  std::thread worker([&] { result = RunOnUserInterfaceThreadAndWait([&] { ++served; }); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  CancelWorkerWaits();
  worker.join();
  // The event pass after the join would run the queued call if it were still pending; "served 0"
  // shows it was dropped. The hour-long sleep must return false at once.
  LetPendingEventsThrough();
  std::fprintf(stderr, "result %d served %d sleep %d\n", result.load(), served,
               SleepUntilUnlessStopped(std::chrono::steady_clock::now() + std::chrono::hours(1)));
  std::exit(0);
}

// BindWorkerStop ties this stop to the worker thread only. Requesting it must release the wait,
// make the hour-long sleep return false, and drop the queued call, so it stays unserved after the
// event pass.
TEST(WorkerWaitTest, ItsOwnStopReleasesAWaitingWorkerAndDropsItsWrite) {
  auto stop = std::make_shared<WorkerStop>();
  bool result = true, slept = true;
  int served = 0;
  std::thread worker([&] {
    BindWorkerStop(stop);
    result = RunOnUserInterfaceThreadAndWait([&] { ++served; });
    slept = SleepUntilUnlessStopped(std::chrono::steady_clock::now() + std::chrono::hours(1));
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  stop->Request();
  worker.join();  // with no event pass: the worker must not need this thread to finish
  LetPendingEventsThrough();
  EXPECT_FALSE(result);
  EXPECT_FALSE(slept);
  EXPECT_EQ(served, 0);
  // The stop is bound to the worker thread, so on this thread WorkerShouldStop stays false.
  EXPECT_FALSE(WorkerShouldStop()) << "another thread's stop is not this one's";
}

TEST(WorkerWaitTest, CancellingReleasesAWaitingWorkerAndDropsItsWrite) {
  EXPECT_EXIT(CancelWhileAWorkerWaits(), ::testing::ExitedWithCode(0), "result 0 served 0 sleep 0");
}

TEST(FontTest, ChineseTextGetsAChineseFace) {
  // The family Qt resolves must be listed under simplified or traditional Chinese, and must
  // contain the glyph checked next. The pixel size 16 and the weight 700 must carry over as a
  // 16-pixel bold face.
  const QFont font = internal::ShowFont({"宋体", 16, 700});
  const QString family = QFontInfo(font).family();
  EXPECT_TRUE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(family) ||
              QFontDatabase::families(QFontDatabase::TraditionalChinese).contains(family))
      << family.toStdString();
  EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x7231))) << "爱";
  EXPECT_EQ(QFontInfo(font).pixelSize(), 16);
  EXPECT_TRUE(QFontInfo(font).bold());
}

TEST(TextTest, ShowTextsAreDecodedAsGbk) {
  EXPECT_EQ(internal::ShowTextToQString("\xCD\xED\xC7\xE7"), QString::fromUtf8("晚晴"));
  // On its own, 0x7C is ASCII '|'. Here it follows a lead byte, so it must be taken as the pair's
  // second byte and leave no '|' in the result.
  const QString trail_bar = internal::ShowTextToQString(
      "a\x81\x7C"
      "b");  // 81 7C is one character
  EXPECT_EQ(trail_bar.size(), 3);
  EXPECT_FALSE(trail_bar.contains(QLatin1Char('|')));
  // Input ending in an incomplete two-byte sequence keeps what came before and drops the stray
  // byte.
  EXPECT_EQ(internal::ShowTextToQString("ab\xCD"), QStringLiteral("ab"))
      << "a lead byte at the end is dropped";
}

}  // namespace
}  // namespace heartstage::platform
