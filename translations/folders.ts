<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>SyncFolderDetailPage</name>
    <message><source>Tamsel</source><translation>Sync Folder</translation></message>
</context>
</TS>
