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
</context>
</TS>
