<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>NarvBoxHistoryVersionGuideDlg</name>
    <message><source>Upgrade member can save or restore all historical version content</source><translation>Members of an online account can save or restore every version. Narvbox is using a local account on this computer, which offers no memberships.</translation></message>
</context>
</TS>
