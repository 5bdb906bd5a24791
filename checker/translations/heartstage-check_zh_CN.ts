<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Check</name>
    <message>
        <source>Sound: no warnings. The show will run as prepared.</source>
        <translation>完好：没有警告。表演会照你准备的样子进行。</translation>
    </message>
    <message>
        <source>red %1, green %2, blue %3 (%4)</source>
        <translation>红 %1，绿 %2，蓝 %3（%4）</translation>
    </message>
    <message>
        <source>Give it a number of milliseconds from 0 to 60000 (a minute); without it the show takes %1.</source>
        <translation>请填写 0 到 60000（一分钟）之间的毫秒数；不填时，表演用 %1。</translation>
    </message>
    <message>
        <source>Config.ini has a section [%1], which the show does not read.</source>
        <translation>Config.ini 里有一节 [%1]，表演不会读它。</translation>
    </message>
    <message>
        <source>The show reads the sections [Love], [Color] and [Delay]; correct the name or remove the section.</source>
        <translation>表演只读 [Love]、[Color] 和 [Delay] 这几节；请改正名字，或者删掉这一节。</translation>
    </message>
    <message>
        <source>Config.ini has %1 in [%2], which the show does not read.</source>
        <translation>Config.ini 的 [%2] 里有 %1，表演不会读它。</translation>
    </message>
    <message>
        <source>In that section the show reads %1; correct the name.</source>
        <translation>这一节里表演只读 %1；请改正名字。</translation>
    </message>
    <message>
        <source>Settings (Config.ini)</source>
        <translation>设置（Config.ini）</translation>
    </message>
    <message>
        <source>from Config.ini</source>
        <translation>来自 Config.ini</translation>
    </message>
    <message>
        <source>default: not in Config.ini</source>
        <translation>默认值：Config.ini 里没有</translation>
    </message>
    <message>
        <source>[Love] Name is not set: the centre of the heart says %1 (&quot;no name imported&quot;).</source>
        <translation>[Love] Name 没有设置：爱心中间会显示 %1（“未导入姓名”）。</translation>
    </message>
    <message>
        <source>Write the person&apos;s name in Config.ini under [Love] as Name=...</source>
        <translation>在 Config.ini 的 [Love] 下面写上对方的名字：Name=...</translation>
    </message>
    <message>
        <source>[Love] Name is empty: nothing shows in the centre of the heart.</source>
        <translation>[Love] Name 是空的：爱心中间什么也不显示。</translation>
    </message>
    <message>
        <source>Write the person&apos;s name after Name= in Config.ini.</source>
        <translation>在 Config.ini 的 Name= 后面写上对方的名字。</translation>
    </message>
    <message>
        <source>[Love] Name has lost characters: the centre of the heart says %1.</source>
        <translation>[Love] Name 里的字丢了：爱心中间会显示 %1。</translation>
    </message>
    <message>
        <source>Write the person&apos;s name again after Name= in Config.ini, in GBK.</source>
        <translation>在 Config.ini 的 Name= 后面重新写上对方的名字，并用 GBK 保存。</translation>
    </message>
    <message>
        <source>[Color] Color is magenta (16711935), the see-through colour of the window the subtitle rolls up on: the subtitle&apos;s letters are cut out with their background and cannot be seen.</source>
        <translation>[Color] Color 是品红色（16711935），正是字幕窗口的透明色：字幕的字会和背景一起被抠掉，看不见。</translation>
    </message>
    <message>
        <source>Choose any other colour, as 0x00BBGGRR written in decimal: 255 is red, 16744703 pink, 16777215 white.</source>
        <translation>请换一种颜色，按 0x00BBGGRR 换算成十进制填写：255 是红色，16744703 是粉色，16777215 是白色。</translation>
    </message>
    <message>
        <source>%1 ms between two one-pixel steps of the subtitle, %2</source>
        <translation>字幕每上移一个像素间隔 %1 毫秒，%2</translation>
    </message>
    <message>
        <source>%1 is %2 ms, more than a minute: the subtitle takes hours to roll up.</source>
        <translation>%1 是 %2 毫秒，超过一分钟：字幕要好几个小时才能滚完。</translation>
    </message>
    <message>
        <source>%1 is %2: a negative pause counts as none, so the subtitle rushes past.</source>
        <translation>%1 是 %2：负数的停顿等于不停，字幕会一闪而过。</translation>
    </message>
    <message>
        <source>%1 ms each button of the running light stays lit, %2</source>
        <translation>跑马灯每个按钮亮 %1 毫秒，%2</translation>
    </message>
    <message>
        <source>%1 is %2 ms, more than a minute: the running light hardly moves.</source>
        <translation>%1 是 %2 毫秒，超过一分钟：跑马灯几乎不动。</translation>
    </message>
    <message>
        <source>%1 is %2: a negative pause counts as none, so the running light races round.</source>
        <translation>%1 是 %2：负数的停顿等于不停，跑马灯会飞快地转。</translation>
    </message>
    <message>
        <source>%1 ms before each further heart button appears, %2</source>
        <translation>每隔 %1 毫秒出现下一个爱心按钮，%2</translation>
    </message>
    <message>
        <source>%1 is %2 ms, more than a minute: the heart takes more than half an hour to appear.</source>
        <translation>%1 是 %2 毫秒，超过一分钟：爱心要半个多小时才能画完。</translation>
    </message>
    <message>
        <source>%1 is %2: a negative pause counts as none, so the heart appears all at once.</source>
        <translation>%1 是 %2：负数的停顿等于不停，爱心会一下子全部出现。</translation>
    </message>
    <message>
        <source>%1 is written %2, which is not a plain whole number: the show reads it as %3.</source>
        <translation>%1 写的是 %2，不是一个普通的整数：表演会把它读成 %3。</translation>
    </message>
    <message>
        <source>Write the number in decimal digits only, with no unit or 0x in front.</source>
        <translation>只用十进制数字来写，不要带单位，前面也不要加 0x。</translation>
    </message>
    <message>
        <source>Nothing to fix: the text files are GBK with CR LF line ends already.</source>
        <translation>没有需要修复的：文本文件已经是 GBK 编码、CR LF 换行了。</translation>
    </message>
    <message>
        <source>The originals of the fixed files are kept in %1.</source>
        <translation>修复前的原文件保存在 %1。</translation>
    </message>
    <message>
        <source>the name, the text colour and the delays</source>
        <translation>名字、文字颜色和各种间隔时间</translation>
    </message>
    <message>
        <source>every setting takes its default, and the centre of the heart says %1 (&quot;no name imported&quot;)</source>
        <translation>所有设置都用默认值，爱心中间会显示 %1（“未导入姓名”）</translation>
    </message>
    <message>
        <source>the subtitle&apos;s text</source>
        <translation>字幕的文字</translation>
    </message>
    <message>
        <source>no subtitle rolls up at the start</source>
        <translation>开头不会有字幕滚动</translation>
    </message>
    <message>
        <source>Lines that are not ended by CR LF run into the next.</source>
        <translation>没有用 CR LF 结尾的行会和下一行连在一起。</translation>
    </message>
    <message>
        <source>one message|title line for each heart button</source>
        <translation>每个爱心按钮一行“话|标题”</translation>
    </message>
    <message>
        <source>every heart button shows %1</source>
        <translation>每个爱心按钮都显示 %1</translation>
    </message>
    <message>
        <source>Lines that are not ended by CR LF run into the next, and their buttons show the wrong message.</source>
        <translation>没有用 CR LF 结尾的行会和下一行连在一起，对应的按钮会显示错的话。</translation>
    </message>
    <message>
        <source>the background picture (a GIF, animated or still)</source>
        <translation>背景图片（GIF，动图或静图都可以）</translation>
    </message>
    <message>
        <source>the stage is plain grey</source>
        <translation>舞台只是一片灰色</translation>
    </message>
    <message>
        <source>Save the picture again as a GIF from a drawing program.</source>
        <translation>请用画图软件把图片重新另存为 GIF。</translation>
    </message>
    <message>
        <source>the heart button&apos;s picture (a BMP with magenta around the heart)</source>
        <translation>爱心按钮的图片（BMP，爱心周围是品红色）</translation>
    </message>
    <message>
        <source>the heart buttons are black squares</source>
        <translation>爱心按钮会变成黑色方块</translation>
    </message>
    <message>
        <source>Save the picture again as a BMP from a drawing program.</source>
        <translation>请用画图软件把图片重新另存为 BMP。</translation>
    </message>
    <message>
        <source>the lit heart button&apos;s picture (a BMP with magenta around the heart)</source>
        <translation>点亮的爱心按钮的图片（BMP，爱心周围是品红色）</translation>
    </message>
    <message>
        <source>a lit button looks like the others, so the running light cannot be seen</source>
        <translation>点亮的按钮和其他按钮一样，看不出跑马灯</translation>
    </message>
    <message>
        <source>the song (an MP3)</source>
        <translation>歌曲（MP3）</translation>
    </message>
    <message>
        <source>the show is silent</source>
        <translation>表演没有声音</translation>
    </message>
    <message>
        <source>Save the song as an MP3 file (MPEG audio layer III) from a sound program.</source>
        <translation>请用音频软件把歌曲另存为 MP3 文件（MPEG audio layer III）。</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 字节</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 字节</translation>
    </message>
    <message>
        <source>found, %1, but %2</source>
        <translation>找到了，%1，但%2</translation>
    </message>
    <message>
        <source>%1 titled %2</source>
        <translation>%1，标题 %2</translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 行</translation>
    </message>
    <message>
        <source>%1 lines</source>
        <translation>%1 行</translation>
    </message>
    <message>
        <source>Run heartstage-check --fix, which converts the text files to GBK with CR LF line ends and keeps the originals in a folder beside the show folder; or save them from your editor as GBK (also called &quot;Chinese Simplified&quot;, GB2312 or code page 936) with Windows (CR LF) line ends.</source>
        <translation>运行 heartstage-check --fix，它会把文本文件转成 GBK 编码、CR LF 换行，并把原文件保存在表演文件夹旁边的一个文件夹里；也可以在编辑器里把它们另存为 GBK（也叫“简体中文”、GB2312 或代码页 936），换行选 Windows（CR LF）。</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>第 %1 行</translation>
    </message>
    <message>
        <source>line %1, %2</source>
        <translation>第 %1 行 %2</translation>
    </message>
    <message>
        <source>and %1 more lines</source>
        <translation>还有 %1 行</translation>
    </message>
    <message>
        <source>Put back the text as it was before the editor saved it: the copy that --fix kept earlier, %1, is undamaged. Copy it into the show folder as %2 and run heartstage-check --fix again, which cannot bring lost characters back by itself.</source>
        <translation>请换回编辑器保存之前的文字：--fix 以前保存的副本 %1 是完好的。把它复制到表演文件夹里，命名为 %2，再运行一次 heartstage-check --fix；丢掉的字 --fix 自己是找不回来的。</translation>
    </message>
    <message>
        <source>Put back the text as it was before the editor saved it (the file as you first wrote or received it: in an e-mail, on another computer, on a USB stick), as %1 in the show folder, and run heartstage-check --fix, which cannot bring lost characters back by itself. Next time open the texts in your editor as GBK (&quot;Chinese Simplified&quot;).</source>
        <translation>请换回编辑器保存之前的文字（也就是你最初写好或收到的那个文件：在邮件里、另一台电脑上或 U 盘里），放进表演文件夹，命名为 %1，再运行 heartstage-check --fix；丢掉的字 --fix 自己是找不回来的。下次请在编辑器里用 GBK（“简体中文”）打开这些文本。</translation>
    </message>
    <message>
        <source>%1 is UTF-8 and starts with a byte-order mark (the bytes EF BB BF): the show reads GBK and takes the mark for characters of the first line, so the first section heading is not recognised and its settings take their defaults; its Chinese turns into other, wrong characters too.</source>
        <translation>%1 是 UTF-8 编码，开头带字节顺序标记（EF BB BF 三个字节）：表演按 GBK 读，把这个标记当成第一行的字，所以认不出第一节的标题，那一节的设置都用默认值；里面的中文也会变成别的错字。</translation>
    </message>
    <message>
        <source>%1 is UTF-8 and starts with a byte-order mark (the bytes EF BB BF): the show reads GBK and takes the mark for characters of the first line, so the first section heading is not recognised and its settings take their defaults.</source>
        <translation>%1 是 UTF-8 编码，开头带字节顺序标记（EF BB BF 三个字节）：表演按 GBK 读，把这个标记当成第一行的字，所以认不出第一节的标题，那一节的设置都用默认值。</translation>
    </message>
    <message>
        <source>%1 is UTF-8 and starts with a byte-order mark (the bytes EF BB BF): the show reads GBK and takes the mark for characters of the first line; its Chinese turns into other, wrong characters too.</source>
        <translation>%1 是 UTF-8 编码，开头带字节顺序标记（EF BB BF 三个字节）：表演按 GBK 读，把这个标记当成第一行的字；里面的中文也会变成别的错字。</translation>
    </message>
    <message>
        <source>%1 is UTF-8 and starts with a byte-order mark (the bytes EF BB BF): the show reads GBK and takes the mark for characters of the first line.</source>
        <translation>%1 是 UTF-8 编码，开头带字节顺序标记（EF BB BF 三个字节）：表演按 GBK 读，把这个标记当成第一行的字。</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>空</translation>
    </message>
    <message>
        <source>plain ASCII</source>
        <translation>纯 ASCII</translation>
    </message>
    <message>
        <source>GBK</source>
        <translation>GBK</translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message>
        <source>UTF-8 with a byte-order mark</source>
        <translation>带字节顺序标记的 UTF-8</translation>
    </message>
    <message>
        <source>UTF-16 (little-endian)</source>
        <translation>UTF-16（小端）</translation>
    </message>
    <message>
        <source>UTF-16 (big-endian)</source>
        <translation>UTF-16（大端）</translation>
    </message>
    <message>
        <source>Windows-1252 (Western)</source>
        <translation>Windows-1252（西文）</translation>
    </message>
    <message>
        <source>neither GBK, UTF-8 nor Western text</source>
        <translation>既不是 GBK、UTF-8，也不是西文</translation>
    </message>
    <message>
        <source>a single line</source>
        <translation>只有一行</translation>
    </message>
    <message>
        <source>CR LF line ends</source>
        <translation>CR LF 换行</translation>
    </message>
    <message>
        <source>LF line ends</source>
        <translation>LF 换行</translation>
    </message>
    <message>
        <source>CR line ends</source>
        <translation>CR 换行</translation>
    </message>
    <message>
        <source>mixed line ends</source>
        <translation>换行方式混杂</translation>
    </message>
    <message>
        <source>found, %1: %2</source>
        <translation>找到了，%1：%2</translation>
    </message>
    <message>
        <source>found, %1: %2, %3</source>
        <translation>找到了，%1：%2，%3</translation>
    </message>
    <message>
        <source>%1 is saved as UTF-8, but the show reads its texts as GBK: its Chinese turns into other, wrong characters (for instance %2).</source>
        <translation>%1 是用 UTF-8 保存的，但表演按 GBK 读文本：里面的中文会变成别的错字（比如 %2）。</translation>
    </message>
    <message>
        <source>%1 is saved as UTF-16, whose characters are made of two bytes, often one of them zero: the show reads a text only up to its first zero byte, so it sees %2 of it.</source>
        <translation>%1 是用 UTF-16 保存的，每个字占两个字节，其中常有一个是零：表演读文本只读到第一个零字节为止，所以只看到其中 %2。</translation>
    </message>
    <message>
        <source>%1 is saved as Windows-1252, the Western code page, but the show reads its texts as GBK: its accented letters turn into Chinese characters (for instance %2).</source>
        <translation>%1 是用西文代码页 Windows-1252 保存的，但表演按 GBK 读文本：里面带重音的字母会变成汉字（比如 %2）。</translation>
    </message>
    <message>
        <source>%1 has bytes that are neither GBK, UTF-8 nor Western text (saved in another code page?): they show as wrong characters.</source>
        <translation>%1 里有些字节既不是 GBK、UTF-8，也不是西文（是不是用别的代码页保存的？）：它们会显示成错字。</translation>
    </message>
    <message>
        <source>Open it in your editor, check the text, and save it as GBK (&quot;Chinese Simplified&quot;) with Windows (CR LF) line ends.</source>
        <translation>用编辑器打开它，检查一下文字，再另存为 GBK（“简体中文”），换行选 Windows（CR LF）。</translation>
    </message>
    <message>
        <source>%1 has a zero byte at byte %2 of %3: the show reads nothing after it.</source>
        <translation>%1 的第 %2 个字节（共 %3 个）是零字节：表演读不到它后面的任何内容。</translation>
    </message>
    <message>
        <source>Remove the zero byte (an editor that shows invisible characters finds it), or copy the text into a new file.</source>
        <translation>删掉这个零字节（能显示不可见字符的编辑器可以找到它），或者把文字复制到一个新文件里。</translation>
    </message>
    <message>
        <source>%1 has LF line ends, as Linux and macOS editors save: the show breaks lines only at CR LF, so it sees %2 where your editor shows %3. %4</source>
        <translation>%1 用的是 LF 换行，Linux 和 macOS 的编辑器会这样保存：表演只在 CR LF 处换行，所以编辑器里显示 %3 行，表演只看到 %2。%4</translation>
    </message>
    <message>
        <source>%1 has CR line ends, as old Mac editors saved: the show breaks lines only at CR LF, so it sees %2 where your editor shows %3. %4</source>
        <translation>%1 用的是 CR 换行，老式 Mac 编辑器会这样保存：表演只在 CR LF 处换行，所以编辑器里显示 %3 行，表演只看到 %2。%4</translation>
    </message>
    <message>
        <source>%1 has some lines ended by CR LF and some by LF or CR alone: the show breaks lines only at CR LF, so it sees %2 where your editor shows %3. %4</source>
        <translation>%1 有的行用 CR LF 结尾，有的只用 LF 或 CR：表演只在 CR LF 处换行，所以编辑器里显示 %3 行，表演只看到 %2。%4</translation>
    </message>
    <message>
        <source>Left %1 as it is: it has lost characters (replacement marks U+FFFD: %2), which no conversion brings back.</source>
        <translation>没有改动 %1：里面丢了字（替换符 U+FFFD：%2 个），任何转换都找不回来。</translation>
    </message>
    <message>
        <source>Could not fix %1: its characters cannot be told (%2).</source>
        <translation>无法修复 %1：认不出它的字（%2）。</translation>
    </message>
    <message>
        <source>Did not fix %1: could not keep a copy of the original (%2).</source>
        <translation>没有修复 %1：无法保存原文件的副本（%2）。</translation>
    </message>
    <message>
        <source>Could not fix %1: it cannot be written (%2).</source>
        <translation>无法修复 %1：写不进去（%2）。</translation>
    </message>
    <message>
        <source>Fixed %1: converted from %2 to GBK with CR LF line ends.</source>
        <translation>已修复 %1：从 %2 转成了 GBK 编码、CR LF 换行。</translation>
    </message>
    <message>
        <source>%1 has lost %2 characters: an editor that could not read them saved the replacement mark U+FFFD in their place, which the show shows as “锟斤拷” or “�”. They are on %3.</source>
        <translation>%1 丢了 %2 个字：某个编辑器读不懂它们，保存时在原处换成了替换符 U+FFFD，表演会把它们显示成“锟斤拷”或“�”。它们在%3。</translation>
    </message>
    <message>
        <source>%1 has lost a character: an editor that could not read it saved the replacement mark U+FFFD in its place, which the show shows as “锟斤拷” or “�”. It is on %2.</source>
        <translation>%1 丢了一个字：某个编辑器读不懂它，保存时在原处换成了替换符 U+FFFD，表演会把它显示成“锟斤拷”或“�”。它在%2。</translation>
    </message>
</context>
</TS>
