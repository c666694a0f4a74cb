<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>QObject</name>
    <message><source>%1month%2day</source><translation>%1/%2</translation></message>
    <message><source>ok</source><translation>OK</translation></message>
    <message><source>NARV office assist</source><translation>Narvbox</translation></message>
    <message><source>NARV Cloud Drive</source><translation>Narvbox cloud drive</translation></message>
    <message><source>NARV Desktop Synchronization</source><translation>Narvbox – Desktop sync</translation></message>
    <message><source>NARV File Radar</source><translation>Narvbox – File radar</translation></message>
    <message><source>NARV File Share</source><translation>Narvbox – My shares</translation></message>
    <message><source>NARV - MSG</source><translation>Narvbox – Messages</translation></message>
    <message><source>NARV Note File</source><translation>Narvbox – Notes</translation></message>
    <message><source>NARV - Share Folder</source><translation>Narvbox – Shared folders</translation></message>
    <message><source>NARV - Sync Folder</source><translation>Narvbox – Sync folders</translation></message>
    <message><source>NARV Team File</source><translation>Narvbox – Team files</translation></message>
    <message><source>NARV - TOOL</source><translation>Narvbox – Tools</translation></message>
    <message><source>Pdf Files</source><translation>PDF Files</translation></message>
    <message><source>Rtf Files</source><translation>RTF Files</translation></message>
</context>
</TS>
