<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>KNarvBoxCloudSettingsDlg</name>
    <message><source>NARV Cloud Service Settings</source><translation>Narvbox – Cloud settings</translation></message>
</context>
</TS>
