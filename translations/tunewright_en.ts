<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CleanupTools</name>
    <message numerus="yes">
        <source>%n duplicate files found and removed from the playlist.</source>
        <translation>
            <numerusform>%n duplicate file found and removed from the playlist.</numerusform>
            <numerusform>%n duplicate files found and removed from the playlist.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n missing files found and removed from the playlist.</source>
        <translation>
            <numerusform>%n missing file found and removed from the playlist.</numerusform>
            <numerusform>%n missing files found and removed from the playlist.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries are on a storage card that is not present and were kept.</source>
        <translation>
            <numerusform>%n entry is on a storage card that is not present and was kept.</numerusform>
            <numerusform>%n entries are on a storage card that is not present and were kept.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CopyToCard</name>
    <message numerus="yes">
        <source>%n file(s) copied.</source>
        <translation>
            <numerusform>%n file copied.</numerusform>
            <numerusform>%n files copied.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) already on the card.</source>
        <translation>
            <numerusform>%n file already on the card.</numerusform>
            <numerusform>%n files already on the card.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) missing.</source>
        <translation>
            <numerusform>%n file missing.</numerusform>
            <numerusform>%n files missing.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EditorDialog</name>
    <message numerus="yes">
        <source>%n entries of this playlist could not be shown and will be left out when they are saved.</source>
        <translation>
            <numerusform>%n entry of this playlist could not be shown and will be left out when it is saved.</numerusform>
            <numerusform>%n entries of this playlist could not be shown and will be left out when they are saved.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n dropped files were not added: they are not on the device, not media files or already in the list.</source>
        <translation>
            <numerusform>%n dropped file was not added: it is not on the device, not a media file or already in the list.</numerusform>
            <numerusform>%n dropped files were not added: they are not on the device, not media files or already in the list.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries have characters that this playlist type cannot hold; they will be saved with &quot;?&quot; in their place.</source>
        <translation>
            <numerusform>%n entry has characters that this playlist type cannot hold; it will be saved with &quot;?&quot; in its place.</numerusform>
            <numerusform>%n entries have characters that this playlist type cannot hold; they will be saved with &quot;?&quot; in their place.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FindMissingDialog</name>
    <message numerus="yes">
        <source>%n missing files were not found on the device.</source>
        <translation>
            <numerusform>%n missing file was not found on the device.</numerusform>
            <numerusform>%n missing files were not found on the device.</numerusform>
        </translation>
    </message>
</context>
</TS>
