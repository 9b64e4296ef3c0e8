<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="ja">
<context>
    <name>TForm1</name>
    <message>
        <source>基準ピッチA</source>
        <translation>Stimmton A</translation>
    </message>
    <message>
        <source>音名</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>オクターブ</source>
        <translation>Oktave</translation>
    </message>
    <message>
        <source>鳴らす</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>秒間鳴らします</source>
        <translation>Sekunden lang</translation>
    </message>
    <message>
        <source>ピッチの目安を表示します</source>
        <translation>Hier steht die Tonhöhe</translation>
    </message>
    <message>
        <source>音声出力を開けません</source>
        <translation>Tonausgabe nicht zu öffnen</translation>
    </message>
    <message>
        <source>音声出力が停止しました</source>
        <translation>Tonausgabe gestoppt</translation>
    </message>
</context>
</TS>
