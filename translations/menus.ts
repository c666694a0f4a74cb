<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>NarvBoxFileCommonMenu</name>
    <message><source>share file</source><translation>Share</translation></message>
    <message><source>Delete file</source><translation>Delete</translation></message>
</context>
</TS>
