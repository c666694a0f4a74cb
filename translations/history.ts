<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>NarvBoxHistoryVersionGuideDlg</name>
    <message><source>Save %1 days old version as member privilege</source><translation>Saving versions over %1 days old</translation></message>
    <message><source>Save the historical version as a member privilege</source><translation>Saving old versions</translation></message>
    <message><source>Restore %1 days old version as member privilege</source><translation>Restoring versions over %1 days old</translation></message>
    <message><source>Restore historical versions as member privileges</source><translation>Restoring old versions</translation></message>
    <message><source>Upgrade member can save or restore all historical version content</source><translation>Members of an online account can save or restore every version of a file.</translation></message>
</context>
</TS>
