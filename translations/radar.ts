<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>FileBackupGuide20</name>
    <message><source>QQ</source><translation>QQ</translation></message>
    <message><source>WeChat</source><translation>WeChat</translation></message>
    <message><source>WebDownload</source><translation>your browser</translation></message>
    <message><source>Documents received by %1 are only stored locally</source><translation>Documents received by %1 are only on this computer</translation></message>
    <message><source>There is a risk of automatic cleaning</source><translation>A clean-up could remove them</translation></message>
    <message><source>Turn on cloud backup of documents received by %1 to avoid loss and enjoy cloud protection</source><translation>Back the documents received by %1 up to the cloud, so that none is lost.</translation></message>
    <message><source>Log on to your mobile phone or other computer to access the %1 synchronously</source><translation>You then reach them from your phone and your other computers too.</translation></message>
    <message><source>Enable cloud backup</source><translation>Enable cloud backup</translation></message>
</context>
<context>
    <name>FileRadar20</name>
    <message><source>Select Location</source><translation>Select Location</translation></message>
</context>
<context>
    <name>KFileRadarDlg</name>
    <message><source>File Radar</source><translation>File radar</translation></message>
</context>
</TS>
