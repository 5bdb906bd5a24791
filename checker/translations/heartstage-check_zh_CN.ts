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
        <source>missing</source>
        <comment>a show file</comment>
        <translation>缺少</translation>
    </message>
    <message>
        <source>%1 is missing: %2.</source>
        <translation>缺少 %1：%2。</translation>
    </message>
    <message>
        <source>Add %1, which holds %2.</source>
        <translation>请放入 %1，它里面是%2。</translation>
    </message>
    <message>
        <source>missing; there is %1</source>
        <translation>缺少；但有一个 %1</translation>
    </message>
    <message>
        <source>There is no %1, only %2: the show looks for the name exactly as written, capitals included, so %3.</source>
        <translation>没有 %1，只有 %2：表演只认一字不差的文件名，大小写也要一样，所以%3。</translation>
    </message>
    <message>
        <source>Rename %1 to %2.</source>
        <translation>请把 %1 改名为 %2。</translation>
    </message>
    <message>
        <source>not a file (a folder?)</source>
        <translation>不是文件（是个文件夹？）</translation>
    </message>
    <message>
        <source>%1 is not a file: %2.</source>
        <translation>%1 不是一个文件：%2。</translation>
    </message>
    <message>
        <source>Replace it with a file that holds %1.</source>
        <translation>请换成一个装着%1的文件。</translation>
    </message>
    <message>
        <source>empty</source>
        <comment>a show file</comment>
        <translation>是空的</translation>
    </message>
    <message>
        <source>%1 is empty: %2.</source>
        <translation>%1 是空的：%2。</translation>
    </message>
    <message>
        <source>It should hold %1.</source>
        <translation>它里面应该是%1。</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <comment>a show file</comment>
        <translation>读不出来</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 读不出来：%2。</translation>
    </message>
    <message>
        <source>Let everyone read it (chmod a+r %1).</source>
        <translation>请让所有人都能读它（chmod a+r %1）。</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Not used by the show: %1</source>
        <translation>表演用不到的：%1</translation>
    </message>
    <message>
        <source>Cannot check the show in %1: %2.</source>
        <translation>无法检查 %1 里的表演：%2。</translation>
    </message>
    <message>
        <source>There is a folder %1 beside it: the show looks for Default exactly, capitals included. Rename it to Default.</source>
        <translation>旁边有一个文件夹 %1：表演只认一字不差的 Default，大小写也要一样。请把它改名为 Default。</translation>
    </message>
    <message>
        <source>usage: heartstage-check [--fix] [--json] [--screen WIDTHxHEIGHT] [--] [FOLDER]</source>
        <translation>用法：heartstage-check [--fix] [--json] [--screen 宽x高] [--] [文件夹]</translation>
    </message>
    <message>
        <source>Checks a show folder as the show will read it and reports, in plain words, what the show will do with each file, with a warning and its fix for everything that would give a wrong show.</source>
        <translation>像表演那样读一遍表演文件夹，用平常话告诉你表演会怎样用每个文件；凡是会让表演走样的地方，都给出提醒和改法。</translation>
    </message>
    <message>
        <source>FOLDER defaults to the folder Default beside this program. A folder that is not a show but holds a folder Default (the program&apos;s own folder) has that one checked.</source>
        <translation>不写文件夹时，检查本程序旁边的 Default 文件夹。如果给的文件夹不是表演文件夹，但里面有一个 Default 文件夹（比如程序自己所在的文件夹），就检查里面那个。</translation>
    </message>
    <message>
        <source>  --json       write the whole report as one JSON object</source>
        <translation>  --json       把整份报告写成一个 JSON 对象</translation>
    </message>
    <message>
        <source>  --screen WxH measure for a screen of W x H pixels (by default the primary monitor of this display, or 1920x1080 without one)</source>
        <translation>  --screen WxH 按 W x H 像素的屏幕来量（默认用这台显示器的主屏幕；没有显示器时用 1920x1080）</translation>
    </message>
    <message>
        <source>  --help       show this help</source>
        <translation>  --help       显示这段说明</translation>
    </message>
    <message>
        <source>  --version    show the program&apos;s version</source>
        <translation>  --version    显示程序的版本</translation>
    </message>
    <message>
        <source>  --           end of the options: what follows is the folder, even if it begins with &quot;-&quot;</source>
        <translation>  --           选项到此为止：后面的就是文件夹，即使它以“-”开头</translation>
    </message>
    <message>
        <source>Exit status: 0 the show is sound, 1 warnings, 2 the folder cannot be read, 64 a wrong command line.</source>
        <translation>退出状态：0 表演完好，1 有提醒，2 文件夹读不了，64 命令写错了。</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>不认识的选项 %1</translation>
    </message>
    <message>
        <source>--screen wants a width and a height in pixels, such as 1366x768</source>
        <translation>--screen 后面要写屏幕的宽和高（像素），比如 1366x768</translation>
    </message>
    <message>
        <source>one show folder at a time</source>
        <translation>一次只能检查一个表演文件夹</translation>
    </message>
    <message>
        <source>--screen wants a width and a height in pixels, such as 1366x768, not %1</source>
        <translation>--screen 后面要写屏幕的宽和高（像素），比如 1366x768，而不是 %1</translation>
    </message>
    <message>
        <source>Heart buttons: what a click shows (MsgBox.txt)</source>
        <translation>爱心按钮：点一下会显示什么（MsgBox.txt）</translation>
    </message>
    <message>
        <source>%1  %2  titled %3</source>
        <translation>%1  %2  标题 %3</translation>
    </message>
    <message>
        <source>%1  %2  titled %3  (the default message)</source>
        <translation>%1  %2  标题 %3  （默认的话）</translation>
    </message>
    <message>
        <source>MsgBox.txt line %1 is empty: button %1 shows %2.</source>
        <translation>MsgBox.txt 第 %1 行是空的：第 %1 个按钮会显示%2。</translation>
    </message>
    <message>
        <source>Write a message there as message|title, or move the later lines up.</source>
        <translation>请在这一行写上“话|标题”，或者把后面的行往上挪。</translation>
    </message>
    <message>
        <source>MsgBox.txt line %1, %2, has no title after a &quot;|&quot;: button %1 shows %3 with an empty title.</source>
        <translation>MsgBox.txt 第 %1 行 %2 没有用“|”隔开的标题：第 %1 个按钮会显示 %3，标题是空的。</translation>
    </message>
    <message>
        <source>Write the line as message|title.</source>
        <translation>请把这一行写成“话|标题”。</translation>
    </message>
    <message>
        <source>MsgBox.txt line %1, %2, has nothing before its &quot;|&quot;: button %1 shows an empty message titled %3.</source>
        <translation>MsgBox.txt 第 %1 行 %2 的“|”前面什么也没有：第 %1 个按钮会显示一句空话，标题是 %3。</translation>
    </message>
    <message>
        <source>MsgBox.txt has messages for only %1 of the heart&apos;s %2 buttons: %3 will show %4.</source>
        <translation>MsgBox.txt 只给爱心的 %2 个按钮中的 %1 个写了话：%3会显示%4。</translation>
    </message>
    <message>
        <source>Write a message|title line for each of the %1 buttons.</source>
        <translation>请给 %1 个按钮每个都写一行“话|标题”。</translation>
    </message>
    <message>
        <source>line %1 is never shown</source>
        <translation>第 %1 行永远不会显示</translation>
    </message>
    <message>
        <source>lines %1 to %2 are never shown</source>
        <translation>第 %1 到 %2 行永远不会显示</translation>
    </message>
    <message>
        <source>MsgBox.txt has more than %1 message lines, but the heart has %1 buttons: %2.</source>
        <translation>MsgBox.txt 的话超过了 %1 行，可爱心只有 %1 个按钮：%2。</translation>
    </message>
    <message>
        <source>Keep the %1 messages you want most, one per button.</source>
        <translation>请留下你最想说的 %1 句话，每个按钮一句。</translation>
    </message>
    <message>
        <source>1 warning: the show will run, but not quite as prepared.</source>
        <translation>1 条提醒：表演能进行，但和你准备的不完全一样。</translation>
    </message>
    <message>
        <source>%1 warnings: the show will run, but not quite as prepared.</source>
        <translation>%1 条提醒：表演能进行，但和你准备的不完全一样。</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>提醒</translation>
    </message>
    <message>
        <source>Follows from it: %1</source>
        <translation>由此引起：%1</translation>
    </message>
    <message>
        <source>Fix: as for warning %1.</source>
        <translation>改法：同第 %1 条提醒。</translation>
    </message>
    <message>
        <source>Fix: %1</source>
        <translation>改法：%1</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <comment>a run of button numbers</comment>
        <translation>%1 到 %2</translation>
    </message>
    <message>
        <source>button %1</source>
        <translation>第 %1 个按钮</translation>
    </message>
    <message>
        <source>buttons %1</source>
        <translation>第 %1 个按钮</translation>
    </message>
    <message>
        <source>buttons %1 and %2</source>
        <translation>第 %1 和 %2 个按钮</translation>
    </message>
    <message>
        <source>%1 s</source>
        <comment>seconds</comment>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <comment>minutes and seconds</comment>
        <translation>%1 分 %2 秒</translation>
    </message>
    <message>
        <source>%1 h</source>
        <comment>hours</comment>
        <translation>%1 小时</translation>
    </message>
    <message>
        <source>Measured for a screen of %1 x %2 pixels, the primary monitor of this display.</source>
        <translation>按 %1 x %2 像素的屏幕来量，这是这台显示器的主屏幕。</translation>
    </message>
    <message>
        <source>Measured for a screen of %1 x %2 pixels, given with --screen.</source>
        <translation>按 %1 x %2 像素的屏幕来量，这是用 --screen 给出的。</translation>
    </message>
    <message>
        <source>Measured for a screen of %1 x %2 pixels, a common screen: there is no display to ask (give another with --screen WIDTHxHEIGHT).</source>
        <translation>按 %1 x %2 像素的屏幕来量，这是一种常见的屏幕：这里没有显示器可以问（可用 --screen 宽x高 换一个）。</translation>
    </message>
    <message>
        <source>there is no such folder</source>
        <comment>why a folder cannot be checked</comment>
        <translation>没有这个文件夹</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <comment>why a folder cannot be checked</comment>
        <translation>它不是文件夹</translation>
    </message>
    <message>
        <source>Nothing to fix: the text files are GBK with CR LF line ends already.</source>
        <translation>没有需要修复的：文本文件已经是 GBK 编码、CR LF 换行了。</translation>
    </message>
    <message>
        <source>Removed %1: it was left by a --fix that was stopped part-way.</source>
        <translation>已删除 %1：它是一次中途被打断的 --fix 留下的。</translation>
    </message>
    <message>
        <source>The show in %1</source>
        <translation>%1 里的表演</translation>
    </message>
    <message>
        <source>(You gave %1, which is not a show folder but holds the folder Default: this is the show in it.)</source>
        <translation>（你给的是 %1，它不是表演文件夹，但里面有 Default 文件夹：下面检查的是里面的表演。）</translation>
    </message>
    <message>
        <source>(The show reads a folder named Default beside the program: copy this one there under that name.)</source>
        <translation>（表演读取的是程序旁边名叫 Default 的文件夹：请把这个文件夹复制过去，并改用这个名字。）</translation>
    </message>
    <message>
        <source>Subtitle (Subtitle.txt)</source>
        <translation>字幕（Subtitle.txt）</translation>
    </message>
    <message>
        <source>none: the show starts with the heart</source>
        <translation>没有：表演直接从爱心开始</translation>
    </message>
    <message>
        <source>line %1 %2 is %3 pixels wide and takes %4 rows</source>
        <translation>第 %1 行 %2 宽 %3 像素，占 %4 行</translation>
    </message>
    <message>
        <source>Drawn in %1 bold, %2 pixels, as the show draws it; %3 pixels a row.</source>
        <translation>和表演一样用 %1 粗体、%2 像素来画；每行 %3 像素。</translation>
    </message>
    <message>
        <source>Drawn in %1, %2 pixels, as the show draws it; %3 pixels a row.</source>
        <translation>和表演一样用 %1、%2 像素来画；每行 %3 像素。</translation>
    </message>
    <message>
        <source>%1, %2 on a screen %3 pixels wide; the widest is line %4, %5 pixels.</source>
        <translation>%1，在 %3 像素宽的屏幕上占 %2；最宽的是第 %4 行，%5 像素。</translation>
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
        <source>1 row</source>
        <translation>1 行</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 行</translation>
    </message>
    <message>
        <source>It rolls up in about %1 (%2 one-pixel steps on a screen %3 pixels high).</source>
        <translation>它大约用 %1 滚完（在 %3 像素高的屏幕上一步一像素，共 %2 步）。</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <comment>subtitle lines</comment>
        <translation>还有 %1 行</translation>
    </message>
    <message>
        <source>Subtitle lines wider than a screen %1 pixels wide, which the show breaks onto more rows: %2.</source>
        <translation>有些字幕行比 %1 像素宽的屏幕还宽，表演会把它们折成好几行：%2。</translation>
    </message>
    <message>
        <source>Shorten these lines or break each in two with Enter.</source>
        <translation>请把这些行写短一些，或者用回车把每行分成两行。</translation>
    </message>
    <message>
        <source>The subtitle takes %1 rows of %2 pixels, more than a screen %3 pixels high holds: the show draws the subtitle on one sheet the size of the screen, so only its first %4 rows roll up; the rest are cut off.</source>
        <translation>字幕一共 %1 行，每行 %2 像素，比 %3 像素高的屏幕放得下的还多：表演把字幕画在一张和屏幕一样大的纸上，所以只有前 %4 行会滚上来，其余的被切掉了。</translation>
    </message>
    <message>
        <source>Shorten the subtitle to at most %1 rows.</source>
        <translation>请把字幕缩短到最多 %1 行。</translation>
    </message>
    <message>
        <source>The heart</source>
        <translation>爱心</translation>
    </message>
    <message>
        <source>Its buttons take %1 x %2 pixels in the middle of the screen, from (%3, %4) to (%5, %6).</source>
        <translation>它的按钮在屏幕中间占 %1 x %2 像素，从 (%3, %4) 到 (%5, %6)。</translation>
    </message>
    <message>
        <source>found, %1 MB, too large for the show</source>
        <translation>找到了，%1 MB，对表演来说太大</translation>
    </message>
    <message>
        <source>%1 is %2 MB, more than the %3 MB the show reads of such a file, so it leaves it out: %4.</source>
        <translation>%1 有 %2 MB，超过了表演对这种文件最多读取的 %3 MB，所以表演不用它：%4。</translation>
    </message>
    <message>
        <source>Make it smaller than %1 MB and save it again.</source>
        <translation>把它缩小到 %1 MB 以下，再保存一次。</translation>
    </message>
    <message>
        <source>On a screen of %1 x %2 pixels the heart does not fit: %3 of its %4 buttons fall partly or wholly off the screen (%5), where no one can see or click them.</source>
        <translation>在 %1 x %2 像素的屏幕上放不下整颗爱心：%4 个按钮中有 %3 个部分或全部跑到了屏幕外面（%5），谁也看不到、点不到。</translation>
    </message>
    <message>
        <source>Show it on a screen of at least %1 x %2 pixels.</source>
        <translation>请在至少 %1 x %2 像素的屏幕上放映。</translation>
    </message>
    <message>
        <source>It is painted in %1, a button every %2 ms; then the name appears.</source>
        <translation>它用 %1 画完，每 %2 毫秒出现一个按钮；然后名字出现。</translation>
    </message>
    <message>
        <source>The running light goes round it in %1, again and again.</source>
        <translation>跑动的灯光 %1 绕它一圈，一圈又一圈。</translation>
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
    <message>
        <source>%1, %2</source>
        <comment>a setting&apos;s value, then where it comes from</comment>
        <translation>%1，%2</translation>
    </message>
    <message>
        <source>%1 %2: %3.</source>
        <comment>a file&apos;s name, what is wrong with it, what the show does then</comment>
        <translation>%1%2：%3。</translation>
    </message>
    <message>
        <source>black</source>
        <translation>黑色</translation>
    </message>
    <message>
        <source>white</source>
        <translation>白色</translation>
    </message>
    <message>
        <source>the colour red %1, green %2, blue %3</source>
        <translation>红 %1、绿 %2、蓝 %3 的颜色</translation>
    </message>
    <message>
        <source>found: %1 picture, %2 x %3 pixels, too large for the show to decode</source>
        <translation>找到：%1 图片，%2 x %3 像素，太大了，表演无法解码</translation>
    </message>
    <message>
        <source>%1 is %2 x %3 pixels: decoded, they would take %4 MB, more than the %5 MB the show&apos;s picture decoder allows itself, so the show does not show it at all: %6.</source>
        <translation>%1 有 %2 x %3 像素：解码后要占 %4 MB，超过了表演的图片解码器最多允许的 %5 MB，所以表演根本不会显示它：%6。</translation>
    </message>
    <message>
        <source>Scale it down to %1 x %1 pixels, the size of a heart button, and save it again.</source>
        <translation>把它缩小到 %1 x %1 像素（一个爱心按钮的大小），再重新保存。</translation>
    </message>
    <message>
        <source>Scale it down to the screen&apos;s size, %1 x %2 pixels, and save it again.</source>
        <translation>把它缩小到屏幕的大小，%1 x %2 像素，再重新保存。</translation>
    </message>
    <message>
        <source>found, %1 bytes, but not a picture the show can read</source>
        <translation>找到，%1 字节，但不是表演能读的图片</translation>
    </message>
    <message>
        <source>%1 is not a picture the show can read: %2.</source>
        <translation>%1 不是表演能读的图片：%2。</translation>
    </message>
    <message>
        <source>found: %1 picture, %2 x %3 pixels, still; stretched over the screen</source>
        <translation>找到：%1 图片，%2 x %3 像素，静止；铺满整个屏幕</translation>
    </message>
    <message>
        <source>found: %1 picture, %2 x %3 pixels, %4 frames, animated; stretched over the screen</source>
        <translation>找到：%1 图片，%2 x %3 像素，%4 帧，会动；铺满整个屏幕</translation>
    </message>
    <message>
        <source>It plays %1 frames, each shown %2 ms: one round takes %3, %4 frames a second.</source>
        <translation>它播放 %1 帧，每帧停 %2 毫秒：一轮要 %3，每秒 %4 帧。</translation>
    </message>
    <message>
        <source>It plays %1 frames, each shown %2 to %3 ms: one round takes %4, %5 frames a second.</source>
        <translation>它播放 %1 帧，每帧停 %2 到 %3 毫秒：一轮要 %4，每秒 %5 帧。</translation>
    </message>
    <message>
        <source>It starts again after each round, without end.</source>
        <translation>每轮播完又从头开始，一直循环。</translation>
    </message>
    <message>
        <source>It plays %1 rounds, then stays on its last frame.</source>
        <translation>它播放 %1 轮，然后停在最后一帧。</translation>
    </message>
    <message>
        <source>Its frames&apos; changes would take about %1 MB, more than the %2 MB the show keeps of an animation, so the show decodes each frame from the file as it plays, every round;</source>
        <translation>它各帧的变化大约要占 %1 MB，超过了表演为一个动画保留的 %2 MB，所以表演在播放时每一轮都从文件里逐帧解码；</translation>
    </message>
    <message>
        <source>On a screen of %1 x %2 pixels the show keeps the picture and each frame&apos;s changes, about %3 MB;</source>
        <translation>在 %1 x %2 像素的屏幕上，表演会在内存里保存这张图和每一帧的变化，大约 %3 MB；</translation>
    </message>
    <message>
        <source>it redraws about %1 % of the screen a frame, the equal of %2 whole screens a second.</source>
        <translation>每一帧重画大约 %1 % 的屏幕，相当于每秒重画 %2 个整屏。</translation>
    </message>
    <message>
        <source>%1 keeps about %2 MB of frames in memory, more than %3 MB: on a small computer the show may stutter, or be stopped for lack of memory.</source>
        <translation>%1 的各帧要在内存里占大约 %2 MB，超过了 %3 MB：在配置不高的电脑上，表演可能会卡顿，甚至因为内存不够而被关掉。</translation>
    </message>
    <message>
        <source>Use fewer frames, let less of the picture change from one frame to the next, or scale it down to the screen&apos;s size, %1 x %2 pixels.</source>
        <translation>减少帧数，让每一帧之间变化的部分少一些，或者把它缩小到屏幕的大小，%1 x %2 像素。</translation>
    </message>
    <message>
        <source>%1 makes the show redraw the equal of %2 whole screens a second, more than %3: the computer works hard, and the animation and the heart may stutter.</source>
        <translation>%1 让表演每秒重画相当于 %2 个整屏，超过了 %3 个：电脑会很吃力，动画和爱心都可能卡顿。</translation>
    </message>
    <message>
        <source>Give the frames longer delays (fewer frames a second), or let less of the picture change from one frame to the next.</source>
        <translation>让每一帧停得久一点（每秒帧数少一些），或者让每一帧之间变化的部分少一些。</translation>
    </message>
    <message>
        <source>found: %1 picture, %2 x %3 pixels, no magenta, so nothing is cut out: the button is a whole rectangle</source>
        <translation>找到：%1 图片，%2 x %3 像素，没有洋红色，所以什么都不会被抠掉：按钮是一整个方块</translation>
    </message>
    <message>
        <source>found: %1 picture, %2 x %3 pixels, %4 magenta pixel cut out</source>
        <translation>找到：%1 图片，%2 x %3 像素，抠掉 %4 个洋红色像素</translation>
    </message>
    <message>
        <source>found: %1 picture, %2 x %3 pixels, %4 magenta pixels cut out</source>
        <translation>找到：%1 图片，%2 x %3 像素，抠掉 %4 个洋红色像素</translation>
    </message>
    <message>
        <source>%1 is %2 x %3 pixels, but a heart button is %4 x %4: the show shows only its top left %4 x %4 pixels.</source>
        <translation>%1 有 %2 x %3 像素，但一个爱心按钮只有 %4 x %4：表演只显示它左上角的 %4 x %4 像素。</translation>
    </message>
    <message>
        <source>Scale the picture to %1 x %1 pixels.</source>
        <translation>把图片缩放到 %1 x %1 像素。</translation>
    </message>
    <message>
        <source>%1 is saved with transparency, which the show does not use: its transparent pixels (%2 in all) are drawn solid, mostly %3, so the heart button shows them instead of the stage behind; only exact magenta is cut out.</source>
        <translation>%1 保存时带了透明，但表演不认透明：这些透明的像素（一共 %2 个）会被画成实心的，大多是%3，所以爱心按钮上会露出它们，而看不到后面的舞台；只有正好是洋红色的地方才会被抠掉。</translation>
    </message>
    <message>
        <source>Run heartstage-check --fix: it makes the transparent parts exactly magenta and saves %1 as a 24-bit BMP, keeping the original beside the show folder. Or save it again yourself on magenta, without transparency (alpha), as a 24-bit BMP.</source>
        <translation>运行 heartstage-check --fix：它会把透明的部分变成正好的洋红色，把 %1 存成 24 位 BMP，原来的文件会保留在表演文件夹旁边。也可以自己在洋红色底上重新保存，不带透明（alpha），存成 24 位 BMP。</translation>
    </message>
    <message>
        <source>%1 has pixels close to magenta but not exactly it (%2 in all; smoothed edges or a lossy save): they are not cut out and show as a pink fringe.</source>
        <translation>%1 有些像素接近洋红色但不完全是（一共 %2 个；边缘被平滑了，或者用了有损的保存方式）：它们不会被抠掉，会显示成一圈粉色的毛边。</translation>
    </message>
    <message>
        <source>%1 has pixels at the edge of the cut-out that are blends of the heart&apos;s colour and magenta (%2 in all; smoothed edges): they are not cut out and show as a pink fringe round the heart.</source>
        <translation>%1 在抠图的边缘有些像素是爱心的颜色和洋红色混出来的（一共 %2 个；边缘被平滑了）：它们不会被抠掉，会在爱心周围显示成一圈粉色的毛边。</translation>
    </message>
    <message>
        <source>%1 has pixels close to magenta but not exactly it, or blends of the heart&apos;s colour and magenta at the edge of the cut-out (%2 in all; smoothed edges or a lossy save): they are not cut out and show as a pink fringe.</source>
        <translation>%1 有些像素接近洋红色但不完全是，或者在抠图边缘是爱心的颜色和洋红色混出来的（一共 %2 个；边缘被平滑了，或者用了有损的保存方式）：它们不会被抠掉，会显示成一圈粉色的毛边。</translation>
    </message>
    <message>
        <source>Paint the background exactly magenta, red 255, green 0, blue 255, with smoothing (antialiasing) off, and save as BMP.</source>
        <translation>把背景涂成正好的洋红色（红 255、绿 0、蓝 255），关掉平滑（抗锯齿），再存成 BMP。</translation>
    </message>
    <message>
        <source>Could not fix %1: the picture cannot be decoded.</source>
        <translation>没能修好 %1：这张图片无法解码。</translation>
    </message>
    <message>
        <source>Did not fix %1: could not keep the original (%2).</source>
        <translation>没有修改 %1：没能保留原来的文件（%2）。</translation>
    </message>
    <message>
        <source>Could not fix %1: %2. The original is unchanged.</source>
        <translation>没能修好 %1：%2。原来的文件没有改动。</translation>
    </message>
    <message>
        <source>Fixed %1: its transparent parts are now exactly magenta, in a 24-bit BMP; the original is kept in %2.</source>
        <translation>已修好 %1：透明的部分现在是正好的洋红色，存成了 24 位 BMP；原来的文件保留在 %2。</translation>
    </message>
    <message>
        <source>found, %1 bytes, but no MP3 sound in it</source>
        <translation>找到，%1 字节，但里面没有 MP3 声音</translation>
    </message>
    <message>
        <source>%1 has no MP3 sound the show can play: %2.</source>
        <translation>%1 里没有表演能播放的 MP3 声音：%2。</translation>
    </message>
    <message>
        <source>found: MP3, plays %1 (%2 Hz, mono), then starts again, without end</source>
        <translation>找到：MP3，播放 %1（%2 Hz，单声道），然后从头再来，一直循环</translation>
    </message>
    <message>
        <source>found: MP3, plays %1 (%2 Hz, stereo), then starts again, without end</source>
        <translation>找到：MP3，播放 %1（%2 Hz，立体声），然后从头再来，一直循环</translation>
    </message>
    <message>
        <source>  --fix        first convert the text files to GBK with CR LF line ends and the button pictures with transparency to BMPs cut out at magenta, keeping the originals in a dated folder beside the show folder</source>
        <translation>  --fix        先把文字文件转成 GBK、CR LF 换行，把带透明的按钮图片转成以品红抠图的 BMP，原来的文件保存在表演文件夹旁边一个标有日期的文件夹里</translation>
    </message>
</context>
</TS>
