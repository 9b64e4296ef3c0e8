<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja">
<context>
    <name>TForm1</name>
    <message>
        <source>基準ピッチA</source>
        <translation>Reference A</translation>
    </message>
    <message>
        <source>音名</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>オクターブ</source>
        <translation>Octave</translation>
    </message>
    <message>
        <source>鳴らす</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>秒間鳴らします</source>
        <translation>seconds long</translation>
    </message>
    <message>
        <source>ピッチの目安を表示します</source>
        <translation>The pitch is shown here</translation>
    </message>
    <message>
        <source>音声出力を開けません</source>
        <translation>Cannot open sound output</translation>
    </message>
    <message>
        <source>音声出力が停止しました</source>
        <translation>Sound output stopped</translation>
    </message>
</context>
</TS>
