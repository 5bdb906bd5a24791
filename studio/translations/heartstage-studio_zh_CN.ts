<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Studio</name>
    <message>
        <source>Prepares a heartstage show: its name, colour, texts, pictures and song, checked as you go, with the stage in miniature and the show played on the spot.</source>
        <translation>准备一场 heartstage 表演：名字、颜色、文字、图片和歌曲，边做边检查，旁边有缩小的舞台可看，还能当场放映表演。</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>The show folder to prepare; a folder that is not there yet is a new show made from the sample show. Default: the folder Default beside the program or, where that cannot be changed (an installed package), heartstage-show in your documents folder.</source>
        <translation>要准备的表演文件夹；还不存在的文件夹会成为一场新表演，内容照着示例表演来。不写时：本程序旁边的 Default 文件夹；那里不能改动时（以软件包安装的），用你的文档文件夹里的 heartstage-show。</translation>
    </message>
    <message>
        <source>[FOLDER]</source>
        <translation>[文件夹]</translation>
    </message>
    <message>
        <source>Give one show folder at most.</source>
        <translation>最多只能给一个表演文件夹。</translation>
    </message>
    <message>
        <source>Import…</source>
        <translation>导入…</translation>
    </message>
    <message>
        <source>No picture</source>
        <translation>没有图片</translation>
    </message>
    <message>
        <source>None: the show draws nothing here.</source>
        <translation>没有：表演在这里什么也不画。</translation>
    </message>
    <message>
        <source>Not a picture the show can show.</source>
        <translation>不是表演能显示的图片。</translation>
    </message>
    <message>
        <source>%1 x %2 pixels, animated: %3 frames</source>
        <translation>%1 x %2 像素，会动：%3 帧</translation>
    </message>
    <message>
        <source>%1 x %2 pixels</source>
        <translation>%1 x %2 像素</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>背景图片(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Lit button picture</source>
        <translation>点亮的按钮图片(&amp;L)</translation>
    </message>
    <message>
        <source>Make from the normal picture</source>
        <translation>用普通按钮图片做一张</translation>
    </message>
    <message>
        <source>&amp;Song</source>
        <translation>歌曲(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>名字(&amp;N)：</translation>
    </message>
    <message>
        <source>The colour of the name and of the subtitle</source>
        <translation>名字和字幕的颜色</translation>
    </message>
    <message>
        <source>The colour as Config.ini writes it: 0x00BBGGRR as a decimal number</source>
        <translation>Config.ini 里写的颜色：把 0x00BBGGRR 换算成的十进制数</translation>
    </message>
    <message>
        <source>Text &amp;colour:</source>
        <translation>文字颜色(&amp;C)：</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> 毫秒</translation>
    </message>
    <message>
        <source>S&amp;ubtitle delay:</source>
        <translation>字幕间隔(&amp;U)：</translation>
    </message>
    <message>
        <source>&amp;Painting delay:</source>
        <translation>画爱心间隔(&amp;P)：</translation>
    </message>
    <message>
        <source>Flic&amp;ker delay:</source>
        <translation>跑马灯间隔(&amp;K)：</translation>
    </message>
    <message>
        <source>The subtitle rolls up in %1.</source>
        <translation>字幕用 %1 滚完。</translation>
    </message>
    <message>
        <source>The heart is painted in %1.</source>
        <translation>爱心用 %1 画完。</translation>
    </message>
    <message>
        <source>The light goes round the heart in %1.</source>
        <translation>跑马灯 %1 绕爱心一圈。</translation>
    </message>
    <message>
        <source>The colour of the name and subtitle</source>
        <translation>名字和字幕的颜色</translation>
    </message>
    <message>
        <source>No song: the show is silent.</source>
        <translation>没有歌曲：表演没有声音。</translation>
    </message>
    <message>
        <source>%1, but the player finds no sound in it.</source>
        <translation>%1，但播放器在里面找不到声音。</translation>
    </message>
    <message>
        <source>Plays for %1 and starts again (%2).</source>
        <translation>播放 %1，然后从头再来（%2）。</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>%1 读不出来：%2</translation>
    </message>
    <message>
        <source>Import a background</source>
        <translation>导入背景图片</translation>
    </message>
    <message>
        <source>Import a heart button picture</source>
        <translation>导入爱心按钮图片</translation>
    </message>
    <message>
        <source>Make the lit picture</source>
        <translation>做点亮的按钮图片</translation>
    </message>
    <message>
        <source>Import a song</source>
        <translation>导入歌曲</translation>
    </message>
    <message>
        <source>Converting the song…</source>
        <translation>正在转换歌曲…</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>No temporary folder could be made to check the show in.</source>
        <translation>没法建立检查表演所需的临时文件夹。</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>话</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>The show is playing already.</source>
        <translation>表演已经在放映了。</translation>
    </message>
    <message>
        <source>The show program, heartstage, is not beside the studio (%1), so the show cannot be played. Put heartstage in that folder, or install the studio again.</source>
        <translation>表演程序 heartstage 不在工作室旁边（%1），所以没法放映表演。请把 heartstage 放进那个文件夹，或者重新安装工作室。</translation>
    </message>
    <message>
        <source>No temporary folder could be made for the show: %1</source>
        <translation>没法给表演建立临时文件夹：%1</translation>
    </message>
    <message>
        <source>The show could not be started: %1</source>
        <translation>表演没能开始：%1</translation>
    </message>
    <message>
        <source>The stage</source>
        <translation>舞台</translation>
    </message>
    <message>
        <source>Play the show</source>
        <translation>放映表演</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;New show…</source>
        <translation>新建表演(&amp;N)…</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>打开(&amp;O)…</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Export for a USB stick…</source>
        <translation>导出到 U 盘(&amp;E)…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>退出(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;Play the show</source>
        <translation>放映表演(&amp;P)</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>表演</translation>
    </message>
    <message>
        <source>Sc&amp;reen:</source>
        <translation>屏幕(&amp;R)：</translation>
    </message>
    <message>
        <source>This screen (%1 x %2)</source>
        <translation>这块屏幕（%1 x %2）</translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
    <message>
        <source>A new show, made from the sample show: it is written in %1 when you save it.</source>
        <translation>一场照着示例表演做的新表演：保存时会写进 %1。</translation>
    </message>
    <message>
        <source>heartstage studio — %1[*]</source>
        <translation>heartstage 工作室 — %1[*]</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a tab&apos;s name and its findings&apos; count</comment>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>The show cannot be written as it is:

%1</source>
        <translation>表演现在这样还不能保存：

%1</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Saved in %1.</source>
        <translation>已保存到 %1。</translation>
    </message>
    <message>
        <source>Saved in %1. The previous version is in %2.</source>
        <translation>已保存到 %1。之前的版本在 %2。</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>有改动还没保存</translation>
    </message>
    <message>
        <source>The show in %1 has changes that are not saved. Save them?</source>
        <translation>%1 里的表演有改动还没保存。要保存吗？</translation>
    </message>
    <message>
        <source>New show: name its folder</source>
        <translation>新建表演：给它的文件夹起个名字</translation>
    </message>
    <message>
        <source>New show</source>
        <translation>新建表演</translation>
    </message>
    <message>
        <source>%1 is there already. Choose a name for a new folder, or open that show.</source>
        <translation>%1 已经有了。请给新文件夹另起一个名字，或者打开那场表演。</translation>
    </message>
    <message>
        <source>Open a show folder</source>
        <translation>打开表演文件夹</translation>
    </message>
    <message>
        <source>Export for a USB stick</source>
        <translation>导出到 U 盘</translation>
    </message>
    <message>
        <source>Choose the USB stick or a folder on it</source>
        <translation>请选择 U 盘，或者 U 盘上的一个文件夹</translation>
    </message>
    <message>
        <source>%1 is there already. Remove it or rename it first, or choose another place.</source>
        <translation>%1 已经有了。请先把它删掉或改名，或者换个地方。</translation>
    </message>
    <message>
        <source>The show could not be exported.

%1</source>
        <translation>表演没能导出。

%1</translation>
    </message>
    <message>
        <source>Exported to %1: open READ-ME.txt there to see how to play it.</source>
        <translation>已导出到 %1：打开那里的 READ-ME.txt，看看怎样放映。</translation>
    </message>
    <message>
        <source>Line %1 is wider than the screen: the show breaks it into %2 rows.</source>
        <translation>第 %1 行比屏幕还宽：表演会把它折成 %2 行。</translation>
    </message>
    <message>
        <source>&amp;Heart button picture</source>
        <translation>爱心按钮图片(&amp;H)</translation>
    </message>
    <message>
        <source>Sh&amp;ow</source>
        <translation>表演(&amp;O)</translation>
    </message>
    <message>
        <source>Kept the animated GIF as it is: %1 x %2, %3 frames.</source>
        <translation>动图 GIF 原样保留：%1 x %2，%3 帧。</translation>
    </message>
    <message>
        <source>The picture could not be converted into a GIF.</source>
        <translation>这张图片没能转成 GIF。</translation>
    </message>
    <message>
        <source>Converted a %1 x %2 %3 into a %4 x %5 GIF.</source>
        <translation>已把一张 %1 x %2 的 %3 转成 %4 x %5 的 GIF。</translation>
    </message>
    <message>
        <source>The picture could not be converted into a heart button.</source>
        <translation>这张图片没能做成爱心按钮。</translation>
    </message>
    <message>
        <source>Converted a %1 x %2 %3 into a heart button, scaled down to %4 x %5.</source>
        <translation>已把一张 %1 x %2 的 %3 做成爱心按钮，缩小到 %4 x %5。</translation>
    </message>
    <message>
        <source>Converted a %1 x %2 %3 into a heart button.</source>
        <translation>已把一张 %1 x %2 的 %3 做成爱心按钮。</translation>
    </message>
    <message>
        <source>The lit heart button could not be made.</source>
        <translation>点亮的爱心按钮没能做出来。</translation>
    </message>
    <message>
        <source>Made the lit heart button: the heart brighter, with a glow round it.</source>
        <translation>点亮的爱心按钮做好了：爱心更亮，四周还有一圈光晕。</translation>
    </message>
    <message>
        <source>This file is not a picture the studio can read.</source>
        <translation>这个文件不是工作室能读的图片。</translation>
    </message>
    <message>
        <source>This %1 picture could not be decoded: it is damaged or too large.</source>
        <translation>这张 %1 图片没法解码：它坏了，或者太大了。</translation>
    </message>
    <message>
        <source>This file is not a song the studio can read (MP3, OGG, FLAC, WAV or Opus).</source>
        <translation>这个文件不是工作室能读的歌曲（MP3、OGG、FLAC、WAV 或 Opus）。</translation>
    </message>
    <message>
        <source>Kept the MP3 as it is; it plays for %1.</source>
        <translation>MP3 原样保留；它播放 %1。</translation>
    </message>
    <message>
        <source>The file %1 could not be opened.</source>
        <translation>文件 %1 打不开。</translation>
    </message>
    <message>
        <source>The song could not be converted into an MP3.</source>
        <translation>这首歌没能转成 MP3。</translation>
    </message>
    <message>
        <source>The song&apos;s conversion was cancelled.</source>
        <translation>歌曲的转换已取消。</translation>
    </message>
    <message>
        <source>Converted the song into an MP3 of %1.</source>
        <translation>已把歌曲转成 %1 长的 MP3。</translation>
    </message>
    <message>
        <source>Converted the song into an MP3 of %1, resampled from %2 Hz to 44100 Hz.</source>
        <translation>已把歌曲转成 %1 长的 MP3，采样率从 %2 Hz 转成了 44100 Hz。</translation>
    </message>
    <message>
        <source>The show could not be saved in %1: %2.</source>
        <translation>表演没能保存到 %1：%2。</translation>
    </message>
    <message>
        <source>This drive cannot swap two folders in one step, so the show&apos;s files were replaced one by one; the previous version is kept whole in %1.</source>
        <translation>这个磁盘没法一步对调两个文件夹，所以表演的文件是一个一个换掉的；之前的版本完整地保留在 %1。</translation>
    </message>
    <message>
        <source>The name holds %1, which GBK cannot hold (Config.ini): the show cannot show it. Take it out or choose another character.</source>
        <translation>名字里有 %1，GBK 装不下它（Config.ini）：表演显示不出来。请把它删掉，或者换一个字。</translation>
    </message>
    <message>
        <source>The name is too long for the show to read whole (Config.ini): keep it under %1 characters.</source>
        <translation>名字太长，表演读不全（Config.ini）：请少于 %1 个字。</translation>
    </message>
    <message>
        <source>The name holds a line break, which Config.ini cannot keep: write it on one line.</source>
        <translation>名字里有换行，Config.ini 存不下：请写在一行里。</translation>
    </message>
    <message>
        <source>Subtitle.txt line %1 holds %2, which GBK cannot hold: the show cannot show it. Take it out or choose another character.</source>
        <translation>Subtitle.txt 第 %1 行有 %2，GBK 装不下它：表演显示不出来。请把它删掉，或者换一个字。</translation>
    </message>
    <message>
        <source>The message of heart button %1 (MsgBox.txt line %1) holds %2, which GBK cannot hold: the show cannot show it.</source>
        <translation>第 %1 个爱心按钮的话（MsgBox.txt 第 %1 行）里有 %2，GBK 装不下它：表演显示不出来。</translation>
    </message>
    <message>
        <source>The message of heart button %1 (MsgBox.txt line %1) holds &quot;|&quot;: the show would cut the message there.</source>
        <translation>第 %1 个爱心按钮的话（MsgBox.txt 第 %1 行）里有“|”：表演会在那里把话截断。</translation>
    </message>
    <message>
        <source>The title of heart button %1 (MsgBox.txt line %1) holds &quot;|&quot;: the show would cut the title there.</source>
        <translation>第 %1 个爱心按钮的标题（MsgBox.txt 第 %1 行）里有“|”：表演会在那里把标题截断。</translation>
    </message>
    <message>
        <source>The message of heart button %1 (MsgBox.txt line %1) holds a line break: the show would give the rest to the next button.</source>
        <translation>第 %1 个爱心按钮的话（MsgBox.txt 第 %1 行）里有换行：表演会把后半截算给下一个按钮。</translation>
    </message>
    <message>
        <source>MsgBox.txt line %1 holds %2, which GBK cannot hold.</source>
        <translation>MsgBox.txt 第 %1 行有 %2，GBK 装不下它。</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>所有文件</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Songs</source>
        <translation>歌曲</translation>
    </message>
    <message>
        <source>There is no heartstage in %1 to put on the stick beside the show. Export from the studio of a folder the programs were installed to together.</source>
        <translation>%1 里没有 heartstage，U 盘上就没有程序来播放这场表演。请用与各个程序装在同一个文件夹里的制作室来导出。</translation>
    </message>
    <message>
        <source>Listen</source>
        <translation>试听</translation>
    </message>
    <message>
        <source>The song cannot be played here: no room for a copy of it in the temporary folder.</source>
        <translation>这里无法播放这首歌：临时文件夹里没有空间放它的副本。</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Playing… Once the heart is complete, Esc brings you back here; before that, right-click the show and choose 退出程序.</source>
        <translation>正在播放……爱心完整出现后，按 Esc 回到这里；在那之前，在表演上单击右键，选择“退出程序”。</translation>
    </message>
    <message>
        <source>Sub&amp;title</source>
        <translation>字幕(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Messages</source>
        <translation>按钮的话(&amp;M)</translation>
    </message>
    <message>
        <source>Measuring…</source>
        <translation>正在测量……</translation>
    </message>
    <message>
        <source>The show stopped unexpectedly: heartstage crashed (%1).</source>
        <translation>表演意外停止了：heartstage 崩溃了（%1）。</translation>
    </message>
    <message>
        <source>The show stopped with exit status %1 instead of ending normally. If the studio was started from a terminal, heartstage says why there.</source>
        <translation>表演没有正常结束，退出状态是 %1。如果制作室是从终端启动的，heartstage 会在终端里说明原因。</translation>
    </message>
    <message>
        <source>Saved in %1. %2</source>
        <translation>已保存在 %1。%2</translation>
    </message>
    <message>
        <source>This picture is %1 x %2 pixels: too large to convert. The studio takes pictures of up to %3 million pixels.</source>
        <translation>这张图片有 %1 x %2 像素，太大了，无法转换。制作室最多接受 %3 百万像素的图片。</translation>
    </message>
    <message>
        <source>The song&apos;s end could not be found: the file is damaged or cut short.</source>
        <translation>找不到这首歌的结尾：文件已损坏或不完整。</translation>
    </message>
    <message>
        <source>The file %1 could not be read.</source>
        <translation>无法读取文件 %1。</translation>
    </message>
    <message>
        <source>The song could not be read to its end: the file is damaged or cut short after %1 of its %2.</source>
        <translation>这首歌没能读到结尾：文件已损坏，或在全长 %2 中的 %1 之后被截断了。</translation>
    </message>
    <message>
        <source>The show could not be saved in %1: %2. It was left as it was; a copy of it is also kept in %3.</source>
        <translation>表演无法保存到 %1：%2。它保持原样没有改动；另外在 %3 里也保留了一份副本。</translation>
    </message>
    <message>
        <source>The show could not be saved in %1: %2. Some of its files are already new, and putting the old ones back failed too (%3): the previous version is kept whole in %4.</source>
        <translation>表演无法保存到 %1：%2。其中一些文件已经是新的，而且放回旧文件也失败了（%3）：之前的版本完整地保留在 %4 里。</translation>
    </message>
    <message>
        <source>The previous version of the show could not be given a backup name, so it is kept in the hidden folder %1.</source>
        <translation>之前版本的表演无法改成备份的名字，所以它保留在隐藏文件夹 %1 里。</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>显示这段说明后退出。</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation>显示本程序的版本后退出。</translation>
    </message>
</context>
</TS>
