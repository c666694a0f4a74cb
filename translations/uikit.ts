<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>KIconLineEdit</name>
    <message><source>clear</source><translation>Clear</translation></message>
</context>
<context>
    <name>NarvBoxCommonDlgHeadWidget</name>
    <message><source>feedback</source><translation>Feedback</translation></message>
</context>
</TS>
