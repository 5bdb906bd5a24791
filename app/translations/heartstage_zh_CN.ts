<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Show</name>
    <message>
        <source>Plays a full-screen declaration of love: the show in the folder Default beside the program, or in FOLDER.
Once the heart is complete, Esc ends the show; the right-click menu ends it at any time.</source>
        <translation>全屏播放一场表白演出：本程序旁边 Default 文件夹里的表演，或“文件夹”里的表演。
爱心画完后按 Esc 结束表演；右键菜单随时都能结束它。</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>显示这段说明后退出。</translation>
    </message>
    <message>
        <source>Show the program&apos;s version and exit.</source>
        <translation>显示本程序的版本后退出。</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>The show folder to play (default: Default beside the program).</source>
        <translation>要播放的表演文件夹（不写时：本程序旁边的 Default）。</translation>
    </message>
    <message>
        <source>[FOLDER]</source>
        <translation>[文件夹]</translation>
    </message>
    <message>
        <source>give at most one show folder to play</source>
        <translation>最多只能给一个要播放的表演文件夹</translation>
    </message>
    <message>
        <source>%1 is not a show folder</source>
        <translation>%1 不是表演文件夹</translation>
    </message>
</context>
</TS>
