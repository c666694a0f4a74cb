<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>NarvBoxMiniMsgBox</name>
    <message><source>NARV Zedaze Assistant Mini</source><translation>Narvbox</translation></message>
</context>
</TS>
