<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>NarvboxFolderSelectorDialog</name>
    <message><source>SaveAs</source><translation>Save As</translation></message>
</context>
</TS>
