<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>narvbox::KSyncAssistantErrorWidget</name>
    <message><source>loading failed, please try again</source><translation>The sync assistant could not be loaded. Try again.</translation></message>
    <message><source>loading failed</source><translation>The sync assistant could not be loaded</translation></message>
    <message><source>try again</source><translation>Try again</translation></message>
    <message><source>feedback</source><translation>Send feedback</translation></message>
</context>
<context>
    <name>narvbox::KSyncAssistantMainWinHandler</name>
    <message><source>transer assistant</source><translation>Sync assistant</translation></message>
    <message><source>disable sync</source><translation>Stop syncing</translation></message>
    <message><source>keep in sync</source><translation>Keep syncing</translation></message>
    <message><source>Function development in progress</source><translation>This is not available yet</translation></message>
</context>
</TS>
