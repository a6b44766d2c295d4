<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<!-- Only the texts whose key is not already the English wording; every other English text is its own key. -->
<context>
    <name>Localizable</name>
    <message>
        <source>COPIED_TO_CLIPBOARD</source>
        <translation>Copied to Clipboard</translation>
    </message>
</context>
</TS>
