<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>NarvBoxNoteFileNetErrorWidget</name>
    <message><source>NetWork Error</source><translation>Network error</translation></message>
    <message><source>refresh</source><translation>Refresh</translation></message>
</context>
<context>
    <name>NarvBoxNoteFileGuideLoginWidget</name>
    <message><source>More convenient notes-app</source><translation>Your notes, on every device</translation></message>
    <message><source>It will be synchronized on multiple devices, so that you can view and edit your notes anytime, anywhere</source><translation>They are synced across your devices, so that you can read and edit them anytime, anywhere.</translation></message>
    <message><source>Login to use</source><translation>Sign in to use</translation></message>
</context>
</TS>
