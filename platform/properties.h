// The numbered properties of the controls, read and written as the stage sees them. The numbers of every
// kind (place, size, tag, visibility) can be written to any control; the others belong to one kind each and
// are typed with it, so that a property of another kind, or a value of another type, does not compile:
// Write(label, property::label::TextColor, colour) takes a Control<ControlKind::Label> and an int32.
// A write through a typed reference to a control that turns out to be of another kind does nothing.
// Any thread may read or write: a call from another thread is carried out on the user-interface thread
// while the caller waits (see ui_thread.h for how that wait ends early).
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "platform/registry.h"
#include "platform/window_form.h"
#include "show/state.h"
#include "show/text.h"

namespace heartstage::platform {

// A property that every kind has, of value type V.
template <typename V>
struct AnyKindProperty {
  int number;
};

// A property of the controls of kind K only, of value type V.
template <ControlKind K, typename V>
struct Property {
  int number;
};

// Colours are 0x00BBGGRR as the show keeps them; pictures are the whole content of an image file, and an
// empty buffer means no picture.
namespace property {
// Left and Top are in the client coordinates of the container (of the primary monitor for a window).
inline constexpr AnyKindProperty<std::int32_t> Left{0};
inline constexpr AnyKindProperty<std::int32_t> Top{1};
inline constexpr AnyKindProperty<std::int32_t> Width{2};
inline constexpr AnyKindProperty<std::int32_t> Height{3};
inline constexpr AnyKindProperty<Text> Tag{4};
inline constexpr AnyKindProperty<bool> Visible{5};

namespace window {
inline constexpr Property<ControlKind::Window, bool> EscCloses{22};
inline constexpr Property<ControlKind::Window, bool> AlwaysOnTop{29};
}  // namespace window

namespace picture_box {
inline constexpr Property<ControlKind::PictureBox, ByteBuffer> Picture{10};
}  // namespace picture_box

namespace label {
inline constexpr Property<ControlKind::Label, Text> Caption{8};
inline constexpr Property<ControlKind::Label, std::int32_t> TextColor{16};
}  // namespace label

namespace transparent_label {
inline constexpr Property<ControlKind::TransparentLabel, Text> Caption{8};
inline constexpr Property<ControlKind::TransparentLabel, std::int32_t> TextColor{11};
}  // namespace transparent_label

namespace picture_button {
inline constexpr Property<ControlKind::PictureButton, ByteBuffer> NormalPicture{10};
inline constexpr Property<ControlKind::PictureButton, ByteBuffer> HotPicture{11};
inline constexpr Property<ControlKind::PictureButton, ByteBuffer> PressedPicture{12};
inline constexpr Property<ControlKind::PictureButton, std::int32_t> TransparentColor{14};
}  // namespace picture_button
}  // namespace property

// Place values are clamped to these bounds when written.
inline constexpr std::int32_t kPlaceLimit = 32627;

// Moves and resizes a control in the client coordinates of its container; what is not given stays; nothing
// happens when the result equals the current rectangle.
struct Placement {
  std::optional<std::int32_t> left = {};
  std::optional<std::int32_t> top = {};
  std::optional<std::int32_t> width = {};
  std::optional<std::int32_t> height = {};
};
void MoveControl(ControlRef control, const Placement& placement);

namespace detail {
// `kind`, when given, is the kind the control must have for the access to take place.
void Write(ControlRef control, std::optional<ControlKind> kind, int number, std::int32_t value);
void Write(ControlRef control, std::optional<ControlKind> kind, int number, bool value);
void Write(ControlRef control, std::optional<ControlKind> kind, int number, const Text& value);
void Write(ControlRef control, std::optional<ControlKind> kind, int number, const ByteBuffer& value);
std::int32_t ReadInt(ControlRef control, std::optional<ControlKind> kind, int number);
bool ReadBool(ControlRef control, std::optional<ControlKind> kind, int number);
// A copy of the text; the empty text when none is set.
Text ReadText(ControlRef control, std::optional<ControlKind> kind, int number);

template <typename V>
V Read(ControlRef control, std::optional<ControlKind> kind, int number) {
  if constexpr (std::same_as<V, bool>) {
    return ReadBool(control, kind, number);
  } else if constexpr (std::same_as<V, std::int32_t>) {
    return ReadInt(control, kind, number);
  } else {
    static_assert(std::same_as<V, Text>, "pictures are not read back");
    return ReadText(control, kind, number);
  }
}
}  // namespace detail

// A value for a property of type V: of that very type when it is a number or a truth value (no silent
// conversions between them), otherwise anything that converts to it (a text from a string literal).
template <typename U, typename V>
concept ValueFor = std::same_as<std::remove_cvref_t<U>, V> ||
    (!std::is_arithmetic_v<std::remove_cvref_t<U>> && std::convertible_to<U, V>);

template <typename V, ValueFor<V> U>
void Write(ControlRef control, AnyKindProperty<V> property, const U& value) {
  const V& converted = value;
  detail::Write(control, std::nullopt, property.number, converted);
}

template <ControlKind K, typename V, ValueFor<V> U>
void Write(Control<K> control, Property<K, V> property, const U& value) {
  const V& converted = value;
  detail::Write(control, K, property.number, converted);
}

template <typename V>
V Read(ControlRef control, AnyKindProperty<V> property) {
  return detail::Read<V>(control, std::nullopt, property.number);
}

template <ControlKind K, typename V>
V Read(Control<K> control, Property<K, V> property) {
  return detail::Read<V>(control, K, property.number);
}

}  // namespace heartstage::platform
