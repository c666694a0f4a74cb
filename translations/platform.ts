<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>KxCommonLoadingWidget</name>
    <message><source>Loading</source><translation>Loading, please wait</translation></message>
</context>
</TS>
