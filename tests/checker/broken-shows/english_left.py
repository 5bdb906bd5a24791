#!/usr/bin/env python3
"""Finds the English left in a report of heartstage-check that should be all Chinese.

Reads the report (standard output and standard error together) on standard input, prints each line that still
holds an English sentence, with the words that give it away, and exits 1 if there is any (0 if none).

A Chinese report still holds much that is rightly not Chinese: the show's own texts, which the report quotes
in “...” (a message titled “Love”), file names (MsgBox.txt, MGH_BG.gif), paths, the program's name and options
(heartstage-check --fix), the settings' own names ([Delay] Flicker), technical names a translator keeps (GBK,
UTF-8, CR LF, MP3, Hz) and the name of the font the subtitle is drawn in. So the rule is not "no Latin
letters". Those are taken out first, then a line holds English when either:
  - 4 or more English words follow one another (a word: letters only, with an inner ' or -; a number, a name
    with a dot, an underscore or a slash, an allowed name or a Chinese character between two words breaks the
    run): no technical name or title is that long, a sentence nearly always is; or
  - the line has English words and not one Chinese character: an untranslated heading ("Warnings") or a short
    sentence ("Fix: Run it again.") that the first rule misses.
A report that holds no Chinese at all outside quotes is English throughout (its translation was not loaded).
"""
import re
import sys

# Names that stay as they are in any language: technical names and units, whole words only.
ALLOWED_WORDS = {
    'GBK', 'GB', 'CR', 'LF', 'BOM', 'UTF', 'Windows', 'Latin', 'ANSI', 'ASCII', 'Unicode', 'MP', 'BMP', 'GIF',
    'PNG', 'JPEG', 'JPG', 'RGB', 'RGBA', 'Hz', 'kHz', 'ms', 's', 'min', 'h', 'x', 'KB', 'MB', 'GiB', 'MiB',
    'px', 'Qt', 'SDL', 'JSON', 'RandR', 'Xlib', 'Linux', 'macOS', 'Mac', 'Notepad', 'Default', 'heartstage', 'heartstage-check',
    'bold', 'OK',
}
# Several-word names that stay as they are: fonts the subtitle may be drawn in, an editor's encoding menu.
ALLOWED_PHRASES = [
    r'AR PL \w+ \w+', r'Noto Sans CJK \w+', r'Noto Serif CJK \w+', r'WenQuanYi \w+ \w+', r'DejaVu \w+',
    r'Chinese Simplified', r'code page', r'MPEG audio layer III',
]
QUOTED = re.compile(r'“[^”]*”|"[^"\n]*"|「[^」]*」|『[^』]*』|‘[^’]*’')
SETTING = re.compile(r'\[[A-Za-z\ufeff\u00ef\u00bb\u00bf]*\]( ?[A-Za-z]+)?')
PHRASES = re.compile(r'\b(?:' + '|'.join(ALLOWED_PHRASES) + r')\b')
CHINESE = re.compile(r'[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]')
WORD = re.compile(r"^[A-Za-z]+(?:['’-][A-Za-z]+)*$")
EDGE_PUNCTUATION = '.,;:!?()[]{}<>…' + '，。；：！？（）【】、《》'


def english_in(line):
    """The English found in one line: a list of word runs, empty when there is none."""
    text = PHRASES.sub(' ', SETTING.sub(' ', QUOTED.sub(' ', line)))
    runs, run = [], []
    for token in re.split(r'(\s+|[，。；：！？（）【】、《》])', text):
        if not token or token.isspace():
            continue
        word = token.strip(EDGE_PUNCTUATION)
        if WORD.match(word) and word not in ALLOWED_WORDS:
            run.append(word)
            continue
        if word or CHINESE.search(token):  # a number, a name or Chinese: the run ends
            runs.append(run)
            run = []
    runs.append(run)
    runs = [run for run in runs if run]
    long_runs = [run for run in runs if len(run) >= 4]
    if long_runs:
        return long_runs
    if runs and not CHINESE.search(text) and any(len(word) >= 3 for run in runs for word in run):
        return runs
    return []


# Lines of a Chinese report and whether they hold English, for --self-test: what the rule must let pass (the
# names a translation keeps) and what it must catch.
SELF_TEST = [
    ('  1. MsgBox.txt 有 LF 行尾，就像 Linux 和 macOS 的编辑器保存的那样：表演只在 CR LF 处分行。', False),
    ('     办法：运行 heartstage-check --fix，它会把文本转成 GBK（也叫 "Chinese Simplified"、GB2312 或 code page 936）。', False),
    ('   2  “祝天下人有情人终成眷属！！”  标题 “Love”  （默认的话）', False),
    ('  按表演的画法用 AR PL UMing CN bold 16 像素画出，每行 18 像素。', False),
    ('  Name      “晚晴”，来自 Config.ini', False),
    ('  [Delay] Flicker 写的是 “fast”，不是整数：表演把它读作 0。', False),
    ('  Music_BG.mp3     找到：MP3，播放 33.5 s（44100 Hz），然后从头再来', False),
    ('表演所在的文件夹 /tmp/Show Folder With Spaces/Default', False),
    ('  MGH_BG.gif       找到：GIF 图片，480 x 270 像素，20 帧', False),
    ('Warnings', True),
    ('1 warning: the show will run, but not quite as prepared.', True),
    ('  Name      “晚晴”, from Config.ini', True),
    ('     Fix: Run it again.', True),
    ('  1. MsgBox.txt 有 LF 行尾: the show breaks lines only at CR LF。', True),
    ('heartstage-check: unknown option --frobnicate', True),
]


def self_test():
    wrong = [(line, holds) for line, holds in SELF_TEST if bool(english_in(line)) != holds]
    for line, holds in wrong:
        print(f'english_left.py: {"missed" if holds else "wrongly found"} English in: {line}')
    return 1 if wrong else 0


def main():
    if sys.argv[1:] == ['--self-test']:
        return self_test()
    report = sys.stdin.buffer.read().decode('utf-8', 'replace')
    found = 0
    for number, line in enumerate(report.splitlines(), 1):
        english = english_in(line)
        if english:
            found += 1
            words = ' / '.join(' '.join(run) for run in english)
            print(f'    line {number}: {line.strip()[:100]}\n      English: {words}')
    if not CHINESE.search(QUOTED.sub(' ', report)):
        found += 1
        print('    no Chinese outside the quoted texts: the report is not translated at all')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
