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
<context>
    <name>ShareFolderTransfers</name>
    <message><source>please select folder</source><translation>Choose a Folder to Export To</translation></message>
    <message><source>Export</source><translation>Export</translation></message>
</context>
<context>
    <name>KShareContentWidget</name>
    <message><source>Failed to load, please try again later</source><translation>Your shares could not be listed</translation></message>
</context>
</TS>
