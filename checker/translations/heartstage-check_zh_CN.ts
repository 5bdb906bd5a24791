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
        <source>  --fix        first convert the text files to GBK with CR LF line ends, keeping the originals</source>
        <translation>  --fix        先把文字文件转成 GBK 编码、CR LF 换行，并保留原来的文件</translation>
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
        <source>no temporary folder could be made to read it through</source>
        <comment>why a folder cannot be checked</comment>
        <translation>没法建立读取它所需的临时文件夹</translation>
    </message>
    <message>
        <source>Nothing to fix: the text files are GBK with CR LF line ends already.</source>
        <translation>没有要修的：文字文件已经是 GBK 编码、CR LF 换行了。</translation>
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
</context>
</TS>
