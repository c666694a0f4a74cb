<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>NarvBoxNoteFileNetErrorWidget</name>
    <message><source>NetWork Error</source><translation>Network error</translation></message>
    <message><source>refresh</source><translation>Refresh</translation></message>
</context>
</TS>
