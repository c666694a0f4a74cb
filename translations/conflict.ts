<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>KFileConflictDlg</name>
    <message><source>File exist not merge modify</source><translation>The cloud has changes that are not in this file</translation></message>
</context>
<context>
    <name>KFileConflictSelectItemWidget</name>
    <message><source>Use Cloud Duplicate</source><translation>Use the cloud version</translation></message>
    <message><source>Use Local file</source><translation>Use the local file</translation></message>
</context>
<context>
    <name>KConflictProcessDlg</name>
    <message><source>RetryUpdate</source><translation>Retry</translation></message>
    <message><source>Conflict backup local version error</source><translation>The local version could not be backed up</translation></message>
    <message><source>Conflict backup cloud version error</source><translation>The cloud version could not be backed up</translation></message>
    <message><source>%1, please retry update !</source><translation>%1. Try again.</translation></message>
    <message><source>File update failed, please retry !</source><translation>The file could not be updated. Try again.</translation></message>
</context>
<context>
    <name>MoveFileTask</name>
    <message><source>ErrorType_SrcFileNotExist</source><translation>The file to back up no longer exists</translation></message>
</context>
<context>
    <name>KCommonCloudSyncRetainDlg</name>
    <message><source>Are you sure you want to turn off document cloud synchronization? Closing will have the following impacts</source><translation>Turn cloud sync off?</translation></message>
    <message><source>Documents cannot be automatically synchronized, affecting cross-device access</source><translation>Your documents are no longer synced to the cloud when you save them.</translation></message>
    <message><source>Documents cannot be automatically backed up to the cloud, and documents are easily lost</source><translation>What you change is no longer backed up to the cloud, so a lost edit cannot be fetched again.</translation></message>
    <message><source>Historical versions of documents cannot be automatically saved and past edits cannot be traced</source><translation>Your edits are no longer kept as versions, so you cannot go back to them.</translation></message>
    <message><source>Keep On</source><translation>Keep it on</translation></message>
    <message><source>Close</source><comment>turns sync off</comment><translation>Turn off</translation></message>
</context>
</TS>
