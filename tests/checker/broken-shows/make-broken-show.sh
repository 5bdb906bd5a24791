#!/usr/bin/env bash
# Makes a broken show: DEST, a copy of the sample show (assets/Default) with one thing broken the way a
# person preparing a show breaks it: an editor that saves in the wrong encoding, a picture exported with
# transparency, a file left out or misnamed, a setting mistyped. cases.tsv says what the checker makes of
# each; run-broken-shows.sh runs it on every one.
#   make-broken-show.sh CASE DEST
# DEST is the show folder, except in the cases folder-holding-*: there it is the folder that holds the show,
# DEST/Default, as the folder the program is kept in holds it; in folder-missing, DEST is not made at all.
#   make-broken-show.sh --list          prints the names of the cases
# Exit status: 0 made, 2 no such case, 77 the case cannot be made here (as root, every file is readable).
# Needs bash, python3 (its standard library only), iconv and ImageMagick's convert (tools/setup.sh).
set -euo pipefail

sample="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../assets/Default" && pwd)"

if [ "${1:-}" = --list ]; then
  sed -n '/^case .* in$/,/^esac$/s/^  \([a-z0-9| -]*\))$/\1/p' "${BASH_SOURCE[0]}" | tr -d ' ' | tr '|' '\n'

  exit 0
