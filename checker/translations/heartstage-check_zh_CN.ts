<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Check</name>
    <message>
        <source>Sound: no warnings. The show will run as prepared.</source>
        <translation>完好：没有警告。表演会照你准备的样子进行。</translation>
    </message>
</context>
</TS>
