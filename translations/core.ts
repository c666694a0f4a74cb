<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QObject</name>
    <message><source>%1month%2day</source><translation>%1/%2</translation></message>
    <message><source>ok</source><translation>OK</translation></message>
    <message><source>NARV office assist</source><translation>NARV Office Assistant</translation></message>
    <message><source>Pdf Files</source><translation>PDF Files</translation></message>
    <message><source>Rtf Files</source><translation>RTF Files</translation></message>
</context>
</TS>
