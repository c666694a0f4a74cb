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
    <message><source>To remove this record, you need to deactivate the synchronization folder first</source><translation>Stop syncing to remove this record</translation></message>
    <message><source>To remove this record, you need to disable desktop cloud synchronization first</source><translation>Stop desktop sync to remove it</translation></message>
    <message><source>When deactivated, folders %1 will no longer be synchronized</source><translation>%1 stays on this computer, no longer kept in sync with the cloud.</translation></message>
    <message><source>NARV cloud disk(Sync Assistant)</source><translation>Narvbox sync assistant</translation></message>
    <message><source>Some network issues have been fixed. Do you want to retry network-related synchronization failed tasks?</source><translation>Narvbox has set right what it could of the connection. Try the tasks that failed on it again?</translation></message>
    <message><source>You can restart this function in the NARV cloud disk - transmission panel - settings page.</source><translation>You can sync it again with “Add a folder” in Sync folders.</translation></message>
</context>
<context>
    <name>narvbox::NarvboxHeadWidget</name>
    <message><source>NARV office assist</source><translation>Narvbox</translation></message>
</context>
</TS>
