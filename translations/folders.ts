<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>SyncFolderDetailPage</name>
    <message><source>Tamsel</source><translation>Sync Folder</translation></message>
</context>
<context>
    <name>ShareFolderJsApi</name>
    <message><source>NewNarv</source><translation>New document</translation></message>
    <message><source>NewUx</source><translation>New spreadsheet</translation></message>
    <message><source>NewQvw</source><translation>New presentation</translation></message>
</context>
</TS>