fi
if [ $# -ne 2 ]; then
  echo "usage: make-broken-show.sh CASE DEST | --list" >&2
  exit 2
fi
case_name=$1
dest=$2

copy_sample() { # copy_sample FOLDER
  mkdir -p "$1"
  cp "$sample"/* "$1"/
}

# rewrite FILE EXPRESSION: FILE becomes what the python expression makes of its bytes, `b`.
rewrite() {
  python3 - "$dest/$1" "$2" <<'EOF'
import sys
path, expression = sys.argv[1], sys.argv[2]
with open(path, 'rb') as f:
    b = f.read()
result = eval(expression, {'b': b})
with open(path, 'wb') as f:
    f.write(result)
EOF
}

# Opened and saved unchanged by an editor that takes every file for UTF-8: each byte that is not UTF-8
# becomes the replacement character U+FFFD, and the Chinese is lost.
utf8_editor() {
  local file
  for file in "$@"; do rewrite "$file" "b.decode('utf-8', 'replace').encode('utf-8')"; done
}

# to_encoding FILE ENCODING [PREFIX]: FILE, GBK now, converted by iconv, PREFIX (a byte-order mark) first.
to_encoding() {
  local converted
  converted=$(mktemp "$dest/.convert.XXXXXX")
  printf '%b' "${3:-}" >"$converted"
  iconv -f GBK -t "$2" "$dest/$1" >>"$converted"
  mv "$converted" "$dest/$1"
}

# picture FILE CONVERT_ARGUMENTS... OUTPUT_FORMAT: FILE redrawn by ImageMagick's convert.
picture() {
  local file=$1 format=${*: -1}
  convert "$dest/$file" "${@:2:$#-2}" "$format:$dest/.$file.new"
  mv "$dest/.$file.new" "$dest/$file"
}

# The heart's outermost pixels, those beside the magenta that is cut out, blended half with it: red and
# magenta half and half (255,0,128), as most drawing programs smooth an edge.
half_magenta_edge() {
  python3 - "$dest/$1" <<'EOF'
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, 'rb').read())
start, = struct.unpack_from('<I', data, 10)
width, height = struct.unpack_from('<ii', data, 18)
row = (width * 3 + 3) // 4 * 4
def at(x, y):
    return start + y * row + x * 3
def magenta(x, y):
    return data[at(x, y):at(x, y) + 3] == b'\xff\x00\xff'
edge = [(x, y) for y in range(height) for x in range(width) if not magenta(x, y) and any(
    0 <= x + dx < width and 0 <= y + dy < height and magenta(x + dx, y + dy)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))]
for x, y in edge:
    data[at(x, y):at(x, y) + 3] = b'\x80\x00\xff'  # blue, green, red
open(path, 'wb').write(data)
EOF
}

# A GIF of two colours whose header claims a canvas and a frame of WIDTH x HEIGHT: what a decoder sees
# first, without the many megabytes a real picture of that size would take to make.
huge_gif() { # huge_gif FILE WIDTH HEIGHT
  python3 - "$dest/$1" "$2" "$3" <<'EOF'
import struct, sys
path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
gif = b'GIF89a' + struct.pack('<HHBBB', width, height, 0x80, 0, 0) + b'\xff\xff\xff\x00\x00\x00'
gif += b',' + struct.pack('<HHHHB', 0, 0, width, height, 0)
gif += b'\x02\x02\x44\x01\x00'  # LZW: clear, one pixel, end
gif += b';'
open(path, 'wb').write(gif)
EOF
}

rm -rf "$dest"
case $case_name in
  sample-show)
    copy_sample "$dest"
    ;;
  # Encodings and damaged texts.
  utf8-editor | utf8-editor-then-fix)
    copy_sample "$dest"
    utf8_editor Config.ini Subtitle.txt MsgBox.txt
    ;;
  config-gbk-efbfbd)
    copy_sample "$dest"
    rewrite Config.ini "b.replace('晚晴'.encode('gbk'), b'\xef\xbf\xbd' * 2)"
    ;;
  name-kunjinkao)
    copy_sample "$dest"
    rewrite Config.ini "b.replace('晚晴'.encode('gbk'), '锟斤拷锟斤拷'.encode('gbk'))"
    ;;
  msgbox-gbk-efbfbd)
    copy_sample "$dest"
    rewrite MsgBox.txt "b.replace('那天你回头叫我的名字'.encode('gbk'), b'\xef\xbf\xbd' * 10)"
    ;;
  subtitle-windows-1252)
    copy_sample "$dest"
    printf "Je t'aime, María\r\nTu es ma lumière, mon cœur.\r\nPour toujours.\r\n" |
      iconv -f UTF-8 -t WINDOWS-1252 >"$dest/Subtitle.txt"
    ;;
  config-bom-before-love)
    copy_sample "$dest"
    rewrite Config.ini "b'\xef\xbb\xbf' + b"
    ;;
  config-utf8-bom)
    copy_sample "$dest"
    to_encoding Config.ini UTF-8 '\xEF\xBB\xBF'
    ;;
  msgbox-utf8 | msgbox-utf8-then-fix)
    copy_sample "$dest"
    to_encoding MsgBox.txt UTF-8
    ;;
  subtitle-utf8-bom)
    copy_sample "$dest"
    to_encoding Subtitle.txt UTF-8 '\xEF\xBB\xBF'
    ;;
  msgbox-utf16le-bom)
    copy_sample "$dest"
    to_encoding MsgBox.txt UTF-16LE '\xFF\xFE'
    ;;
  subtitle-utf16be)
    copy_sample "$dest"
    to_encoding Subtitle.txt UTF-16BE
    ;;
  subtitle-zero-byte)
    copy_sample "$dest"
    rewrite Subtitle.txt "b.replace(b'\r\n', b'\r\n\x00', 1)"
    ;;
  # Line ends.
  subtitle-lf-long-line)
    copy_sample "$dest"
    rewrite Subtitle.txt "(b + '爱'.encode('gbk') * 100 + b'\r\n').replace(b'\r\n', b'\n')"
    ;;
  subtitle-cr-only)
    copy_sample "$dest"
    rewrite Subtitle.txt "b.replace(b'\r\n', b'\r')"
    ;;
  msgbox-mixed-line-ends)
    copy_sample "$dest"
    rewrite MsgBox.txt "b.replace(b'\r\n', b'\n', 10)"
    ;;
  # Messages.
  msgbox-15-lines)
    copy_sample "$dest"
    rewrite MsgBox.txt "b''.join(b.splitlines(keepends=True)[:15])"
    ;;
  msgbox-31-lines)
    copy_sample "$dest"
    rewrite MsgBox.txt "b + '还有一句：我爱你。|再说一次'.encode('gbk') + b'\r\n'"
    ;;
  message-without-title)
    copy_sample "$dest"
    rewrite MsgBox.txt "b.replace('|心动'.encode('gbk'), b'')"
    ;;
  # Settings.
  name-colour-magenta)
    copy_sample "$dest"
    rewrite Config.ini "b.replace(b'Color=12161279', b'Color=16711935')"
    ;;
  delay-negative)
    copy_sample "$dest"
    rewrite Config.ini "b.replace(b'Subtitle=10', b'Subtitle=-5')"
    ;;
  delay-huge)
    copy_sample "$dest"
    rewrite Config.ini "b.replace(b'Painting=300', b'Painting=600000')"
    ;;
  delay-not-a-number)
    copy_sample "$dest"
    rewrite Config.ini "b.replace(b'Flicker=200', b'Flicker=fast')"
    ;;
  key-misspelt)
    copy_sample "$dest"
    rewrite Config.ini "b.replace(b'Flicker=', b'Flick=')"
    ;;
  section-misspelt)
    copy_sample "$dest"
    rewrite Config.ini "b.replace(b'[Delay]', b'[Dealy]')"
    ;;
  # Pictures.
  button-bmp-alpha)
    copy_sample "$dest"
    picture MGH_Default.bmp -transparent '#FF00FF' -background 'rgba(0,0,0,0)' -alpha background BMP
    ;;
  button-png-alpha)
    copy_sample "$dest"
    picture MGH_Focus.bmp -transparent '#FF00FF' -background 'rgba(0,0,0,0)' -alpha background PNG32
    ;;
  button-half-magenta-edge)
    copy_sample "$dest"
    half_magenta_edge MGH_Default.bmp
    ;;
  button-too-large)
    copy_sample "$dest"
    picture MGH_Default.bmp -background '#FF00FF' -gravity center -extent 140x120 BMP3
    ;;
  button-not-a-picture)
    copy_sample "$dest"
    printf 'not a picture\r\n' >"$dest/MGH_Default.bmp"
    ;;
  background-30000)
    copy_sample "$dest"
    huge_gif MGH_BG.gif 30000 30000
    ;;
  background-2100)
    copy_sample "$dest"
    huge_gif MGH_BG.gif 2100 2100
    ;;
  subtitle-2mb)
    copy_sample "$dest"
    # Two megabytes of the sample's own lines, over and over.
    rewrite Subtitle.txt 'b * (2 * 1024 * 1024 // len(b) + 1)'
    ;;
  song-not-mp3)
    copy_sample "$dest"
    head -c 4000 /dev/zero | tr '\0' x >"$dest/Music_BG.mp3"
    ;;
  # Files missing, misnamed, empty or unreadable.
  missing-config | missing-subtitle | missing-msgbox | missing-background | missing-button | missing-lit-button | missing-song)
    copy_sample "$dest"
    declare -A missing=([missing-config]=Config.ini [missing-subtitle]=Subtitle.txt [missing-msgbox]=MsgBox.txt
      [missing-background]=MGH_BG.gif [missing-button]=MGH_Default.bmp [missing-lit-button]=MGH_Focus.bmp
      [missing-song]=Music_BG.mp3)
    rm "$dest/${missing[$case_name]}"
    ;;
  config-lower-case)
    copy_sample "$dest"
    mv "$dest/Config.ini" "$dest/config.ini"
    ;;
  msgbox-lower-case)
    copy_sample "$dest"
    mv "$dest/MsgBox.txt" "$dest/msgbox.txt"
    ;;
  background-other-case)
    copy_sample "$dest"
    mv "$dest/MGH_BG.gif" "$dest/Mgh_bg.GIF"
    ;;
  empty-config | empty-subtitle | empty-msgbox | empty-button | empty-song)
    copy_sample "$dest"
    declare -A emptied=([empty-config]=Config.ini [empty-subtitle]=Subtitle.txt [empty-msgbox]=MsgBox.txt
      [empty-button]=MGH_Focus.bmp [empty-song]=Music_BG.mp3)
    : >"$dest/${emptied[$case_name]}"
    ;;
  subtitle-unreadable)
    if [ "$(id -u)" = 0 ]; then
      echo "make-broken-show: as root every file can be read; subtitle-unreadable is not made" >&2
      exit 77
    fi
    copy_sample "$dest"
    chmod 000 "$dest/Subtitle.txt"
    ;;
  # The folder itself.
  folder-holding-sound-show)
    copy_sample "$dest/Default"
    ;;
  folder-holding-broken-show)
    copy_sample "$dest/Default"
    rewrite Default/MsgBox.txt "b.replace(b'\r\n', b'\n')"
    ;;
  folder-missing)
    # Nothing is made: the folder to check does not exist.
    ;;
  option-unknown)
    copy_sample "$dest"
    ;;
  *)
    echo "make-broken-show: no case $case_name (make-broken-show.sh --list names them)" >&2
    exit 2
    ;;
esac
